#include "Excerpt.h"

#include "engine/AsciiBytes.h"
#include "engine/StripBytes.h"

#include <algorithm>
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

// Writes at `out` what stripping leaves of `window`, which starts outside any comment, and returns
// the end of what it wrote (at most window.size() bytes).
char* WriteStripped(std::string_view window, char* out) {
    StripState state;
    return out + StripBytes(window.data(), window.size(), out, state, Piece::Last).written;
}

} // namespace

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
    at = WriteStripped(before, at);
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
