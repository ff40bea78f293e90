// A style sheet, inside <style> or a whole .css file.

#include "ByteSet.h"
#include "Scanner.h"

namespace kolvarin::check {

namespace {

bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

// What can end a value or selector such that a following one needs the whitespace between them.
bool EndsCssWord(char c) {
    return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '%' || c == ')' || c == '"' ||
           c == '\'' || static_cast<unsigned char>(c) >= 0x80;
}

// What can start one: "0\nauto" is "0auto", "div\n.note" is "div.note", "and\n(" is "and(".
bool StartsCssWord(char c) {
    return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.' || c == '#' || c == '"' ||
           c == '\'' || c == '(' || static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

void Scanner::ScanStyle() {
    using Stops = ByteSet<'<', '\n', '\r', '\t', '>', '/'>;
    while (pos_ < size_ && mode_ == Mode::Style) {
        if (!SkipTo<Stops>()) {
            return;
        }
        const char c = data_[pos_];
        if (c == '<') {
            if (At(pos_, "</") && AtNoCase(text_, pos_ + 2, "style")) {
                EnterTag(pos_ + 2, true);
            } else {
                TakeAngleInside(); // a comment takes the style sheet up to the next "-->"
            }
        } else if (c == '>') {
            pos_ += TakeCloserEndingAt(true) ? 0 : 1;
        } else if (c == '/') {
            if (!At(pos_, "/*")) {
                ++pos_;
                continue;
            }
            // Whitespace in a comment does not matter, but a "<!--" in one still opens a
            // comment for stripping.
            const std::size_t close = text_.find("*/", pos_ + 2);
            const std::size_t end = close == std::string_view::npos ? size_ : close + 2;
            const std::size_t opener = text_.substr(0, end).find("<!--", pos_ + 2);
            pos_ = opener == std::string_view::npos ? end : opener;
        } else {
            StyleGap();
        }
    }
}

void Scanner::StyleGap() {
    const std::optional<Join> join = TakeJoiningGap();
    if (join && EndsCssWord(join->left) && StartsCssWord(join->right)) {
        Report(FindingKind::WordsRunTogether, join->gap.firstRemoved, join->gap.end);
    }
}

} // namespace kolvarin::check
