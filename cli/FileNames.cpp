#include "FileNames.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kolvarin::cli {

namespace {

// The length of the valid UTF-8 sequence at `i`, or 0 where there is none (overlong forms,
// surrogates and values past U+10FFFF are not valid).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Printable ASCII other than the backslash: written as it is, so a run of them is copied at once.
bool IsPlain(char c) { return c >= 0x20 && c < 0x7F && c != '\\'; }

// The first byte from `i` that is not plain ASCII, or the end. Excerpts are mostly plain: where
// SSE2 exists, sixteen bytes are looked at together.
std::size_t AsciiRunEnd(std::string_view name, std::size_t i) {
#ifdef __SSE2__
    while (name.size() - i >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + i));
        // Signed bytes: below 0x20 is a control byte or one past ASCII.
        const __m128i odd = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(odd));
        if (mask != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(mask));
        }
        i += 16;
    }
#endif
    while (i < name.size() && IsPlain(name[i])) {
        ++i;
    }
    return i;
}

// The end of the run from `i` of bytes written as they are: printable ASCII other than the
// backslash, and valid UTF-8 past ASCII. A run is copied at once: an excerpt is mostly one.
std::size_t PlainRunEnd(std::string_view name, std::size_t i) {
    for (;;) {
        i = AsciiRunEnd(name, i);
        if (i == name.size() || static_cast<unsigned char>(name[i]) < 0x80) {
            return i;
        }
        const std::size_t length = SequenceLength(name, i);
        if (length == 0) {
            return i;
        }
        i += length;
    }
}

} // namespace

std::string Escaped(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    AppendEscaped(name, out);
    return out;
}

void AppendEscaped(std::string_view name, std::string& out) {
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t plain = PlainRunEnd(name, i);
        if (plain > i) {
            out.append(name, i, plain - i);
            i = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        ++i;
    }
}

void AppendJsonString(std::string_view bytes, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = SequenceLength(bytes, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (length == 0 || IsControl(c)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", length == 0 ? 0xDC00 + c : c);
            out += escape;
        } else {
            out.append(bytes, i, length);
            i += length;
            continue;
        }
        ++i;
    }
    out += '"';
}

std::string Readable(const std::string& name) {
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = SequenceLength(name, i);
        if (length == 0 || IsControl(static_cast<unsigned char>(name[i]))) {
            return Escaped(name);
        }
        i += length;
    }
    return name;
}

} // namespace kolvarin::cli
