#pragma once

#include "Finding.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace kolvarin::check {

// Walks forward through a text, counting the line breaks it passes: each move counts only the
// bytes since the last one, so placing findings in the order of the text reads it once.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Whether `offset` is not before the cursor, which can only move forward.
    bool Reaches(std::size_t offset) const { return offset >= pos_; }

    // Sets the finding's line and column, when Reaches(finding.offset).
    void Place(Finding& finding);

private:
    void MoveTo(std::size_t offset);
    bool EndsLine(std::size_t i) const;
    std::size_t LastLineStart(std::size_t offset) const;

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t lineStart_ = 0;
};

// Fills in the line and column of every finding, which must be in the order of their offsets.
void AssignLines(std::string_view text, std::vector<Finding>& findings);

} // namespace kolvarin::check
