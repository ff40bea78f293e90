#include "LinePositions.h"

#include "ByteSet.h"

#include <cstring>

namespace kolvarin::check {

namespace {

// Walks forward through the text once, counting the line breaks it passes.
class LineCursor {
public:
    explicit LineCursor(std::string_view text)
        : text_(text), hasCr_(std::memchr(text.data(), '\r', text.size()) != nullptr) {}

    void MoveTo(std::size_t offset) {
        if (offset <= pos_) {
            return;
        }
        const char* begin = text_.data() + pos_;
        const char* end = text_.data() + offset;
        if (!hasCr_) {
            const std::size_t breaks = CountByte(begin, end, '\n');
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

    std::size_t Line() const { return line_; }
    std::size_t Column() const { return pos_ - lineStart_ + 1; }

private:
    // A CR that a LF follows is part of that line break, not one of its own.
    bool EndsLine(std::size_t i) const {
        return text_[i] == '\n' ||
               (text_[i] == '\r' && (i + 1 == text_.size() || text_[i + 1] != '\n'));
    }

    std::size_t LastLineStart(std::size_t offset) const {
        const char* last = FindLastByte(text_.data() + pos_, text_.data() + offset, '\n');
        return last == nullptr ? lineStart_ : static_cast<std::size_t>(last - text_.data()) + 1;
    }

    std::string_view text_;
    bool hasCr_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

} // namespace

void AssignLines(std::string_view text, std::vector<Finding>& findings) {
    LineCursor cursor(text);
    for (Finding& finding : findings) {
        cursor.MoveTo(finding.offset);
        finding.line = cursor.Line();
        finding.column = cursor.Column();
    }
}

} // namespace kolvarin::check
