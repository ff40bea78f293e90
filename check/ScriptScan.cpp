// The content of <script>: a light reading of JavaScript, a byte at a time, that knows strings,
// template literals, regular expressions, comments and the last token before every line break.

#include "Scanner.h"

#include <algorithm>
#include <iterator>

namespace kolvarin::check {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsScriptNameByte(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// After these a line break ends no statement: the expression or declaration goes on.
constexpr std::string_view kContinuingWords[] = {
    "async", "await",  "break",   "case",     "class",  "const", "continue",   "delete", "do",
    "else",  "export", "extends", "function", "import", "in",    "instanceof", "let",    "new",
    "of",    "return", "throw",   "typeof",   "var",    "void",  "yield"};

} // namespace

void Scanner::ScanScript() {
    using In = ScriptState::In;
    while (pos_ < size_ && mode_ == Mode::Script) {
        const char c = data_[pos_];
        if (c == '<') {
            ScriptAngle();
            continue;
        }
        if (c == '-' && At(pos_, "-->")) {
            FinishWord();
            TakeCloser(script_.in != In::LineComment && script_.in != In::BlockComment);
            continue;
        }
        switch (script_.in) {
        case In::Code:
            ScriptCode(c);
            break;
        case In::Quote:
        case In::Template:
        case In::Regex:
        case In::RegexClass:
            ScriptInString(c);
            break;
        case In::LineComment:
        case In::BlockComment:
            ScriptInComment(c);
            break;
        }
    }
}

// A browser ends the script at "</script" wherever it stands, even inside a string or comment.
bool Scanner::ScriptAngle() {
    using In = ScriptState::In;
    FinishWord();
    if (At(pos_, "</") && AtNoCase(text_, pos_ + 2, "script")) {
        EnterTag(pos_ + 2, true);
        return true;
    }
    if (At(pos_, "<!--")) {
        const bool inString = script_.in == In::Quote || script_.in == In::Template;
        SkipComment(pos_, !(inString && CommentLiteralInString(pos_, script_.quote)));
        return false;
    }
    if (OpensPhp(pos_)) {
        EnterPhp();
        return true;
    }
    if (script_.in == In::Code) {
        script_.last = Token::Other;
        script_.lastPunctuator = '<';
    }
    ++pos_;
    return false;
}

void Scanner::ScriptCode(char c) {
    using In = ScriptState::In;
    ScriptState& s = script_;
    if (IsScriptNameByte(c)) {
        if (s.wordStart == npos) {
            s.wordStart = pos_;
            s.expressionExpected = ExpectsExpression();
        }
        ++pos_;
        return;
    }
    FinishWord();
    const auto push = [&s](bool control) { s.controlParens = (s.controlParens << 1) | control; };
    const auto pop = [&s] {
        const bool control = (s.controlParens & 1) != 0;
        s.controlParens >>= 1;
        return control;
    };
    switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
        ScriptGap();
        return;
    case '"':
    case '\'':
    case '`':
        s.in = c == '`' ? In::Template : In::Quote;
        s.quote = c;
        break;
    case '/':
        if (At(pos_ + 1, "/") &&
            !(pos_ >= 2 && data_[pos_ - 1] == ':' && IsAsciiLetter(data_[pos_ - 2]))) {
            s.in = In::LineComment;
            s.commentStart = pos_++;
        } else if (At(pos_ + 1, "*")) {
            s.in = In::BlockComment;
            ++pos_;
        } else if (RegexMayStart()) {
            s.in = In::Regex;
        } else {
            s.last = Token::Other;
            s.lastPunctuator = c;
        }
        break;
    case '(':
        push(LastWordIn({"catch", "for", "if", "switch", "while", "with"}));
        s.last = Token::Other;
        s.lastPunctuator = c;
        break;
    case '[':
    case '{':
        // An object literal, or the body of a function expression or arrow function: its '}'
        // ends an expression, where a line break may end the statement.
        push(ExpectsExpression() ||
             (s.last == Token::CloseParen && !s.lastParenControl && s.functionExpression));
        s.functionExpression = false;
        s.last = Token::Other;
        s.lastPunctuator = c;
        break;
    case ')':
        s.lastParenControl = pop();
        s.last = Token::CloseParen;
        break;
    case ']':
        pop();
        s.last = Token::CloseBracket;
        break;
    case '}':
        s.last = pop() ? Token::CloseBracket : Token::Other;
        s.lastPunctuator = c;
        break;
    case '+':
    case '-':
        if (pos_ + 1 < size_ && data_[pos_ + 1] == c) {
            s.last = EndsExpression() ? Token::Postfix : Token::Other;
            ++pos_;
        } else {
            s.last = Token::Other;
            s.lastPunctuator = c;
        }
        break;
    default:
        s.last = Token::Other;
        s.lastPunctuator = c;
        break;
    }
    ++pos_;
}

// Whether the last token leaves the parser wanting a value: after an operator or an opening
// bracket or comma, or a word such as return; not after ';', '{', '}', nor at the start.
bool Scanner::ExpectsExpression() const {
    if (script_.last == Token::Name) {
        return LastWordIn({"return", "typeof", "void", "delete", "new", "throw", "case", "in", "of",
                           "yield", "await", "instanceof"});
    }
    if (script_.last != Token::Other) {
        return false;
    }
    const char c = script_.lastPunctuator;
    // Not ':' either: a block follows a label or a case as often as a value follows a key.
    return c != 0 && c != ';' && c != '{' && c != '}' && c != ')' && c != ']' && c != ':';
}

