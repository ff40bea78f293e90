// Server code in any context of a page: PHP between "<?" and "?>", ASP between "<%" and "%>".

#include "PhpTokens.h"
#include "Scanner.h"

#include <algorithm>

namespace kolvarin::check {

namespace {

// Bytes from 0x80 up may stand in PHP names; the cast is needed where char is signed and such
// bytes are negative.
bool IsPhpNameByte(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

} // namespace

void Scanner::ScanPhp() {
    using In = PhpState::In;
    while (pos_ < size_ && mode_ == Mode::Php) {
        const char c = data_[pos_];
        // Tested before php_.in, because stripping removes "<!--" through "-->" whatever PHP makes
        // of it. The state is left alone, so a string simply goes on after the removed part.
        if (c == '<' && At(pos_, "<!--")) {
            const bool inString = php_.in == In::Quote;
            SkipComment(pos_, !(inString && CommentLiteralInString(pos_, php_.quote)));
            continue;
        }
        if (c == '-' && At(pos_, "-->")) {
            // Inside a PHP comment the loss changes no code. Elsewhere it can: "$i-->0" is a
            // decrement and a comparison.
            TakeCloser(php_.in == In::Code || php_.in == In::Quote);
            continue;
        }
        switch (php_.in) {
        case In::Code:
            php_.closer == '%' ? AspCode(c) : PhpCode(c);
            break;
        case In::Quote:
            PhpInString(c);
            break;
        case In::LineComment:
        case In::BlockComment:
            PhpInComment(c);
            break;
        }
    }
}

void Scanner::PhpCode(char c) {
    using In = PhpState::In;
    if (AtCloser(pos_)) {
        ExitPhp();
        return;
    }
    switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
        PhpGap();
        return;
    case '"':
    case '\'':
    case '`':
        php_.in = In::Quote;
        php_.quote = c;
        break;
    case '/':
        if (At(pos_ + 1, "/")) {
            php_.in = In::LineComment;
            // commentStart keeps the first '/', and the step at the end of the method passes the
            // second: at offset 10, commentStart is 10 and pos_ becomes 12.
            php_.commentStart = pos_++;
        } else if (At(pos_ + 1, "*")) {
            php_.in = In::BlockComment;
            ++pos_;
        }
        break;
    case '#':
        if (pos_ + 1 >= size_ || HashOpensPhpComment(data_[pos_ + 1])) {
            php_.in = In::LineComment;
            php_.commentStart = pos_;
        }
        break;
    default:
        break;
    }
    ++pos_;
}

void Scanner::PhpInString(char c) {
    if (c == '\\') {
        // The byte after a backslash is passed unread, so an escaped quote does not end the
        // string; min keeps pos_ within the text when the backslash is its last byte.
        pos_ = std::min(size_, pos_ + 2);
    } else if (c == php_.quote) {
        php_.in = PhpState::In::Code;
        ++pos_;
    } else if (c == '\n' || c == '\r' || c == '\t') {
        StringGap(php_.quote);
    } else {
        ++pos_;
    }
}

void Scanner::PhpInComment(char c) {
    using In = PhpState::In;
    if (php_.in == In::LineComment) {
        if (AtCloser(pos_)) { // a line comment ends at "?>" as well
            ExitPhp();
        } else if (c == '\n' || c == '\r') {
            php_.in = In::Code;
            LineCommentEnd(php_.commentStart, &Scanner::PhpCommentHarmless);
        } else {
            ++pos_;
        }
        return;
    }
    if (At(pos_, "*/")) {
        php_.in = In::Code;
        pos_ += 2;
    } else {
        ++pos_;
    }
}

bool Scanner::PhpCommentHarmless(std::size_t next) const {
    if (AtCloser(next)) {
        return true;
    }
    if (php_.closer == '%') {
        return At(next, "'");
    }
    return At(next, "//") ||
           (At(next, "#") && (next + 1 >= size_ || HashOpensPhpComment(data_[next + 1])));
}

// PHP drops one line break right after "?>", so stripping that one changes nothing.
void Scanner::ExitPhp() {
    pos_ += 2;
    if (php_.closer == '?') {
        pos_ += At(pos_, "\r\n") ? 2 : At(pos_, "\n") ? 1 : 0;
    }
    mode_ = phpReturn_;
}

// VBScript, the language of nearly all ASP: a statement ends at its line's end, and a comment
// runs from a quote to it.
void Scanner::AspCode(char c) {
    using In = PhpState::In;
    if (AtCloser(pos_)) {
        ExitPhp();
        return;
    }
    switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
        AspGap();
        return;
    // A doubled quote needs no case of its own: in "a""b" the first one ends the string and the
    // second opens it again at once.
    case '"':
        php_.in = In::Quote;
        php_.quote = c;
        break;
    case '\'':
        php_.in = In::LineComment;
        php_.commentStart = pos_;
        break;
    default:
        break;
    }
    ++pos_;
}

void Scanner::AspGap() {
    const std::size_t start = pos_;
    const Gap gap = ReadGap(pos_);
    pos_ = gap.end;
    // A line break right after "<%" or before "%>" separates no statements. Past codeStart, start
    // is also at least 1, so data_[start - 1] can be read below.
    if (gap.firstRemoved == std::string_view::npos || start == php_.codeStart || gap.end >= size_ ||
        AtCloser(gap.end)) {
        return;
    }
    if (gap.hasLineBreak) {
        // A space in the gap does not help: "x = 1" and "  y = 2" on the next line would become
        // one line.
        Report(FindingKind::StatementsRunTogether, gap.firstRemoved, gap.end);
    } else if (!gap.hasSpace && IsPhpNameByte(data_[start - 1]) && IsPhpNameByte(data_[gap.end])) {
        Report(FindingKind::WordsRunTogether, gap.firstRemoved, gap.end);
    }
}

// Unlike in AspGap, a line break alone is harmless, as PHP does not end statements by line. A
// report needs name bytes on both sides and no space: "else" and "return" on two lines give
// "elsereturn", but before "$x" nothing fuses.
void Scanner::PhpGap() {
    const std::size_t start = pos_;
    const Gap gap = ReadGap(pos_);
    pos_ = gap.end;
    if (gap.hasSpace || gap.firstRemoved == std::string_view::npos || start == 0 ||
        gap.end >= size_) {
        return;
    }
    if (IsPhpNameByte(data_[start - 1]) && IsPhpNameByte(data_[gap.end])) {
        Report(FindingKind::WordsRunTogether, gap.firstRemoved, gap.end);
    }
}

} // namespace kolvarin::check
