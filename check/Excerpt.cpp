#include "Excerpt.h"

#include "ByteSet.h"

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

namespace kolvarin::check {

namespace {

constexpr std::size_t kContext = 20; // bytes shown either side of the spot
constexpr std::size_t kLongestSpot = 40;

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Whether text[i - 3, i) is "-->".
bool EndsCommentCloser(std::string_view text, std::size_t i) {
    return text[i - 1] == '>' && text[i - 2] == '-' && text[i - 3] == '-';
}

#ifdef KOLVARIN_CHECK_SSE2
__m128i Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit j: byte `at` + j is a line break, for the 32 bytes from `at`.
unsigned LineBreaks32(const char* at) {
    unsigned bits = 0;
    for (int half = 0; half < 2; ++half) {
        const __m128i v = Load16(at + 16 * half);
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                            _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
        bits |= static_cast<unsigned>(_mm_movemask_epi8(breaks)) << (16 * half);
    }
    return bits;
}

// Bit j: a "-->" ends at byte `at` + j (its '>'), for the 32 bytes from `at`; the two bytes
// before `at` are read too.
unsigned CommentClosers32(const char* at) {
    unsigned bits = 0;
    const __m128i dash = _mm_set1_epi8('-');
    for (int half = 0; half < 2; ++half) {
        const char* p = at + 16 * half;
        const __m128i closers = _mm_and_si128(_mm_cmpeq_epi8(Load16(p), _mm_set1_epi8('>')),
                                              _mm_and_si128(_mm_cmpeq_epi8(Load16(p - 1), dash),
                                                            _mm_cmpeq_epi8(Load16(p - 2), dash)));
        bits |= static_cast<unsigned>(_mm_movemask_epi8(closers)) << (16 * half);
    }
    return bits;
}
#endif

// Back from the spot to the line break before it, or to a "-->" after that break, which may
// close a comment that began before the window: whichever comes first.
std::size_t WindowFirstByte(std::string_view text, std::size_t spot, std::size_t farthest) {
#ifdef KOLVARIN_CHECK_SSE2
    // The 32 bytes before the spot, and the two before them, read at once.
    constexpr std::size_t kRead = 32;
    static_assert(kContext + 2 <= kRead);
    if (spot >= kRead + 2) {
        const std::size_t base = spot - kRead;
        const char* const at = text.data() + base;
        // A break at byte j starts the window at j + 1 from j = farthest on; a "-->" must lie
        // whole inside it.
        const unsigned inside = ~0U << (farthest - base);
        const unsigned found = (LineBreaks32(at) & inside) | (CommentClosers32(at) & inside << 2);
        return found == 0 ? farthest : base + (31 - std::countl_zero(found)) + 1;
    }
#endif
    for (std::size_t i = spot; i > farthest; --i) {
        if (IsLineBreak(text[i - 1]) || (i - farthest >= 3 && EndsCommentCloser(text, i))) {
            return i;
        }
    }
    return farthest;
}

std::size_t WindowStart(std::string_view text, std::size_t spot) {
    const std::size_t farthest = spot - std::min(spot, kContext);
    std::size_t from = WindowFirstByte(text, spot, farthest);
    while (from < spot && IsUtf8Continuation(text[from])) {
        ++from;
    }
    return from;
}

// The first line break from spotEnd, or `limit`.
std::size_t WindowLastByte(std::string_view text, std::size_t spotEnd, std::size_t limit) {
#ifdef KOLVARIN_CHECK_SSE2
    if (text.size() - spotEnd >= 32) {
        const unsigned breaks = LineBreaks32(text.data() + spotEnd);
        return spotEnd + std::min<std::size_t>(std::countr_zero(breaks), limit - spotEnd);
    }
#endif
    std::size_t to = spotEnd;
    while (to < limit && !IsLineBreak(text[to])) {
        ++to;
    }
    return to;
}

std::size_t WindowEnd(std::string_view text, std::size_t spotEnd) {
    const std::size_t limit = std::min(text.size(), spotEnd + kContext);
    std::size_t to = WindowLastByte(text, spotEnd, limit);
    while (to > spotEnd && to < text.size() && IsUtf8Continuation(text[to])) {
        --to;
    }
    return to;
}

// Whether stripping drops the byte `c`, followed by `next` (0 at the end), outside any marker.
bool Dropped(char c, char next) {
    return c == '\n' || c == '\t' || c == '\r' || (c == ' ' && next == ' ');
}

#ifdef KOLVARIN_CHECK_SSE2
// How many bytes from `p` (with 16 more after it) the strip keeps as they are, up to 16, having
// stored 16 at `out`, which has room for them: windows hold long runs with no marker, line break
// or pair of spaces.
std::size_t CopyPlainRun(const char* p, char* out) {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i dash = _mm_set1_epi8('-');
    // A marker starts with "<!" or "--": a '<' or '-' alone is kept as it is.
    const __m128i markers =
        _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(v0, _mm_set1_epi8('<')),
                                   _mm_cmpeq_epi8(v1, _mm_set1_epi8('!'))),
                     _mm_and_si128(_mm_cmpeq_epi8(v0, dash), _mm_cmpeq_epi8(v1, dash)));
    const __m128i looked = _mm_or_si128(
        _mm_or_si128(markers, _mm_or_si128(_mm_cmpeq_epi8(v0, _mm_set1_epi8('\n')),
                                           _mm_cmpeq_epi8(v0, _mm_set1_epi8('\t')))),
        _mm_or_si128(_mm_cmpeq_epi8(v0, _mm_set1_epi8('\r')),
                     _mm_and_si128(_mm_cmpeq_epi8(v0, space), _mm_cmpeq_epi8(v1, space))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v0);
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(looked));
    return mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
}
#endif

} // namespace

