// Scripts: JavaScript keeps its line structure, so that automatic semicolons fall where they
// did, and loses only comments and the surplus of each run of white space. JSON loses all of its
// white space outside strings. Strings, template literals and regular-expression literals stay
// as they are, and so do scripts of other types.

#include "MeaningStrip.h"
#include "PhpTokens.h"
#include "ScriptTypes.h"

namespace kolvarin::check {

namespace {

bool IsScriptSpace(char c) {
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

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
    jsTokens_ = JsTokens{};
    lastCode_ = 0;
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
    if (flavour_ == Flavour::Page && lastCode_ == '<' && OpensServerCode(c)) {
        Emit(c);
        lastCode_ = 0;
        EnterServer(c, Mode::Script);
        return;
    }
    if (IsScriptSpace(c)) {
        scriptSpace_ = IsLineBreak(c) ? '\n' : scriptSpace_ == 0 ? ' ' : scriptSpace_;
        jsTokens_.EndWord();
        return;
    }
    if (c == '/') {
        jsTokens_.EndWord();
        js_ = Js::Slash;
        return;
    }
    const bool joined = scriptSpace_ == 0 && lastCode_ == c;
    FlushScriptSpace();
    if (IsJsNameByte(c)) {
        jsTokens_.WordByte(c);
    } else {
        ScriptPunctuator(c, joined);
    }
    lastCode_ = c;
    Emit(c);
}

void MeaningStrip::ScriptPunctuator(char c, bool joined) {
    if (c == '}' && jsTokens_.EndsSubstitution()) {
        jsTokens_.EndSubstitution();
        js_ = Js::Template;
        return;
    }
    if (c == '"' || c == '\'') {
        scriptQuote_ = c;
        js_ = Js::Quote;
    } else if (c == '`') {
        js_ = Js::Template;
    }
    jsTokens_.Punctuator(c, joined);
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
    const bool regex = jsTokens_.RegexMayStart();
    FlushScriptSpace();
    Emit('/');
    lastCode_ = '/';
    if (regex) {
        js_ = Js::Regex;
        ScriptInLiteral(c);
        return;
    }
    jsTokens_.Punctuator('/', false);
    js_ = Js::Code;
    ScriptCode(c);
}

void MeaningStrip::ScriptInLiteral(char c) {
    Emit(c);
    if (flavour_ == Flavour::Page && lastCode_ == '<' && OpensServerCode(c)) {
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
            EndLiteral(c != scriptQuote_);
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
            jsTokens_.Literal();
        } else if (c == '$') {
            js_ = Js::TemplateDollar;
        }
        break;
    case Js::TemplateEscape:
        js_ = Js::Template;
        break;
    case Js::TemplateDollar:
        if (c == '{' && jsTokens_.OpenSubstitution()) {
            js_ = Js::Code;
        } else if (c == '{') {
            mode_ = Mode::RawText; // nested deeper than followed: the rest stays as it is
        } else {
            js_ = c == '`'    ? Js::Code
                  : c == '\\' ? Js::TemplateEscape
                  : c == '$'  ? Js::TemplateDollar
                              : Js::Template;
            if (c == '`') {
                jsTokens_.Literal();
            }
        }
        break;
    case Js::Regex:
        js_ = c == '\\' ? Js::RegexEscape : c == '[' ? Js::RegexClass : js_;
        if (c == '/' || IsLineBreak(c)) {
            js_ = Js::Code;
            EndLiteral(c != '/');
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

// A literal cut short by a line break is an error that ends the statement there.
void MeaningStrip::EndLiteral(bool cutShort) {
    if (cutShort) {
        jsTokens_.Punctuator(';', false);
    } else {
        jsTokens_.Literal();
    }
}

// Comments go: a line comment up to its line break, which stays; a block comment is one space,
// or one line break if it held one. One that holds server code stays as it is.
void MeaningStrip::ScriptInComment(char c) {
    const bool kept =
        js_ == Js::KeptLineComment || js_ == Js::KeptBlockComment || js_ == Js::KeptBlockStar;
    if (kept) {
        Emit(c);
    } else if (flavour_ == Flavour::Page && previous_ == '<' && OpensServerCode(c)) {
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
