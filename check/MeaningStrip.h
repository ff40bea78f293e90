#pragma once

// Stripping that changes nothing a browser shows or runs. It reads a page as the browser's
// tokenizer does, in pieces of any size, holding at most a few dozen bytes between them: text,
// tags, quoted values, comments, raw-text elements, scripts, style sheets and server code. Each
// run of white space and each comment meets one decision: removed, made one space or LF, or kept.

#include "ElementNames.h"
#include "JsTokens.h"
#include "MeaningElements.h"
#include "RecentTags.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kolvarin::check {

// What a file is, as its name tells.
enum class Flavour {
    Page,       // HTML and everything served as HTML: PHP, ASP, SSI, ColdFusion
    StyleSheet, // .css
    Xml,        // .xml: only the inside of tags changes, and comments go
    PlainText,  // .txt: nothing changes
};

Flavour FlavourOfPath(std::string_view path);

class MeaningStrip {
public:
    explicit MeaningStrip(Flavour flavour);

    // Writes to `out` what `in` becomes and returns its size. A few bytes may wait for the next
    // piece to decide, and come out with it: `out` must have room for `in` and kMostHeld more,
    // and must not overlap `in` (a few bytes past those written may be written over).
    std::size_t Feed(std::string_view in, char* out);
    // Writes what the last piece left undecided, at most kMostHeld bytes, and returns its size.
    std::size_t Finish(char* out);

    // Bytes held from one piece to the next, at most; all pieces together never grow.
    static constexpr std::size_t kMostHeld = 64;

private:
    enum class Mode : std::uint8_t {
        Copy,        // a plain text file, or a plaintext element's content: as it is
        Text,        // text between tags
        Angle,       // after a '<' in text
        EndAngle,    // after "</"
        Bang,        // after "<!", until it is known to be a comment, CDATA or a declaration
        CommentOpen, // after "<!--", until it is known whether the comment does something
        Comment,     // a comment that goes
        KeptComment, // a comment kept as it is
        Declaration, // "<!DOCTYPE ...>" and other "<!...>": as it is
        CData,       // "<![CDATA[ ... ]]>" of XML: as it is
        Server,      // "<?...?>" or "<%...%>": as it is
        TagName,
        EndTagSpace, // white space after an end tag's name, itself after white space
        EndTagWait,  // "</name>" after white space: whether white space follows decides
        Tag,
        Value,    // a quoted attribute value: as it is
        Unquoted, // an unquoted attribute value: as it is
        RawText,  // textarea, xmp, scripts of other types: as they are, up to the end tag
        Title,    // the title's text: white space collapsed and trimmed
        Script,
        Json,
        Style,
    };

    // JavaScript's lexical states, with what the last token was for telling a regular-expression
    // literal from a division.
    enum class Js : std::uint8_t {
        Code,
        Slash,
        Quote,
        QuoteEscape,
        Template,
        TemplateEscape,
        TemplateDollar,
        Regex,
        RegexEscape,
        RegexClass,
        RegexClassEscape,
        LineComment,
        BlockComment,
        BlockStar,
        KeptLineComment, // comments that hold server code stay
        KeptBlockComment,
        KeptBlockStar,
    };
    enum class Css : std::uint8_t {
        Code,
        Slash,
        Quote,
        QuoteEscape,
        Escape,
        Comment,
        CommentStar,
        KeptComment, // a comment that holds server code stays
        KeptCommentStar,
        UrlStart,
        Url,
        UrlEscape
    };
    enum class JsonIn : std::uint8_t { Code, String, Escape };

    void Step(char c);
    void Emit(char c) { *out_++ = c; }
    void EmitView(std::string_view bytes);
    void EmitInput(const char* p, std::size_t size, const char* end);
    void Hold(char c) { held_[heldLength_++] = c; }
    void EmitHeld();

    // MeaningStrip.cpp: text, tags and comments.
    void TextByte(char c);
    void Bulk(const char*& p, const char* end);
    void TextRun(const char*& p, const char* end);
    void Markup(const char*& p, const char* end);
    void SpaceRun(const char*& p, const char* end);
    void TakeSimpleTag(const char*& p, const char* end);
    void TakeTag(const char*& p, const char* end, const char* nameEnd, const char* closer,
                 TagName name, ElementTraits traits);
    bool SpaceBeforeEndTag(const char* nameEnd, const char* closer, const char* end);
    void Settle(Flow next);
    void StartName(char c, bool isEnd);
    void AngleByte(char c);
    void EndAngleByte(char c);
    void BangByte(char c);
    void CommentOpenByte(char c);
    bool CommentEnds(char c);
    void CommentByte(char c);
    void KeptCommentByte(char c);
    void EnterServer(char opener, Mode back);
    void ServerByte(char c);
    void TagNameByte(char c);
    void EndTagWaitByte(char c);
    void EndTagSpaceByte(char c);
    void EndTagName();
    void EnterTag();
    TagName NameAt(const char* p, std::size_t length, const char* end);
    void NameTag(TagName name);
    ElementTraits TraitsOfTag(TagName name, bool isEnd) const;
    void AdjustTraits(TagName name, bool isEnd, ElementTraits& traits) const;
    void SettleBeforeTag(TagName name, ElementTraits traits, bool isEnd);
    void NoteTag(ElementTraits traits, bool isEnd);
    void CountFormatting(std::uint8_t formatting, bool isEnd);
    void TagByte(char c);
    void TagSpace(char c);
    void AttributeNameByte(char c);
    void StartValue(char c);
    void ValueByte(char c);
    void UnquotedByte(char c);
    void CaptureValue(char c);
    void FinishTag();
    void EnterContent();
    bool EndTagAt(char c);
    void LeaveRawText();
    void RawTextByte(char c);
    void TitleByte(char c);
    bool ServerOpens(char c);

