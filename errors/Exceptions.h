#pragma once

#include <exception>
#include <string>
#include <utility>

namespace kolvarin {

// Every failure the program reports is one of these. The message is UTF-8 and is shown to the
// person as it stands (after the failure display's period rule).
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

class EWriteError : public Exception {
public:
    EWriteError() : Exception("Stream write error") {}
};

// A file whose bytes would be corrupted by stripping, such as UTF-16 text with its NUL bytes.
class ENotTextError : public Exception {
public:
    explicit ENotTextError(const std::string& path)
        : Exception("File " + path +
                    " holds NUL bytes (UTF-16, UTF-32 or binary data) and was left unchanged") {}
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// The silent failure: it ends a handler and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

} // namespace kolvarin
