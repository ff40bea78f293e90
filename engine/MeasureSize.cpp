#include "MeasureSize.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kolvarin {

std::int64_t MeasureSize(const Text& text) {
#ifdef _WIN32
    // The wide-character count of the ANSI text, terminator included; it differs from the byte
    // count only on a multibyte code page.
    return MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
#else
    const void* nul = std::memchr(text.data(), '\0', text.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
    return static_cast<std::int64_t>(length) + 1;
#endif
}

} // namespace kolvarin
