#include "Excerpt.h"

#include "ByteSet.h"

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <bit>
#include <string>

namespace kolvarin::check {

namespace {

constexpr std::size_t kContext = 20; // bytes shown either side of the spot
constexpr std::size_t kLongestSpot = 40;

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

std::size_t WindowStart(std::string_view text, std::size_t spot) {
    std::size_t from = spot - std::min(spot, kContext);
    for (std::size_t i = spot; i > from; --i) {
        if (IsLineBreak(text[i - 1])) {
            from = i;
            break;
        }
    }
    // A "-->" before the spot may close a comment that began before the window.
    const std::size_t closer = text.substr(from, spot - from).rfind("-->");
    if (closer != std::string_view::npos) {
        from += closer + 3;
    }
    while (from < spot && IsUtf8Continuation(text[from])) {
        ++from;
    }
    return from;
}

std::size_t WindowEnd(std::string_view text, std::size_t spotEnd) {
    const std::size_t limit = std::min(text.size(), spotEnd + kContext);
    std::size_t to = spotEnd;
    while (to < limit && !IsLineBreak(text[to])) {
        ++to;
    }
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
char* WriteStrippedWindow(std::string_view window, char* out) {
    const char* p = window.data();
    const char* const end = p + window.size();
    while (p < end) {
#ifdef KOLVARIN_CHECK_SSE2
        // Never past the window: what is kept is never more than what was read.
        if (end - p > 16) {
            const std::size_t plain = CopyPlainRun(p, out);
            p += plain;
            out += plain;
            if (plain == 16) {
                continue;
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

void AppendExcerpt(std::string_view text, std::size_t spot, std::size_t spotEnd, Text& out) {
    spotEnd = std::min({spotEnd, spot + kLongestSpot, text.size()});
    const std::size_t from = WindowStart(text, spot);
    const std::size_t to = WindowEnd(text, spotEnd);
    const std::string_view before = text.substr(from, to - from);
    static constexpr std::string_view kArrow = " → ";
    static constexpr std::string_view kNothing = "(nothing)";
    const std::size_t start = out.size();
    // Room for the window twice (what stripping leaves is never longer) and the words between,
    // so that the bytes are written without a check of the room for each.
    out.resize(start + 2 * before.size() + kArrow.size() + kNothing.size());
    char* at = std::copy(before.begin(), before.end(), out.data() + start);
    at = std::copy(kArrow.begin(), kArrow.end(), at);
    char* const afterStart = at;
    at = WriteStrippedWindow(before, at);
    if (at == afterStart) {
        at = std::copy(kNothing.begin(), kNothing.end(), at);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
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
