// Scripts: JavaScript keeps its line structure, so that automatic semicolons fall where they
// did, and loses only comments and the surplus of each run of white space. JSON loses all of its
// white space outside strings. Strings, template literals and regular-expression literals stay
// as they are, and so do scripts of other types.

#include "MeaningStrip.h"
#include "ScriptTypes.h"

#include <algorithm>
#include <initializer_list>

namespace kolvarin::check {

namespace {

bool IsScriptSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

bool IsWordByte(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80 || c == '\\';
}

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

void MeaningStrip::EnterScript() {
    const ScriptKind kind = KindOfScriptType({type_.data(), typeLength_});
    endName_ = TagName::Of("script");
    endMatched_ = 0;
    if (kind == ScriptKind::Json) {
        json_ = JsonIn::Code;
        previous_ = 0;
        mode_ = Mode::Json;
        return;
    }
    if (kind == ScriptKind::Data) {
        mode_ = Mode::RawText;
        return;
    }
    js_ = Js::Code;
    scriptSpace_ = 0;
    scriptStarted_ = false;
    last_ = Token::None;
    beforeOperator_ = Token::None;
    lastCode_ = 0;
    inWord_ = false;
    wordLength_ = 0;
    controlParens_ = 0;
    templateDepth_ = 0;
    previous_ = 0;
    mode_ = Mode::Script;
}

void MeaningStrip::ScriptByte(char c) {
    if (EndTagAt(c)) {
        // A comment took the end tag's bytes with it: they come back.
        if (js_ == Js::LineComment || js_ == Js::BlockComment || js_ == Js::BlockStar) {
            EmitView("</");
            EmitView(endName_.View());
        }
        LeaveRawText();
        TagByte(c);
        return;
    }
    switch (js_) {
    case Js::Code:
        ScriptCode(c);
        break;
    case Js::Slash:
        ScriptSlash(c);
        break;
    case Js::LineComment:
    case Js::BlockComment:
    case Js::BlockStar:
    case Js::KeptLineComment:
    case Js::KeptBlockComment:
    case Js::KeptBlockStar:
        ScriptInComment(c);
        break;
    default:
        ScriptInLiteral(c);
        break;
    }
}

void MeaningStrip::ScriptCode(char c) {
    if (flavour_ == Flavour::Page && lastCode_ == '<' && (c == '?' || c == '%')) {
        Emit(c);
        lastCode_ = 0;
        EnterServer(c, Mode::Script);
        return;
    }
    if (IsScriptSpace(c)) {
        scriptSpace_ = IsLineBreak(c) ? '\n' : scriptSpace_ == 0 ? ' ' : scriptSpace_;
        inWord_ = false;
        return;
    }
    if (c == '/') {
        inWord_ = false;
        js_ = Js::Slash;
        return;
    }
    FlushScriptSpace();
    if (IsWordByte(c)) {
        ScriptWord(c);
    } else {
        inWord_ = false;
        ScriptPunctuator(c);
    }
    lastCode_ = c;
    Emit(c);
}

void MeaningStrip::ScriptWord(char c) {
    if (!inWord_) {
        inWord_ = true;
        wordLength_ = 0;
        last_ = Token::Word;
    }
    if (wordLength_ < word_.size()) {
        word_[wordLength_] = c;
    }
    ++wordLength_;
}

void MeaningStrip::ScriptPunctuator(char c) {
    const auto wordIs = [this](std::initializer_list<std::string_view> words) {
        return last_ == Token::Word && wordLength_ <= word_.size() &&
               IsOneOf(std::string_view(word_.data(), wordLength_), words);
    };
    const bool operand = last_ == Token::Operand || (last_ == Token::Word && !RegexMayStart());
    switch (c) {
    case '"':
    case '\'':
        scriptQuote_ = c;
        js_ = Js::Quote;
        break;
    case '`':
        js_ = Js::Template;
        break;
    case '(':
        controlParens_ =
            (controlParens_ << 1U) | (wordIs({"if", "while", "for", "with"}) ? 1U : 0U);
        last_ = Token::Operator;
        break;
    case ')':
        last_ = (controlParens_ & 1U) != 0 ? Token::ControlParen : Token::Operand;
        controlParens_ >>= 1U;
        break;
    case ']':
        last_ = Token::Operand;
        break;
    case '{':
        if (templateDepth_ > 0) {
            ++templateBraces_[templateDepth_ - 1];
        }
        last_ = Token::Operator;
        break;
    case '}':
        if (templateDepth_ > 0 && templateBraces_[templateDepth_ - 1] == 0) {
            --templateDepth_;
            js_ = Js::Template;
        } else if (templateDepth_ > 0) {
            --templateBraces_[templateDepth_ - 1];
        }
        last_ = Token::Operator; // a block ends there more often than an object literal
        break;
    case '+':
    case '-':
        // "a++ / b" divides; "x = ++ /re/" is no program anyone writes.
        if (lastCode_ == c && beforeOperator_ == Token::Operand && last_ == Token::Operator) {
            last_ = Token::Operand;
        } else {
            beforeOperator_ = operand ? Token::Operand : Token::Operator;
            last_ = Token::Operator;
        }
        break;
    default:
        last_ = Token::Operator;
        break;
    }
}

// After a '/' in code: a comment, a regular-expression literal or a division.
void MeaningStrip::ScriptSlash(char c) {
    if (c == '/') {
        js_ = Js::LineComment;
        previous_ = 0;
        return;
    }
    if (c == '*') {
        js_ = Js::BlockComment;
        commentHadBreak_ = false;
        previous_ = 0;
        return;
    }
    const bool regex = RegexMayStart();
    FlushScriptSpace();
    Emit('/');
    lastCode_ = '/';
    if (regex) {
        js_ = Js::Regex;
        ScriptInLiteral(c);
        return;
    }
    last_ = Token::Operator;
    js_ = Js::Code;
    ScriptCode(c);
}

bool MeaningStrip::RegexMayStart() const {
    switch (last_) {
    case Token::None:
    case Token::Operator:
    case Token::ControlParen:
        return true;
    case Token::Operand:
        return false;
    case Token::Word:
        break;
    }
    return wordLength_ <= word_.size() &&
           IsOneOf(std::string_view(word_.data(), wordLength_),
                   {"return", "typeof", "instanceof", "in", "of", "new", "delete", "void", "throw",
                    "case", "do", "else", "yield", "await"});
}

void MeaningStrip::ScriptInLiteral(char c) {
    Emit(c);
    if (flavour_ == Flavour::Page && lastCode_ == '<' && (c == '?' || c == '%')) {
        lastCode_ = 0;
        EnterServer(c, Mode::Script);
        return;
    }
    lastCode_ = c;
    switch (js_) {
    case Js::Quote:
        if (c == '\\') {
            js_ = Js::QuoteEscape;
        } else if (c == scriptQuote_ || IsLineBreak(c)) {
            js_ = Js::Code;
            last_ = Token::Operand;
        }
        break;
    case Js::QuoteEscape:
        js_ = c == '\r' ? Js::QuoteEscape : Js::Quote; // "\\\r\n" continues the string
        break;
    case Js::Template:
        if (c == '\\') {
            js_ = Js::TemplateEscape;
        } else if (c == '`') {
            js_ = Js::Code;
            last_ = Token::Operand;
        } else if (c == '$') {
            js_ = Js::TemplateDollar;
        }
        break;
    case Js::TemplateEscape:
        js_ = Js::Template;
        break;
    case Js::TemplateDollar:
        if (c == '{' && templateDepth_ < templateBraces_.size()) {
            templateBraces_[templateDepth_++] = 0;
            js_ = Js::Code;
            last_ = Token::Operator;
        } else if (c == '{') {
            mode_ = Mode::RawText; // nested deeper than followed: the rest stays as it is
        } else {
            js_ = c == '`'    ? Js::Code
                  : c == '\\' ? Js::TemplateEscape
                  : c == '$'  ? Js::TemplateDollar
                              : Js::Template;
            last_ = c == '`' ? Token::Operand : last_;
        }
        break;
    case Js::Regex:
        js_ = c == '\\' ? Js::RegexEscape : c == '[' ? Js::RegexClass : js_;
        if (c == '/' || IsLineBreak(c)) {
            js_ = Js::Code;
            last_ = Token::Operand;
        }
        break;
    case Js::RegexEscape:
        js_ = IsLineBreak(c) ? Js::Code : Js::Regex;
        break;
    case Js::RegexClass:
        js_ = c == '\\' ? Js::RegexClassEscape : c == ']' ? Js::Regex : js_;
        js_ = IsLineBreak(c) ? Js::Code : js_;
        break;
    case Js::RegexClassEscape:
        js_ = IsLineBreak(c) ? Js::Code : Js::RegexClass;
        break;
    default:
        break;
    }
}

// Comments go: a line comment up to its line break, which stays; a block comment is one space,
// or one line break if it held one. One that holds server code stays as it is.
void MeaningStrip::ScriptInComment(char c) {
    const bool kept =
        js_ == Js::KeptLineComment || js_ == Js::KeptBlockComment || js_ == Js::KeptBlockStar;
    if (kept) {
        Emit(c);
    } else if (flavour_ == Flavour::Page && previous_ == '<' && (c == '?' || c == '%')) {
        FlushScriptSpace();
        EmitView(js_ == Js::LineComment ? "//<" : "/*<");
        Emit(c);
        js_ = js_ == Js::LineComment ? Js::KeptLineComment : Js::KeptBlockComment;
        EnterServer(c, Mode::Script);
        return;
    }
    previous_ = c;
    switch (js_) {
    case Js::LineComment:
    case Js::KeptLineComment:
        if (IsLineBreak(c)) {
            scriptSpace_ = kept ? 0 : '\n';
            js_ = Js::Code;
            lastCode_ = kept ? c : lastCode_;
        }
        break;
    case Js::BlockComment:
    case Js::KeptBlockComment:
        commentHadBreak_ = commentHadBreak_ || IsLineBreak(c);
        js_ = c != '*' ? js_ : kept ? Js::KeptBlockStar : Js::BlockStar;
        break;
    default: // after a '*'
        if (c == '/') {
            if (!kept) {
                scriptSpace_ = commentHadBreak_ ? '\n' : scriptSpace_ == 0 ? ' ' : scriptSpace_;
            }
            js_ = Js::Code;
        } else if (c != '*') {
            commentHadBreak_ = commentHadBreak_ || IsLineBreak(c);
            js_ = kept ? Js::KeptBlockComment : Js::BlockComment;
        }
        break;
    }
}

// A run of white space that held a line break is one LF, any other one space; none at the start.
void MeaningStrip::FlushScriptSpace() {
    if (scriptSpace_ != 0 && scriptStarted_) {
        Emit(scriptSpace_);
    }
    scriptSpace_ = 0;
    scriptStarted_ = true;
}

void MeaningStrip::JsonByte(char c) {
    const bool endTagBegun = endMatched_ > 0;
    if (EndTagAt(c)) {
        LeaveRawText();
        TagByte(c);
        return;
    }
    switch (json_) {
    case JsonIn::Code:
        // One space stays after a '/', and after what may begin an end tag ('<', "</s"), which
        // no JSON has outside strings: neither "</ script>" nor "< /script>" may become an end
        // tag, which would end the script early, or at all where it ran to the end of the page.
        if (IsScriptSpace(c)) {
            if (previous_ == '/' || endTagBegun) {
                Emit(' ');
                previous_ = ' ';
            }
            return;
        }
        json_ = c == '"' ? JsonIn::String : json_;
        break;
    case JsonIn::String:
        // A JSON string holds no line break: one ends it, as in the other readings.
        json_ = c == '\\' ? JsonIn::Escape : c == '"' || IsLineBreak(c) ? JsonIn::Code : json_;
        break;
    case JsonIn::Escape:
        json_ = JsonIn::String;
        break;
    }
    previous_ = c;
    Emit(c);
}

} // namespace kolvarin::check
