#include "Excerpt.h"

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <array>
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

// The bytes that a window's strip looks at twice; every other byte is kept as it is.
constexpr std::array<bool, 256> kMarked = [] {
    std::array<bool, 256> marked{};
    for (const unsigned char c : {'<', '-', ' ', '\n', '\t', '\r'}) {
        marked[c] = true;
    }
    return marked;
}();

} // namespace

// One byte at a time, by the rules of the whole-text filter: a window is a few dozen bytes, too
// few for its vectors, and setting the filter up for each would cost more than the work.
char* WriteStrippedWindow(std::string_view window, char* out) {
    const char* p = window.data();
    const char* const end = p + window.size();
    while (p < end) {
        const char c = *p;
        if (!kMarked[static_cast<unsigned char>(c)]) {
            *out++ = c;
            ++p;
            continue;
        }
        const std::string_view rest(p, static_cast<std::size_t>(end - p));
        if (rest.starts_with("<!--")) {
            // "<!-->" is a whole comment: the search for its end starts at the '<'.
            const std::size_t close = rest.find("-->");
            p = close == std::string_view::npos ? end : p + close + 3;
        } else if (rest.starts_with("-->")) {
            p += 3;
        } else {
            const bool dropped = c == '\n' || c == '\t' || c == '\r' ||
                                 (c == ' ' && rest.size() > 1 && rest[1] == ' ');
            if (!dropped) {
                *out++ = c;
            }
            ++p;
        }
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
