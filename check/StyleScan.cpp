// A style sheet, inside <style> or a whole .css file.

#include "ByteSet.h"
#include "CssTokens.h"
#include "RawTextEnd.h"
#include "Scanner.h"

namespace kolvarin::check {

void Scanner::ScanStyle() {
    using Stops = ByteSet<'<', '\n', '\r', '\t', '>', '/', '"', '\''>;
    while (pos_ < size_ && mode_ == Mode::Style) {
        if (!SkipTo<Stops>()) {
            return;
        }
        const char c = data_[pos_];
        if (c == '<') {
            if (EndTagBeginsAt(text_, pos_, "style")) {
                EnterTag(pos_ + 2, true);
            } else {
                TakeAngleInside(); // a comment takes the style sheet up to the next "-->"
            }
        } else if (c == '>') {
            pos_ += TakeCloserEndingAt(true) ? 0 : 1;
        } else if (c == '"' || c == '\'') {
            SkipStyleString(c);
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

// A string: a "/*" in it opens no comment. It ends at its quote or, unclosed, at the line's end;
// a "<!--" or "</style" in it is taken as anywhere else.
void Scanner::SkipStyleString(char quote) {
    for (++pos_; pos_ < size_; ++pos_) {
        const char c = data_[pos_];
        if (c == '\\') {
            ++pos_;
        } else if (c == quote) {
            ++pos_;
            return;
        } else if (c == '\n' || c == '\r' || c == '<') {
            return;
        }
    }
    pos_ = size_; // past an escape at the very end
}

void Scanner::StyleGap() {
    const std::optional<Join> join = TakeJoiningGap();
    if (join && RunsTogether(join->left, join->right)) {
        Report(FindingKind::WordsRunTogether, join->gap.firstRemoved, join->gap.end);
    }
}

} // namespace kolvarin::check
