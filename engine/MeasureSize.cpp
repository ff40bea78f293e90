#include "MeasureSize.h"

#include "LineBreaks.h"
#include "StripBytes.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kolvarin {

#ifndef _WIN32
namespace {

std::size_t LengthBeforeNul(const Text& text) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data())
               : text.size();
}

} // namespace
#endif

std::int64_t MeasureSize(const Text& text) {
#ifdef _WIN32
    // The wide-character count of the ANSI text, terminator included; it differs from the byte
    // count only on a multibyte code page.
    return MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
#else
    return static_cast<std::int64_t>(LengthBeforeNul(text)) + 1;
#endif
}

std::int64_t MeasureSizeAfterLineBreaks(const Text& text) {
#ifdef _WIN32
    // On a multibyte code page the conversion decides what a byte next to a break counts for, so
    // the rewritten text is measured as it is.
    return MeasureSize(NormalizeLineBreaks(text));
#else
    // The rule turns a NUL into a NUL, so the measure still stops at the first one.
    const std::size_t length = LengthBeforeNul(text);
    return static_cast<std::int64_t>(length) + LineBreakGrowth(text.data(), length) + 1;
#endif
}

void PieceMeasure::Add(const char* piece, std::size_t size) {
    if (size == 0) {
        return;
    }
    growth_ += LineBreakGrowth(piece, size);
    if (endsInCr_ && piece[0] == '\n') {
        growth_ -= 2; // both halves of the pair were counted as lone breaks
    }
    bytes_ += static_cast<std::int64_t>(size);
    endsInCr_ = piece[size - 1] == '\r';
}

} // namespace kolvarin
