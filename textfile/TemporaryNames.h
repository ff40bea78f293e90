#pragma once

#include <memory>
#include <string>

namespace kolvarin::textfile {

// How many fresh temporary names to try before giving up on a folder full of them.
inline constexpr int kTemporaryNameTries = 16;

// A new file's short temporary name: ".kolvarin-" and six letters or digits, always 16 bytes, so
// that any name the folder allows can be replaced.
std::string NewTemporaryName();

// Links the open file `file` (named or not) to `name` in `folder`; returns 0 or -1 with errno.
// /proc is the way an ordinary process can do it for an unnamed file; AT_EMPTY_PATH needs
// CAP_DAC_READ_SEARCH on many kernels, so it is the second try.
int LinkByDescriptor(int file, int folder, const std::string& name);

class TemporaryNameGuard;

// Links the open file `file` to a fresh temporary name in `folder`, which `name` then holds and
// `guard` removes should a signal end the process. Returns 0 or the error number.
int LinkUnderTemporaryName(int file, int folder, std::string& name,
                           std::unique_ptr<TemporaryNameGuard>& guard);

// Links the open file `file` to a fresh temporary name in `folder` and renames that onto `name`
// at once, so that only a kill between the two calls can leave the temporary name; a failure
// leaves nothing. Returns 0 or the error number.
int LinkUnderName(int file, int folder, const std::string& name);

// While one of these lives, its name in its folder is removed should a catchable signal (SIGINT,
// SIGTERM, SIGHUP, ...) end the process, so that nothing is left beside the user's files.
// Only SIGKILL at the wrong moment can leave the name behind.
// Makes `signal` end the process with the temporary names removed, as when nobody else handles it.
// Safe to call from a signal handler.
void RemoveTemporaryNamesOn(int signal) noexcept;

class TemporaryNameGuard {
public:
    TemporaryNameGuard(int folder, const std::string& name) noexcept;
    TemporaryNameGuard(const TemporaryNameGuard&) = delete;
    TemporaryNameGuard& operator=(const TemporaryNameGuard&) = delete;
    ~TemporaryNameGuard();

private:
    int slot_ = -1;
};

} // namespace kolvarin::textfile