// One byte at a time, by the rules of the whole-text filter: a window is a few dozen bytes, too
// few for its vectors, and setting the filter up for each would cost more than the work.
char* WriteStrippedWindow(std::string_view window, [[maybe_unused]] const char* readableEnd,
                          char* out) {
    const char* p = window.data();
    const char* const end = p + window.size();
    while (p < end) {
#ifdef KOLVARIN_CHECK_SSE2
        // A run found plain is plain in the window too: a byte that the bytes after the window
        // might make a marker or a pair of spaces stops it, and is then looked at alone.
        if (readableEnd - p > 16) {
            const auto plain = std::min(CopyPlainRun(p, out), static_cast<std::size_t>(end - p));
            p += plain;
            out += plain;
            if (plain == 16) {
                continue;
            }
            if (p == end) {
                break;
            }
        }
#endif
        const char c = *p;
        if (c == '<' || c == '-') {
            const std::string_view rest(p, static_cast<std::size_t>(end - p));
            if (rest.starts_with("<!--")) {
                // "<!-->" is a whole comment: the search for its end starts at the '<'.
                const std::size_t close = rest.find("-->");
                p = close == std::string_view::npos ? end : p + close + 3;
                continue;
            }
            if (rest.starts_with("-->")) {
                p += 3;
                continue;
            }
        }
        // Every byte is stored and only a kept one counted: spaces come every few bytes, and
        // a branch on each would be guessed wrong about as often.
        const char next = p + 1 < end ? p[1] : '\0';
        *out = c;
        out += Dropped(c, next) ? 0 : 1;
        ++p;
    }
    return out;
}

char* WriteStrippedWindow(std::string_view window, char* out) {
    return WriteStrippedWindow(window, window.data() + window.size(), out);
}

void AppendExcerpt(std::string_view text, std::size_t spot, std::size_t spotEnd, Text& out) {
    spotEnd = std::min({spotEnd, spot + kLongestSpot, text.size()});
    const std::size_t from = WindowStart(text, spot);
    const std::size_t to = WindowEnd(text, spotEnd);
    const std::string_view before = text.substr(from, to - from);
    // What stripping leaves is never longer than the window, which is never longer than this,
    // and the vectors store up to 16 bytes past what they keep.
    std::array<char, kContext + kLongestSpot + kContext + 16> after;
    const std::size_t afterSize = static_cast<std::size_t>(
        WriteStrippedWindow(before, text.data() + text.size(), after.data()) - after.data());
    out += before;
    out += " → ";
    out.append(afterSize == 0 ? std::string_view("(nothing)")
                              : std::string_view(after.data(), afterSize));
}

void AppendUnclosedCommentExcerpt(std::string_view text, std::size_t open, Text& out) {
    const std::size_t to = WindowEnd(text, std::min(text.size(), open + 4));
    out += text.substr(open, to - open);
    out += " → (nothing: never closed, the ";
    out += std::to_string(text.size() - open);
    out += " bytes from here to the end go)";
}

void AppendExcerptOf(std::string_view text, const Finding& finding, Text& out) {
    if (finding.neverClosed) {
        AppendUnclosedCommentExcerpt(text, finding.offset, out);
    } else {
        AppendExcerpt(text, finding.spot, finding.spotEnd, out);
    }
}

Text ExcerptOf(std::string_view text, const Finding& finding) {
    Text excerpt;
    AppendExcerptOf(text, finding, excerpt);
    return excerpt;
}

} // namespace kolvarin::check
