/*
 * Finds the English reason for an error number and words the failure of a text that holds NUL
 * bytes.
 */
#include "Exceptions.h"

#include <cstring>

namespace kolvarin {

std::string CauseOf(int errorNumber) {
    if (errorNumber == 0) {
        return {};
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 32)
    // strerror follows LC_MESSAGES; the description table is always English.
    if (const char* description = ::strerrordesc_np(errorNumber)) {
        return description;
    }
#endif
    // Reached when the table has no entry for the number or the C library has no such table; this
    // text may follow the locale.
    return std::strerror(errorNumber);
}

namespace {

const std::string kHoldsNul = "holds NUL bytes (UTF-16, UTF-32 or binary data)";

} // namespace

// An empty path stands for standard input; otherwise only the message names the file, so the
// summary can follow a path.
ENotTextError::ENotTextError(const std::string& path, std::string cause)
    : Exception(path.empty() ? "Standard input " + kHoldsNul
                             : "File " + path + " " + kHoldsNul + " and was left unchanged",
                path.empty() ? "Standard input " + kHoldsNul
                             : "Holds NUL bytes (UTF-16, UTF-32 or binary data) and was left "
                               "unchanged",
                path, std::move(cause)) {}

} // namespace kolvarin
