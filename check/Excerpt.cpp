#include "Excerpt.h"

#include <algorithm>

namespace kolvarin::check {

namespace {

constexpr std::size_t kContext = 20; // bytes shown either side of the spot
constexpr std::size_t kLongestSpot = 40;

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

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
    while (from < spot && IsContinuationByte(text[from])) {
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
    while (to > spotEnd && to < text.size() && IsContinuationByte(text[to])) {
        --to;
    }
    return to;
}

// The stripping filter's rules, for a window of a few dozen bytes that starts outside any comment.
// The engine's filter is made for whole files; called per finding, its setup costs more than
// these few bytes do.
// Appends to `out` what stripping leaves of `window`, a window of a few dozen bytes that starts
// outside any comment. The engine's filter is made for whole files; called per finding, its setup
// costs more than these few bytes do.
void AppendStripped(std::string_view window, Text& out) {
    const std::size_t size = window.size();
    for (std::size_t i = 0; i < size;) {
        const char c = window[i];
        if (c == '<' && size - i >= 4 && window[i + 1] == '!' && window[i + 2] == '-' &&
            window[i + 3] == '-') {
            const std::size_t close = window.find("-->", i + 2);
            i = close == std::string_view::npos ? size : close + 3;
        } else if (c == '-' && size - i >= 3 && window[i + 1] == '-' && window[i + 2] == '>') {
            i += 3;
        } else {
            ++i;
            const bool pairedSpace = c == ' ' && i < size && window[i] == ' ';
            if (!pairedSpace && c != '\n' && c != '\r' && c != '\t') {
                out += c;
            }
        }
    }
}

} // namespace

Text Excerpt(std::string_view text, std::size_t spot, std::size_t spotEnd) {
    spotEnd = std::min({spotEnd, spot + kLongestSpot, text.size()});
    const std::size_t from = WindowStart(text, spot);
    const std::size_t to = WindowEnd(text, spotEnd);
    const std::string_view before = text.substr(from, to - from);
    static constexpr std::string_view kArrow = " → ";
    static constexpr std::string_view kNothing = "(nothing)";
    Text excerpt;
    excerpt.reserve(2 * before.size() + kArrow.size() + kNothing.size());
    excerpt += before;
    excerpt += kArrow;
    const std::size_t afterStart = excerpt.size();
    AppendStripped(before, excerpt);
    if (excerpt.size() == afterStart) {
        excerpt += kNothing;
    }
    return excerpt;
}

Text UnclosedCommentExcerpt(std::string_view text, std::size_t open) {
    const std::size_t to = WindowEnd(text, std::min(text.size(), open + 4));
    return Text(text.substr(open, to - open)) + " → (nothing: never closed, the " +
           std::to_string(text.size() - open) + " bytes from here to the end go)";
}

} // namespace kolvarin::check
