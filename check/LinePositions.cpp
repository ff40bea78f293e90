#include "LinePositions.h"

#include "ByteSet.h"

namespace kolvarin::check {

void LineCursor::Place(Finding& finding) {
    MoveTo(finding.offset);
    finding.line = line_;
    finding.column = pos_ - lineStart_ + 1;
}

void LineCursor::MoveTo(std::size_t offset) {
    if (offset <= pos_) {
        return;
    }
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + offset;
    // Without a CR since the last move, every line break is one LF; a page with CR LF lines pays
    // for them only where it has them.
    bool sawCr = false;
    const std::size_t breaks = CountLineFeeds(begin, end, sawCr);
    if (!sawCr) {
        if (breaks > 0) {
            line_ += breaks;
            lineStart_ = LastLineStart(offset);
        }
    } else {
        for (std::size_t i = pos_; i < offset; ++i) {
            if (EndsLine(i)) {
                ++line_;
                lineStart_ = i + 1;
            }
        }
    }
    pos_ = offset;
}

// A CR that a LF follows is part of that line break, not one of its own.
bool LineCursor::EndsLine(std::size_t i) const {
    return text_[i] == '\n' ||
           (text_[i] == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n'));
}

std::size_t LineCursor::LastLineStart(std::size_t offset) const {
    const char* last = FindLastByte(text_.data() + pos_, text_.data() + offset, '\n');
    return last == nullptr ? lineStart_ : static_cast<std::size_t>(last - text_.data()) + 1;
}

void AssignLines(std::string_view text, std::vector<Finding>& findings) {
    LineCursor cursor(text);
    for (Finding& finding : findings) {
        cursor.Place(finding);
    }
}

} // namespace kolvarin::check
