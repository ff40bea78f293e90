#include "Scanner.h"

#include "Excerpt.h"
#include "PhpTokens.h"

namespace kolvarin::check {

Scanner::Scanner(std::string_view text, Language language, Text* excerpts)
    : text_(text), data_(text.data()), size_(text.size()),
      mode_(language == Language::Style ? Mode::Style : Mode::Text), lines_(text),
      excerpts_(excerpts) {}

std::vector<Finding> Scanner::Run() {
    std::vector<Finding> findings;
    RunInto(findings);
    return findings;
}

void Scanner::RunInto(std::vector<Finding>& findings) {
    findings.clear();
    findings_.swap(findings);
    findings_.reserve(size_ / 1024); // pages hold about one finding per 600 bytes
    while (pos_ < size_) {
        switch (mode_) {
        case Mode::Text:
            ScanText();
            break;
        case Mode::Pre:
        case Mode::Raw:
            ScanPreformatted();
            break;
        case Mode::Tag:
            ScanTag();
            break;
        case Mode::Value:
            ScanValue();
            break;
        case Mode::Script:
            ScanScript();
            break;
        case Mode::Style:
            ScanStyle();
            break;
        case Mode::Php:
            ScanPhp();
            break;
        }
    }
    findings_.swap(findings);
}

// Lines are counted and excerpts made as each finding is made, while its bytes are in the cache.
void Scanner::Add(Finding finding) {
    if (lines_.Reaches(finding.offset)) {
        lines_.Place(finding);
    }
    if (excerpts_ != nullptr) {
        finding.excerptStart = excerpts_->size();
        AppendExcerptOf(text_, finding, *excerpts_);
        finding.excerptEnd = excerpts_->size();
    }
    findings_.push_back(finding);
}

void Scanner::Report(FindingKind kind, std::size_t offset, std::size_t spotEnd) {
    ReportAt(kind, offset, offset, spotEnd);
}

void Scanner::ReportAt(FindingKind kind, std::size_t offset, std::size_t spot,
                       std::size_t spotEnd) {
    Add({kind, offset, 0, 0, spot, spotEnd, false, 0, 0});
}

Scanner::Gap Scanner::ReadGap(std::size_t pos) const {
    Gap gap;
    for (gap.end = pos; gap.end < size_; ++gap.end) {
        const char c = data_[gap.end];
        if (c == ' ') {
            gap.hasSpace = true;
        } else if (c == '\n' || c == '\r' || c == '\t') {
            gap.hasLineBreak = gap.hasLineBreak || c != '\t';
            if (gap.firstRemoved == std::string_view::npos) {
                gap.firstRemoved = gap.end;
            }
        } else {
            break;
        }
    }
    return gap;
}

std::size_t Scanner::SpacesBefore(std::size_t pos, std::size_t floor) const {
    std::size_t start = pos;
    while (start > floor && data_[start - 1] == ' ') {
        --start;
    }
    return pos - start;
}

bool Scanner::OpensPhp(std::size_t pos) const {
    return pos + 1 < size_ && data_[pos] == '<' && OpensServerCode(data_[pos + 1]);
}

void Scanner::EnterPhp() {
    phpReturn_ = mode_;
    mode_ = Mode::Php;
    php_ = PhpState{};
    if (data_[pos_ + 1] == '%') {
        php_.closer = '%';
        pos_ += 2;
        php_.codeStart = pos_;
        return;
    }
    if (At(pos_ + 2, "=")) {
        pos_ += 3;
        return;
    }
    // "<?php" and "<?" need whitespace after them: with only a line break there, stripping
    // leaves no opening tag at all.
    const std::size_t open = pos_;
    pos_ += AtNoCase(text_, pos_ + 2, "php") ? 5 : 2;
    const Gap gap = ReadGap(pos_);
    if (!gap.hasSpace && gap.firstRemoved != std::string_view::npos) {
        ReportAt(FindingKind::WordsRunTogether, gap.firstRemoved, open, gap.end);
        pos_ = gap.end;
    }
}

// Stripping drops everything from "<!--" through the first "-->" after it; "<!-->" is a whole
// comment, so the search starts two bytes in.
void Scanner::SkipComment(std::size_t open, bool report) {
    const std::size_t close = text_.find("-->", open + 2);
    if (close == std::string_view::npos) {
        Add({FindingKind::MarkupRemoved, open, 0, 0, open, size_, true, 0, 0});
        pos_ = size_;
        return;
    }
    if (report) {
        Report(FindingKind::MarkupRemoved, open, close + 3);
    }
    pos_ = close + 3;
}

// At a '-': a "-->" outside any comment, which stripping removes as well.
void Scanner::TakeCloser(bool report) {
    if (!At(pos_, "-->")) {
        ++pos_;
        return;
    }
    if (report) {
        Report(FindingKind::MarkupRemoved, pos_, pos_ + 3);
    }
    pos_ += 3;
}

// At a '>': whether it ends a "-->" outside any comment. The contexts that skip from one byte
// that matters to the next look for the '>', which is rarer in a page than the '-'.
bool Scanner::TakeCloserEndingAt(bool report) {
    if (pos_ < 2 || data_[pos_ - 1] != '-' || data_[pos_ - 2] != '-') {
        return false;
    }
    if (report) {
        Report(FindingKind::MarkupRemoved, pos_ - 2, pos_ + 1);
    }
    ++pos_;
    return true;
}

// At the line break that ends a line comment: stripping joins the next line to the comment.
void Scanner::LineCommentEnd(std::size_t commentStart,
                             bool (Scanner::*harmless)(std::size_t) const) {
    const Gap gap = ReadGap(pos_);
    const std::size_t lineBreak = pos_;
    pos_ = gap.end;
    if (gap.end >= size_ || (this->*harmless)(gap.end)) {
        return;
    }
    constexpr std::size_t kCommentShown = 24;
    const std::size_t spot =
        lineBreak - commentStart > kCommentShown ? lineBreak - kCommentShown : commentStart;
    ReportAt(FindingKind::CodeCommentedOut, commentStart, spot, gap.end);
}

// Whether the comment opened at `open` closes inside the same string literal ("<!-- x -->" as a
// string): stripping empties that part of the string, which changes no code.
bool Scanner::CommentLiteralInString(std::size_t open, char quote) const {
    const std::size_t close = text_.find("-->", open + 2);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view body = text_.substr(open, close - open);
    return body.find(quote) == std::string_view::npos &&
           body.find_first_of("\n\r") == std::string_view::npos;
}

std::optional<Scanner::Join> Scanner::TakeJoiningGap() {
    const std::size_t start = pos_ - SpacesBefore(pos_, 0);
    const bool spaceBefore = start < pos_;
    const Gap gap = ReadGap(pos_);
    pos_ = gap.end;
    if (spaceBefore || gap.hasSpace || start == 0 || gap.end >= size_) {
        return std::nullopt;
    }
    return Join{gap, data_[start - 1], data_[gap.end]};
}

// A line break or tab inside a string literal whose line breaks are part of the string.
void Scanner::StringGap(char quote) {
    const std::optional<Join> join = TakeJoiningGap();
    if (!join || join->left == quote || join->right == quote) {
        return;
    }
    Report(FindingKind::WordsRunTogether, join->gap.firstRemoved, join->gap.end);
}

} // namespace kolvarin::check
