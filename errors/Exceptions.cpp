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
    return std::strerror(errorNumber);
}

} // namespace kolvarin
