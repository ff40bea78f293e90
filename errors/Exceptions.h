#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kolvarin {

// The system's reason for an error number, in English whatever the locale, so that a report
// reads the same on every machine ("No space left on device"). Empty for 0.
std::string CauseOf(int errorNumber);

// Every failure the program reports is one of these. The message is UTF-8 and is what the window
// shows (after the failure display's period rule). A failure about one file also carries that
// file's path and, where known, the cause, so that the command-line tool can say which file failed
// and why: "PATH: SUMMARY: CAUSE".
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)), summary_(message_) {}
    Exception(std::string message, std::string summary, std::string path, std::string cause)
        : message_(std::move(message)), summary_(std::move(summary)), path_(std::move(path)),
          cause_(std::move(cause)) {}

    const std::string& Message() const noexcept { return message_; }
    // The message without the path it may hold.
    const std::string& Summary() const noexcept { return summary_; }
    // The file the failure is about, as it was named; empty when it is about no one file.
    const std::string& Path() const noexcept { return path_; }
    const std::string& Cause() const noexcept { return cause_; }
    // The system's error number behind the cause, where there is one; 0 otherwise.
    int ErrorNumber() const noexcept { return errorNumber_; }
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    void SetErrorNumber(int errorNumber) noexcept { errorNumber_ = errorNumber; }

private:
    std::string message_;
    std::string summary_;
    std::string path_;
    std::string cause_;
    int errorNumber_ = 0;
};

class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path, std::string cause = {}, int errorNumber = 0)
        : Exception("Cannot open file " + path, "Cannot open file", path, std::move(cause)) {
        SetErrorNumber(errorNumber);
    }
};

// The file could not be replaced; it is left as it was.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path, std::string cause = {})
        : Exception("Cannot create file " + path, "Cannot create file", path, std::move(cause)) {}
    EFCreateError(const std::string& path, int errorNumber)
        : Exception("Cannot create file " + path, "Cannot create file", path,
                    CauseOf(errorNumber)) {
        SetErrorNumber(errorNumber);
    }
};

// The new file was whole but could not take the file's name; the file is left as it was.
class EFReplaceError : public Exception {
public:
    EFReplaceError(const std::string& path, int errorNumber)
        : Exception("Cannot replace file " + path, "Cannot replace file", path,
                    CauseOf(errorNumber)) {
        SetErrorNumber(errorNumber);
    }
};

// The former content could not be kept under `backup`; the file is left as it was.
class ECannotBackUp : public Exception {
public:
    ECannotBackUp(const std::string& path, const std::string& backup, std::string cause)
        : Exception("Cannot create backup " + backup, "Cannot create backup " + backup, path,
                    std::move(cause)) {}
};

// A folder named for a walk, or met on it, could not be listed; what it holds is left out.
class EReadFolder : public Exception {
public:
    EReadFolder(const std::string& path, std::string cause)
        : Exception("Cannot read folder " + path, "Cannot read folder", path, std::move(cause)) {}
};

// A file left out on purpose, which is no fault: `cause` says why.
class ESkipped : public Exception {
public:
    ESkipped(std::string path, std::string cause)
        : Exception("Skipped", "Skipped", std::move(path), std::move(cause)) {}
};

class EReadError : public Exception {
public:
    explicit EReadError(std::string path = {}, std::string cause = {})
        : Exception("Stream read error", "Stream read error", std::move(path), std::move(cause)) {}
};

class EWriteError : public Exception {
public:
    explicit EWriteError(std::string path = {}, std::string cause = {})
        : Exception("Stream write error", "Stream write error", std::move(path), std::move(cause)) {
    }
    EWriteError(std::string path, int errorNumber)
        : Exception("Stream write error", "Stream write error", std::move(path),
                    CauseOf(errorNumber)) {
        SetErrorNumber(errorNumber);
    }
};

// A file whose bytes would be corrupted by stripping, such as UTF-16 text with its NUL bytes.
// With no path it is about standard input, and `cause` says what came of the output.
class ENotTextError : public Exception {
public:
    explicit ENotTextError(const std::string& path, std::string cause = {});
};

class EOutOfMemory : public Exception {
public:
    explicit EOutOfMemory(std::string path = {})
        : Exception("Out of memory", "Out of memory", std::move(path), {}) {}
};

// The silent failure: it ends a handler and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

} // namespace kolvarin
