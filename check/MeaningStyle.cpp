// Style sheets: comments go, and each run of white space outside strings and url() becomes one
// space, or nothing next to '{', '}', ';' and ','. Never around '+' or '-' (calc() needs them)
// nor before ':' (a selector's "a :hover" is not "a:hover").

#include "CssTokens.h"
#include "MeaningStrip.h"
#include "PhpTokens.h"

#include <cstring>

namespace kolvarin::check {

namespace {

// Bytes that could run into the next token were a comment between them simply removed.
bool MayJoin(char c) { return c != 0 && !IsCssSpace(c) && std::strchr("{};,()", c) == nullptr; }

} // namespace

// A styleLast_ of 0 means nothing has been written yet, so FlushStyleSpace drops white space at
// the very start.
void MeaningStrip::EnterStyle() {
    css_ = Css::Code;
    styleSpace_ = false;
    styleComment_ = false;
    styleLast_ = 0;
    styleRecent_ = {};
    previous_ = 0;
    endName_ = TagName::Of("style");
    endMatched_ = 0;
    mode_ = Mode::Style;
}

void MeaningStrip::StyleByte(char c) {
    // The end tag is tested before css_, so it ends the sheet inside a string or comment too. A
    // dropped comment has swallowed the tag's first bytes, so they are written here.
    if (flavour_ == Flavour::Page && EndTagAt(c)) {
        if (css_ == Css::Comment || css_ == Css::CommentStar) {
            EmitView("</");
            EmitView(endName_.View());
        }
        LeaveRawText();
        TagByte(c);
        return;
    }
    switch (css_) {
    case Css::Code:
        StyleCode(c);
        break;
    case Css::Slash:
        if (c == '*') {
            css_ = Css::Comment;
            previous_ = 0;
            return;
        }
        FlushStyleSpace('/');
        Emit('/');
        styleLast_ = '/';
        css_ = Css::Code;
        StyleCode(c);
        break;
    case Css::Comment:
    case Css::CommentStar:
    case Css::KeptComment:
    case Css::KeptCommentStar:
        StyleInComment(c);
        break;
    default:
        StyleInLiteral(c);
        break;
    }
}

void MeaningStrip::StyleCode(char c) {
    if (flavour_ == Flavour::Page && styleLast_ == '<' && OpensServerCode(c)) {
        Emit(c);
        styleLast_ = 0;
        EnterServer(c, Mode::Style);
        return;
    }
    if (IsCssSpace(c)) {
        styleSpace_ = true;
        return;
    }
    if (c == '/') {
        css_ = Css::Slash;
        return;
    }
    FlushStyleSpace(c);
    Emit(c);
    if (c == '"' || c == '\'') {
        styleQuote_ = c;
        css_ = Css::Quote;
    } else if (c == '\\') {
        css_ = Css::Escape;
    } else if (c == '(' && std::memcmp(styleRecent_.data(), "url", 3) == 0) {
        // styleRecent_ holds the last three code bytes in lower case and takes in the '(' only
        // below, so "URL(" is found as well.
        css_ = Css::UrlStart;
    }
    styleRecent_ = {styleRecent_[1], styleRecent_[2], AsciiLower(c)};
    styleLast_ = c;
}

// A comment that stood between two bytes that would run together leaves "/**/" behind.
void MeaningStrip::FlushStyleSpace(char next) {
    if (styleSpace_ && styleLast_ != 0 && !IsCssSeparator(styleLast_) && !IsCssSeparator(next)) {
        Emit(' ');
    } else if (styleComment_ && !styleSpace_ && MayJoin(styleLast_) && MayJoin(next)) {
        EmitView("/**/");
    }
    styleSpace_ = false;
    styleComment_ = false;
}

void MeaningStrip::StyleInComment(char c) {
    const bool kept = css_ == Css::KeptComment || css_ == Css::KeptCommentStar;
    if (kept) {
        Emit(c);
    } else if (flavour_ == Flavour::Page && previous_ == '<' && OpensServerCode(c)) {
        FlushStyleSpace('/');
        EmitView("/*<");
        Emit(c);
        css_ = Css::KeptComment;
        EnterServer(c, Mode::Style);
        return;
    }
    previous_ = c;
    if (css_ == Css::Comment || css_ == Css::KeptComment) {
        css_ = c != '*' ? css_ : kept ? Css::KeptCommentStar : Css::CommentStar;
    } else if (c == '/') {
        styleComment_ = !kept;
        // A dropped comment wrote nothing, so styleLast_ still holds the byte before it, which
        // FlushStyleSpace compares with the next one.
        styleLast_ = kept ? '/' : styleLast_;
        css_ = Css::Code;
    } else if (c != '*') {
        css_ = kept ? Css::KeptComment : Css::Comment;
    }
}

void MeaningStrip::StyleInLiteral(char c) {
    Emit(c);
    switch (css_) {
    case Css::Quote:
        if (c == '\\') {
            css_ = Css::QuoteEscape;
        } else if (c == styleQuote_ || c == '\n' || c == '\r' || c == '\f') {
            css_ = Css::Code;
            // A line break cuts an unclosed string short. The 'a' stands for a byte that may join
            // the next, so a space or comment after it still leaves its mark.
            styleLast_ = c == styleQuote_ ? c : 'a';
        }
        break;
    case Css::QuoteEscape:
        css_ = Css::Quote;
        break;
    case Css::Escape:
        css_ = Css::Code;
        styleLast_ = 'a'; // an escaped byte is part of a name
        break;
    case Css::UrlStart:
        if (c == '"' || c == '\'') {
            styleQuote_ = c;
            css_ = Css::Quote;
        } else if (c == ')') {
            css_ = Css::Code;
            styleLast_ = c;
        } else if (!IsCssSpace(c)) {
            css_ = c == '\\' ? Css::UrlEscape : Css::Url;
        }
        break;
    case Css::Url:
        css_ = c == ')' ? Css::Code : c == '\\' ? Css::UrlEscape : css_;
        styleLast_ = c;
        break;
    case Css::UrlEscape:
        css_ = Css::Url;
        break;
    default:
        break;
    }
}

} // namespace kolvarin::check