void Scanner::ScriptInString(char c) {
    using In = ScriptState::In;
    ScriptState& s = script_;
    if (c == '\\') {
        pos_ = std::min(size_, pos_ + (At(pos_ + 1, "\r\n") ? 3 : 2));
        return;
    }
    const bool lineBreak = c == '\n' || c == '\r';
    switch (s.in) {
    case In::Quote:
        if (c == s.quote || lineBreak) { // an unclosed string ends at the line, as an error
            s.in = In::Code;
            s.last = lineBreak ? Token::Other : Token::Literal;
        }
        break;
    case In::Template:
        if (lineBreak || c == '\t') {
            StringGap('`');
            return;
        }
        if (c == '`') {
            s.in = In::Code;
            s.last = Token::Literal;
        }
        break;
    case In::Regex:
        if (c == '/' || lineBreak) {
            s.in = In::Code;
            s.last = lineBreak ? Token::Other : Token::Literal;
        } else if (c == '[') {
            s.in = In::RegexClass;
        }
        break;
    default:
        if (c == ']' || lineBreak) {
            s.in = lineBreak ? In::Code : In::Regex;
        }
        break;
    }
    ++pos_;
}

void Scanner::ScriptInComment(char c) {
    using In = ScriptState::In;
    if (script_.in == In::LineComment) {
        if (c == '\n' || c == '\r') {
            script_.in = In::Code;
            LineCommentEnd(script_.commentStart, &Scanner::ScriptCommentHarmless);
        } else {
            ++pos_;
        }
        return;
    }
    if (At(pos_, "*/")) {
        script_.in = In::Code;
        pos_ += 2;
    } else {
        ++pos_;
    }
}

bool Scanner::ScriptCommentHarmless(std::size_t next) const {
    return At(next, "//") || (At(next, "</") && AtNoCase(text_, next + 2, "script"));
}

void Scanner::FinishWord() {
    ScriptState& s = script_;
    if (s.wordStart == npos) {
        return;
    }
    const std::size_t length = pos_ - s.wordStart;
    s.wordLength = length <= s.word.size() ? length : 0; // too long to be a keyword
    std::copy_n(data_ + s.wordStart, s.wordLength, s.word.begin());
    s.last = data_[s.wordStart] >= '0' && data_[s.wordStart] <= '9' ? Token::Number : Token::Name;
    s.wordStart = npos;
    if (s.wordLength == 8 && std::string_view(s.word.data(), 8) == "function") {
        s.functionExpression = s.expressionExpected;
    }
}

bool Scanner::LastWordIn(std::initializer_list<std::string_view> words) const {
    if (script_.last != Token::Name || script_.wordLength == 0) {
        return false;
    }
    const std::string_view word(script_.word.data(), script_.wordLength);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Whether the last token can end an expression statement, so that JavaScript ends the statement
// at a line break when the next line could not go on with it.
bool Scanner::EndsExpression() const {
    switch (script_.last) {
    case Token::Name:
        if (script_.wordLength == 0) {
            return true;
        }
        return std::find(std::begin(kContinuingWords), std::end(kContinuingWords),
                         std::string_view(script_.word.data(), script_.wordLength)) ==
               std::end(kContinuingWords);
    case Token::Number:
    case Token::CloseBracket:
    case Token::Literal:
    case Token::Postfix:
        return true;
    case Token::CloseParen:
        return !script_.lastParenControl;
    default:
        return false;
    }
}

// A '/' starts a regular expression where a value is expected, and divides after one.
bool Scanner::RegexMayStart() const {
    switch (script_.last) {
    case Token::None:
    case Token::Other:
        return true;
    case Token::Name:
        return LastWordIn({"case", "delete", "do", "else", "in", "instanceof", "new", "of",
                           "return", "throw", "typeof", "void", "yield", "await"});
    default:
        return false;
    }
}

// At whitespace in code: the rules of JavaScript's automatic semicolons, which a removed line
// break no longer triggers, and names that a removed line break or tab joins.
void Scanner::ScriptGap() {
    const Gap gap = ReadGap(pos_);
    pos_ = gap.end;
    if (gap.firstRemoved == npos || gap.end >= size_ || ScriptCommentHarmless(gap.end)) {
        return;
    }
    const std::size_t next = gap.end;
    const char n = data_[next];
    if (gap.hasLineBreak) {
        if (LastWordIn({"break", "continue", "return", "throw"})) {
            if (n != ';' && n != '}' && !At(next, "/*")) {
                Report(FindingKind::StatementsRunTogether, gap.firstRemoved, next);
            }
            return;
        }
        const bool stepsNext = At(next, "++") || (At(next, "--") && !At(next, "-->"));
        const bool valueNext = IsScriptNameByte(n) || n == '"' || n == '\'' || n == '`';
        if (EndsExpression() && (stepsNext || valueNext)) {
            Report(FindingKind::StatementsRunTogether, gap.firstRemoved, next);
            return;
        }
    }
    if (!gap.hasSpace && (script_.last == Token::Name || script_.last == Token::Number) &&
        IsScriptNameByte(n)) {
        Report(FindingKind::WordsRunTogether, gap.firstRemoved, next);
    }
}

} // namespace kolvarin::check