    // MeaningScript.cpp
    void EnterScript();
    void ScriptByte(char c);
    void ScriptCode(char c);
    void ScriptSlash(char c);
    void ScriptPunctuator(char c, bool joined);
    void ScriptInLiteral(char c);
    void EndLiteral(bool cutShort);
    void ScriptInComment(char c);
    void FlushScriptSpace();
    void JsonByte(char c);

    // MeaningStyle.cpp
    void EnterStyle();
    void StyleByte(char c);
    void StyleCode(char c);
    void StyleInComment(char c);
    void StyleInLiteral(char c);
    void FlushStyleSpace(char next);

    Flavour flavour_;
    Mode mode_;
    char* out_ = nullptr;

    // Bytes read but not yet written, until what they are is known.
    std::array<char, 32> held_{};
    std::size_t heldLength_ = 0;

    // Text.
    char pendingSpace_ = 0;     // ' ' or '\n': a run of white space not yet decided
    bool beforeBody_ = true;    // nothing of the body yet: white space shows nowhere
    bool afterBoundary_ = true; // the last thing was a boundary: a run of white space goes
    bool spaceShown_ = false;   // a space was written and only transparent tags came since
    bool lastWasText_ = false;  // the last thing decided was text, not a tag
    bool angleBefore_ = false;  // the markup being read follows a '<' that is text
    std::array<std::uint8_t, kFormattingElements> formatting_{}; // how many of each are open
    std::size_t openFormatting_ = 0;
    std::size_t preserveDepth_ = 0; // inside an element whose white space shows as it is
    TagName preserveName_;

    // Comments and server code.
    int dashes_ = 0;
    bool bangAfterDashes_ = false;
    char serverCloser_ = '?';
    Mode serverBack_ = Mode::Text;
    char serverQuote_ = 0;
    bool serverEscape_ = false;
    char serverComment_ = 0; // '/' for "//" or '#', '*' for "/*"; '#' for a '#' just read
    char serverPrevious_ = 0;
    char previous_ = 0; // the byte before the current one, in the contexts that look back

    // Tags.
    std::array<char, 16> name_{};
    std::size_t nameLength_ = 0;
    bool isEnd_ = false;
    bool nameFlushed_ = false;
    TagName tagName_;
    ElementTraits traits_;
    bool tagSpace_ = false;
    bool afterEquals_ = false;
    bool hasAttributeName_ = false; // a '=' now starts a value; before a name it is a name
    bool slashHeld_ = false;        // a '/' in a void element, kept unless '>' follows
    bool slashSpace_ = false;       // white space came before it
    bool afterUnquoted_ = false;    // the last thing in the tag was an unquoted value
    bool lastWasSlash_ = false;
    char quote_ = '"';
    std::array<char, 16> attribute_{};
    std::size_t attributeLength_ = 0;
    bool attributeDone_ = true;
    enum class Capture : std::uint8_t { None, Type, Style } capture_ = Capture::None;
    std::array<char, 40> type_{};
    std::size_t typeLength_ = 0;
    bool typeTaken_ = false;       // the tag had a type attribute with a value already
    std::array<char, 28> style_{}; // the last letters of a style attribute, spaces left out
    std::size_t styleLength_ = 0;
    bool stylePreserves_ = false;

    RecentTags recentTags_;

    // Raw text: where its end tag begins.
    TagName endName_;
    std::size_t endMatched_ = 0;

    // Title.
    bool titleSpace_ = false;
    bool titleStarted_ = false;

    // Scripts.
    Js js_ = Js::Code;
    char scriptSpace_ = 0;
    bool scriptStarted_ = false;
    JsTokens jsTokens_;
    char lastCode_ = 0;
    char scriptQuote_ = '"';
    bool commentHadBreak_ = false;
    JsonIn json_ = JsonIn::Code;

    // Style sheets.
    Css css_ = Css::Code;
    bool styleSpace_ = false;
    bool styleComment_ = false; // a comment went since the last byte written
    char styleLast_ = 0;
    char styleQuote_ = '"';
    std::array<char, 3> styleRecent_{};
};

// The whole text at once.
std::string StripKeepingMeaning(std::string_view text, Flavour flavour);

} // namespace kolvarin::check
