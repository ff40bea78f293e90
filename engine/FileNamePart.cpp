#include "FileNamePart.h"

namespace kolvarin {

Text FileNamePart(const Text& path) {
#ifdef _WIN32
    // Paths are UTF-8 here, whose multibyte sequences never hold a byte below 0x80, so no part
    // of a wider character can pass for a separator.
    const auto last = path.find_last_of("\\:");
#else
    const auto last = path.find_last_of('/');
#endif
    return last == Text::npos ? path : path.substr(last + 1);
}

} // namespace kolvarin
