// The content of <script>: a light reading of JavaScript, a byte at a time, that knows strings,
// template literals, regular expressions, comments and the last token before every line break.

#include "RawTextEnd.h"
#include "Scanner.h"

#include <algorithm>

namespace kolvarin::check {

namespace {

constexpr auto npos = std::string_view::npos;

} // namespace

void Scanner::ScanScript() {
    using In = ScriptState::In;
    while (pos_ < size_ && mode_ == Mode::Script) {
        const char c = data_[pos_];
        // Both '<' and "-->" are looked at before the state is, since an end tag, a "<!--" or a
        // "-->" counts inside strings and comments too.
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
    if (EndTagBeginsAt(text_, pos_, "script")) {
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
        script_.tokens.Punctuator('<', false);
    }
    ++pos_;
    return false;
}

void Scanner::ScriptCode(char c) {
    using In = ScriptState::In;
    ScriptState& s = script_;
    // While a name goes on, only its first position is kept. The first other byte makes FinishWord
    // record it whole: `foo` starting at 10 is text_.substr(10, 3) once pos_ is 13.
    if (IsJsNameByte(c)) {
        s.wordStart = s.wordStart == npos ? pos_ : s.wordStart;
        ++pos_;
        return;
    }
    // The word has to be a token before the switch, because RegexMayStart and ScriptGap judge by
    // the tokens so far: the '/' in `a/b` divides only because `a` stands before it.
    FinishWord();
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
        if (At(pos_ + 1, "/")) {
            s.in = In::LineComment;
            s.commentStart = pos_++;
        } else if (At(pos_ + 1, "*")) {
            s.in = In::BlockComment;
            ++pos_;
        } else if (s.tokens.RegexMayStart()) {
            s.in = In::Regex;
        } else {
            s.tokens.Punctuator(c, false);
        }
        break;
    case '}':
        if (s.tokens.EndsSubstitution()) {
            s.tokens.EndSubstitution();
            s.in = In::Template;
        } else {
            s.tokens.Punctuator(c, false);
        }
        break;
    default:
        // The flag says whether the same byte stands right before: the second '+' of `i++` passes
        // true, while both of `a + +b` pass false.
        s.tokens.Punctuator(c, pos_ > 0 && data_[pos_ - 1] == c);
        break;
    }
    ++pos_;
}

void Scanner::ScriptInString(char c) {
    using In = ScriptState::In;
    ScriptState& s = script_;
    if (c == '\\') {
        // A backslash takes the next byte with it, so an escaped quote does not close the string.
        // "\r\n" goes as one line break, or its '\n' would end the string; min stops at size_ when
        // the backslash is the last byte.
        pos_ = std::min(size_, pos_ + (At(pos_ + 1, "\r\n") ? 3 : 2));
        return;
    }
    const bool lineBreak = c == '\n' || c == '\r';
    switch (s.in) {
    case In::Quote:
        if (c == s.quote || lineBreak) { // an unclosed string ends at the line, as an error
            s.in = In::Code;
            EndLiteral(lineBreak);
        }
        break;
    case In::Template:
        if (lineBreak || c == '\t') {
            StringGap('`');
            return;
        }
        // OpenSubstitution comes last in the test, so it is called only at a "${". Both bytes are
        // then passed, and ScriptCode does not see this '{' as a punctuator.
        if (c == '$' && At(pos_ + 1, "{") && s.tokens.OpenSubstitution()) {
            s.in = In::Code;
            ++pos_;
        }
        if (c == '`') {
            s.in = In::Code;
            EndLiteral(false);
        }
        break;
    case In::Regex:
        if (c == '/' || lineBreak) {
            s.in = In::Code;
            EndLiteral(lineBreak);
        } else if (c == '[') {
            // A '/' inside brackets does not end the expression: in `/[/]/` the second slash is
            // passed in RegexClass, ']' leads back to Regex, and the third slash closes it.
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

// With another line comment or the end tag next, there is no code at `next` that a lost line break
// could pull into the comment or statement before it.
bool Scanner::ScriptCommentHarmless(std::size_t next) const {
    return At(next, "//") || EndTagBeginsAt(text_, next, "script");
}

void Scanner::FinishWord() {
    ScriptState& s = script_;
    if (s.wordStart != npos) {
        s.tokens.Word(text_.substr(s.wordStart, pos_ - s.wordStart));
        s.wordStart = npos;
    }
}

// A literal cut short by a line break is an error that ends the statement there.
void Scanner::EndLiteral(bool cutShort) {
    if (cutShort) {
        script_.tokens.Punctuator(';', false);
    } else {
        script_.tokens.Literal();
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
        if (script_.tokens.EndsAtLineBreak()) {
            // A ';' or '}' ends the statement even without the break, so nothing changes there.
            if (n != ';' && n != '}' && !At(next, "/*")) {
                Report(FindingKind::StatementsRunTogether, gap.firstRemoved, next);
            }
            return;
        }
        const bool stepsNext = At(next, "++") || (At(next, "--") && !At(next, "-->"));
        // JavaScript adds a semicolon when `b` or `++b` starts the line after `a`, but not before
        // '(' or '[', where the statement goes on with or without the break; so those two are not
        // looked for.
        const bool valueNext = IsJsNameByte(n) || n == '"' || n == '\'' || n == '`';
        if (script_.tokens.EndsExpression() && (stepsNext || valueNext)) {
            Report(FindingKind::StatementsRunTogether, gap.firstRemoved, next);
            return;
        }
    }
    // A space in the gap keeps two names apart; with only a tab or line break, `typeof` and `x`
    // would become `typeofx`.
    if (!gap.hasSpace && script_.tokens.LastIsWord() && IsJsNameByte(n)) {
        Report(FindingKind::WordsRunTogether, gap.firstRemoved, next);
    }
}

} // namespace kolvarin::check
