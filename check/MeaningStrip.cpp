// Text, tags, comments and server code: the parts of a page that are not script or style sheet.

#include "MeaningStrip.h"

#include <algorithm>
#include <cstring>

namespace kolvarin::check {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// Bytes of text that need no decision: neither white space nor the start of markup.
constexpr auto kPlainText = [] {
    std::array<bool, 256> plain{};
    plain.fill(true);
    for (const char c : {' ', '\n', '\t', '\r', '\f', '<'}) {
        plain[static_cast<unsigned char>(c)] = false;
    }
    return plain;
}();

bool EqualsNoCase(std::string_view bytes, std::string_view lower) {
    return bytes.size() == lower.size() &&
           std::equal(bytes.begin(), bytes.end(), lower.begin(),
                      [](char a, char b) { return AsciiLower(a) == b; });
}

// Comments that do something: Internet Explorer's conditional comments and server-side includes.
// Given the bytes after "<!--": whether they are one of these, or may still become one.
enum class CommentKind { Kept, Dropped, Undecided };

CommentKind KindOfComment(std::string_view after) {
    bool undecided = false;
    for (const std::string_view start : {"[if", "[endif", "<![endif", "#"}) {
        const std::size_t n = std::min(after.size(), start.size());
        if (EqualsNoCase(after.substr(0, n), start.substr(0, n))) {
            if (n == start.size()) {
                return CommentKind::Kept;
            }
            undecided = true;
        }
    }
    return undecided ? CommentKind::Undecided : CommentKind::Dropped;
}

bool EndsWith(std::string_view bytes, std::string_view end) {
    return bytes.size() >= end.size() && bytes.substr(bytes.size() - end.size()) == end;
}

} // namespace

Flavour FlavourOfPath(std::string_view path) {
    const auto endsWith = [path](std::string_view suffix) {
        return path.size() >= suffix.size() &&
               EqualsNoCase(path.substr(path.size() - suffix.size()), suffix);
    };
    if (endsWith(".css")) {
        return Flavour::StyleSheet;
    }
    if (endsWith(".txt")) {
        return Flavour::PlainText;
    }
    return endsWith(".xml") ? Flavour::Xml : Flavour::Page;
}

MeaningStrip::MeaningStrip(Flavour flavour) : flavour_(flavour), mode_(Mode::Text) {
    if (flavour == Flavour::PlainText) {
        mode_ = Mode::Copy;
    } else if (flavour == Flavour::StyleSheet) {
        EnterStyle();
    }
}

void MeaningStrip::Feed(std::string_view in, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + in.size() + kMostHeld);
    out_ = out.data() + start;
    const char* p = in.data();
    const char* const end = p + in.size();
    while (p < end) {
        if (mode_ == Mode::Copy) {
            std::memcpy(out_, p, static_cast<std::size_t>(end - p));
            out_ += end - p;
            break;
        }
        if (mode_ == Mode::Text && flavour_ == Flavour::Page && preserveDepth_ == 0) {
            TextRun(p, end);
            if (p == end) {
                break;
            }
        }
        Step(*p++);
    }
    out.resize(static_cast<std::size_t>(out_ - out.data()));
}

void MeaningStrip::Finish(std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + kMostHeld);
    out_ = out.data() + start;
    switch (mode_) {
    case Mode::Angle:
    case Mode::EndAngle:
    case Mode::Bang:
        Settle(Flow::Text);
        EmitHeld();
        break;
    case Mode::EndTagWait:
        pendingSpace_ = 0;
        EndTagName();
        TagByte('>');
        break;
    case Mode::TagName:
        if (!nameFlushed_) {
            Settle(Flow::Inline);
            EmitHeld();
        }
        break;
    case Mode::Title:
        if (heldLength_ > 0 && titleStarted_) {
            Emit(' ');
        }
        EmitHeld();
        break;
    case Mode::Script:
        if (js_ == Js::Slash) {
            FlushScriptSpace();
            Emit('/');
        }
        break;
    case Mode::Style:
        if (css_ == Css::Slash) {
            FlushStyleSpace('/');
            Emit('/');
        }
        break;
    default:
        break; // white space at the end shows nowhere; an unclosed comment hides the rest
    }
    heldLength_ = 0;
    out.resize(static_cast<std::size_t>(out_ - out.data()));
}

void MeaningStrip::EmitView(std::string_view bytes) {
    std::memcpy(out_, bytes.data(), bytes.size());
    out_ += bytes.size();
}

void MeaningStrip::EmitHeld() {
    EmitView({held_.data(), heldLength_});
    heldLength_ = 0;
}

void MeaningStrip::Step(char c) {
    switch (mode_) {
    case Mode::Copy:
        Emit(c);
        break;
    case Mode::Text:
        TextByte(c);
        break;
    case Mode::Angle:
        AngleByte(c);
        break;
    case Mode::EndAngle:
        EndAngleByte(c);
        break;
    case Mode::Bang:
        BangByte(c);
        break;
    case Mode::CommentOpen:
        CommentOpenByte(c);
        break;
    case Mode::Comment:
        CommentByte(c);
        break;
    case Mode::KeptComment:
        KeptCommentByte(c);
        break;
    case Mode::Declaration:
        Emit(c);
        mode_ = c == '>' ? Mode::Text : mode_;
        break;
    case Mode::CData:
        Emit(c);
        mode_ = c == '>' && dashes_ >= 2 ? Mode::Text : mode_;
        dashes_ = c == ']' ? dashes_ + 1 : 0;
        break;
    case Mode::Server:
        ServerByte(c);
        break;
    case Mode::TagName:
        TagNameByte(c);
        break;
    case Mode::EndTagWait:
        EndTagWaitByte(c);
        break;
    case Mode::Tag:
        TagByte(c);
        break;
    case Mode::Value:
        ValueByte(c);
        break;
    case Mode::Unquoted:
        UnquotedByte(c);
        break;
    case Mode::RawText:
        RawTextByte(c);
        break;
    case Mode::Title:
        TitleByte(c);
        break;
    case Mode::Script:
        ScriptByte(c);
        break;
    case Mode::Json:
        JsonByte(c);
        break;
    case Mode::Style:
        StyleByte(c);
        break;
    }
}

// Text with nothing pending: the bytes up to the next white space or '<' are written as they are.
void MeaningStrip::TextRun(const char*& p, const char* end) {
    if (pendingSpace_ != 0) {
        return;
    }
    const char* const start = p;
    while (p < end && kPlainText[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    if (p > start) {
        Settle(Flow::Text);
        EmitView({start, static_cast<std::size_t>(p - start)});
    }
}

void MeaningStrip::TextByte(char c) {
    if (c == '<') {
        Hold(c);
        mode_ = Mode::Angle;
        return;
    }
    if (flavour_ == Flavour::Xml || preserveDepth_ > 0) {
        Emit(c);
        return;
    }
    if (IsSpace(c)) {
        pendingSpace_ = IsLineBreak(c) ? '\n' : pendingSpace_ == 0 ? ' ' : pendingSpace_;
        return;
    }
    Settle(Flow::Text);
    Emit(c);
}

// Decides the pending run of white space once what follows it is known, and notes what was last.
void MeaningStrip::Settle(Flow next) {
    if (pendingSpace_ != 0) {
        // While a formatting element is open, a browser may reopen it at any white space
        // between blocks: that white space makes elements, and stays.
        const bool shows = !afterBoundary_ && !spaceShown_ && next != Flow::Boundary;
        if (!beforeBody_ && (shows || (openFormatting_ > 0 && !spaceShown_))) {
            Emit(pendingSpace_);
            spaceShown_ = true;
        }
        pendingSpace_ = 0;
    }
    lastWasText_ = next == Flow::Text;
    switch (next) {
    case Flow::Text:
        beforeBody_ = false;
        afterBoundary_ = false;
        spaceShown_ = false;
        break;
    case Flow::Boundary:
        afterBoundary_ = true;
        spaceShown_ = false;
        break;
    case Flow::Transparent:
        break;
    case Flow::Inline:
        afterBoundary_ = false;
        spaceShown_ = false;
        break;
    }
}

void MeaningStrip::AngleByte(char c) {
    if (IsAsciiLetter(c)) {
        Hold(c);
        isEnd_ = false;
        nameFlushed_ = false;
        nameLength_ = 0;
        name_[nameLength_++] = AsciiLower(c);
        mode_ = Mode::TagName;
    } else if (c == '/') {
        Hold(c);
        mode_ = Mode::EndAngle;
    } else if (c == '!') {
        Hold(c);
        mode_ = Mode::Bang;
    } else if (c == '?' || c == '%') {
        Settle(Flow::Inline);
        EmitHeld();
        Emit(c);
        EnterServer(c, Mode::Text);
    } else {
        Settle(Flow::Text);
        EmitHeld();
        mode_ = Mode::Text;
        TextByte(c);
    }
}

void MeaningStrip::EndAngleByte(char c) {
    if (IsAsciiLetter(c)) {
        Hold(c);
        isEnd_ = true;
        nameFlushed_ = false;
        nameLength_ = 0;
        name_[nameLength_++] = AsciiLower(c);
        mode_ = Mode::TagName;
        return;
    }
    // "</>" or "</ ...": no end tag. A browser drops it or reads a comment: nothing it shows.
    Settle(Flow::Inline);
    EmitHeld();
    mode_ = Mode::Text;
    TextByte(c);
}

void MeaningStrip::BangByte(char c) {
    Hold(c);
    const std::string_view held(held_.data(), heldLength_);
    if (held == "<!--") {
        dashes_ = 2; // "<!-->" and "<!--->" are whole comments
        bangAfterDashes_ = false;
        previous_ = 0;
        if (preserveDepth_ > 0) {
            Settle(Flow::Inline);
            EmitHeld();
            mode_ = Mode::KeptComment;
        } else if (flavour_ == Flavour::Xml) {
            heldLength_ = 0;
            mode_ = Mode::Comment;
        } else {
            mode_ = Mode::CommentOpen;
        }
        return;
    }
    if (held == "<!-") {
        return;
    }
    if (flavour_ == Flavour::Xml && std::string_view("<![CDATA[").starts_with(held)) {
        if (held.size() == 9) {
            EmitHeld();
            dashes_ = 0;
            mode_ = Mode::CData;
        }
        return;
    }
    Settle(held.size() > 2 && AsciiLower(held[2]) == 'd' ? Flow::Boundary : Flow::Inline);
    EmitHeld();
    mode_ = c == '>' ? Mode::Text : Mode::Declaration;
}

void MeaningStrip::CommentOpenByte(char c) {
    Hold(c);
    const std::string_view after(held_.data() + 4, heldLength_ - 4);
    const CommentKind kind = KindOfComment(after);
    if (kind == CommentKind::Undecided) {
        return;
    }
    if (kind == CommentKind::Kept) {
        Settle(Flow::Inline);
        EmitHeld();
        for (const char b : after) {
            CommentEnds(b);
        }
        mode_ = Mode::KeptComment;
        return;
    }
    // The comment goes; the bytes read after its opening are read again as part of it. Only the
    // last of them can end it, or open server code in it.
    std::array<char, 32> bytes{};
    std::copy(after.begin(), after.end(), bytes.begin());
    const std::size_t count = after.size();
    heldLength_ = 0;
    mode_ = Mode::Comment;
    for (std::size_t i = 0; i < count; ++i) {
        Step(bytes[i]);
    }
}

// Whether `c` ends the comment: at "-->", "--!>", or the '>' of "<!-->" and "<!--->".
bool MeaningStrip::CommentEnds(char c) {
    if (c == '-') {
        ++dashes_;
        bangAfterDashes_ = false;
        return false;
    }
    if (c == '>' && (dashes_ >= 2 || bangAfterDashes_)) {
        return true;
    }
    bangAfterDashes_ = c == '!' && dashes_ >= 2;
    dashes_ = 0;
    return false;
}

void MeaningStrip::CommentByte(char c) {
    // Server code runs whether its output lands in a comment or not: such a comment is kept.
    if (flavour_ == Flavour::Page && ServerOpens(c)) {
        Settle(Flow::Inline);
        EmitView("<!--<");
        Emit(c);
        EnterServer(c, Mode::KeptComment);
        return;
    }
    previous_ = c;
    if (CommentEnds(c)) {
        mode_ = Mode::Text;
    }
}

void MeaningStrip::KeptCommentByte(char c) {
    Emit(c);
    if (CommentEnds(c)) {
        mode_ = Mode::Text;
    }
}

// Whether `c` after a '<' opens PHP, ASP or a processing instruction.
bool MeaningStrip::ServerOpens(char c) {
    const bool opens = previous_ == '<' && (c == '?' || c == '%');
    previous_ = c;
    return opens;
}

void MeaningStrip::EnterServer(char opener, Mode back) {
    serverCloser_ = opener;
    serverBack_ = back;
    serverQuote_ = 0;
    serverEscape_ = false;
    serverComment_ = 0;
    serverPrevious_ = 0;
    dashes_ = 0;
    previous_ = 0;
    mode_ = Mode::Server;
}

// Server code as it is, up to its "?>" or "%>". In PHP, quoted strings and comments are followed,
// since a "?>" in a string does not end the code (one in a line comment does).
void MeaningStrip::ServerByte(char c) {
    Emit(c);
    const char previous = serverPrevious_;
    serverPrevious_ = c;
    if (serverQuote_ != 0) {
        if (serverEscape_) {
            serverEscape_ = false;
        } else if (c == '\\') {
            serverEscape_ = true;
        } else if (c == serverQuote_) {
            serverQuote_ = 0;
        }
        return;
    }
    if (serverComment_ == '*') {
        if (previous == '*' && c == '/') {
            serverComment_ = 0;
            serverPrevious_ = 0;
        }
        return;
    }
    if (previous == serverCloser_ && c == '>') {
        mode_ = serverBack_;
        if (mode_ == Mode::Text) {
            afterBoundary_ = false;
            spaceShown_ = false;
        }
        return;
    }
    if (serverComment_ == '/') {
        serverComment_ = IsLineBreak(c) ? 0 : serverComment_;
        return;
    }
    if (serverCloser_ != '?') {
        return;
    }
    if (c == '"' || c == '\'' || c == '`') {
        serverQuote_ = c;
    } else if (c == '#' || (previous == '/' && c == '/')) {
        serverComment_ = '/';
    } else if (previous == '/' && c == '*') {
        serverComment_ = '*';
    }
}

void MeaningStrip::TagNameByte(char c) {
    // White space before an end tag that white space follows adds nothing: inside an inline
    // element it flows into the space after, inside a box it shows nowhere. The tag waits for
    // the byte after it to tell.
    if (c == '>' && isEnd_ && pendingSpace_ != 0 && !nameFlushed_ && openFormatting_ == 0 &&
        flavour_ == Flavour::Page && preserveDepth_ == 0) {
        mode_ = Mode::EndTagWait;
        return;
    }
    if (IsSpace(c) || c == '/' || c == '>') {
        EndTagName();
        TagByte(c);
        return;
    }
    if (nameLength_ < name_.size()) {
        name_[nameLength_++] = AsciiLower(c);
    }
    if (nameFlushed_) {
        Emit(c);
    } else if (heldLength_ < 24) {
        Hold(c);
    } else {
        // A name this long is no element that matters here.
        nameFlushed_ = true;
        Settle(Flow::Inline);
        EmitHeld();
        Emit(c);
    }
}

void MeaningStrip::EndTagWaitByte(char c) {
    if (IsSpace(c)) {
        pendingSpace_ = 0;
    }
    EndTagName();
    TagByte('>');
    Step(c);
}

void MeaningStrip::EndTagName() {
    tagName_ = TagName::Of({name_.data(), nameLength_});
    traits_ = TraitsOf(tagName_);
    // A list item is a box unless a style sheet says otherwise; menus that make items inline
    // write a separator as the item's last text ("Home |", "Part &#187;"), and that white space
    // after it shows. After an item that ends in a tag, the white space goes.
    if (isEnd_ && tagName_ == TagName::Of("li")) {
        traits_.flow = lastWasText_ ? Flow::Inline : Flow::Boundary;
    }
    if (!nameFlushed_) {
        // White space just inside an element that opens flows into the white space before it
        // when the element is inline, and shows nowhere when it is a box.
        const bool opens = !isEnd_ && traits_.flow == Flow::Inline && !traits_.isVoid &&
                           tagName_ != TagName::Of("q"); // its quote mark comes before
        Settle(opens ? Flow::Transparent : traits_.flow);
        EmitHeld();
    }
    if (!isEnd_ && !traits_.inHead) {
        beforeBody_ = false;
    }
    CountFormatting();
    tagSpace_ = false;
    afterEquals_ = false;
    afterUnquoted_ = false;
    lastWasSlash_ = false;
    attributeDone_ = true;
    attributeLength_ = 0;
    capture_ = Capture::None;
    typeLength_ = 0;
    styleLength_ = 0;
    stylePreserves_ = false;
    previous_ = 0;
    mode_ = Mode::Tag;
}

// Counted as if they nested, even <a>: a second <a> closes the first only outside a table cell
// that the first is not in, and erring on the side of more open keeps white space, never drops.
void MeaningStrip::CountFormatting() {
    if (traits_.formatting == 0) {
        return;
    }
    std::uint8_t& count = formatting_[traits_.formatting - 1];
    openFormatting_ -= count;
    if (isEnd_) {
        count = count == 0 ? 0 : static_cast<std::uint8_t>(count - 1);
    } else {
        count = count == 255 ? count : static_cast<std::uint8_t>(count + 1);
    }
    openFormatting_ += count;
}

void MeaningStrip::TagByte(char c) {
    if (IsSpace(c)) {
        TagSpace(c);
    } else if (c == '>') {
        tagSpace_ = false;
        afterEquals_ = false;
        Emit(c);
        FinishTag();
    } else if (afterEquals_) {
        StartValue(c);
    } else if (c == '=') {
        tagSpace_ = false;
        Emit(c);
        afterEquals_ = true;
        lastWasSlash_ = false;
    } else if (c == '/') {
        attributeDone_ = true;
        // Outside a value a browser reads a '/' only before the '>' of a foreign element: on an
        // element that never has content it means nothing.
        if (flavour_ == Flavour::Page && traits_.isVoid && !isEnd_ && preserveDepth_ == 0) {
            return;
        }
        if (tagSpace_ && afterUnquoted_) {
            Emit(' '); // "href=a/" would take the '/' into the value
        }
        tagSpace_ = false;
        Emit(c);
        lastWasSlash_ = true;
    } else {
        AttributeNameByte(c);
    }
}

// White space inside a tag: one space between a name and what follows, none before '>' or
// around '='. Inside an element that keeps its white space, the tags keep theirs too.
void MeaningStrip::TagSpace(char c) {
    attributeDone_ = true;
    if (preserveDepth_ > 0) {
        Emit(c);
    } else if (!afterEquals_) {
        tagSpace_ = true;
    }
}

void MeaningStrip::AttributeNameByte(char c) {
    if (ServerOpens(c)) {
        Emit(c);
        EnterServer(c, Mode::Tag);
        return;
    }
    if (tagSpace_) {
        Emit(' ');
        tagSpace_ = false;
    }
    afterUnquoted_ = false;
    if (attributeDone_) {
        attributeLength_ = 0;
        attributeDone_ = false;
    }
    if (attributeLength_ < attribute_.size()) {
        attribute_[attributeLength_++] = AsciiLower(c);
    }
    lastWasSlash_ = false;
    Emit(c);
}

void MeaningStrip::StartValue(char c) {
    afterEquals_ = false;
    afterUnquoted_ = false;
    attributeDone_ = true;
    lastWasSlash_ = false;
    const std::string_view attribute(attribute_.data(), attributeLength_);
    capture_ = attribute == "type"    ? Capture::Type
               : attribute == "style" ? Capture::Style
                                      : Capture::None;
    if (attribute == "type") {
        typeLength_ = 0;
    }
    previous_ = 0;
    Emit(c);
    if (c == '"' || c == '\'') {
        quote_ = c;
        mode_ = Mode::Value;
        return;
    }
    CaptureValue(c);
    previous_ = c;
    mode_ = Mode::Unquoted;
}

void MeaningStrip::ValueByte(char c) {
    Emit(c);
    if (c == quote_) {
        mode_ = Mode::Tag;
        return;
    }
    if (ServerOpens(c)) {
        EnterServer(c, Mode::Value);
        return;
    }
    CaptureValue(c);
}

void MeaningStrip::UnquotedByte(char c) {
    if (IsSpace(c) || c == '>') {
        afterUnquoted_ = true;
        mode_ = Mode::Tag;
        TagByte(c);
        return;
    }
    Emit(c);
    CaptureValue(c);
}

// The script's type, and whether a style attribute keeps the element's white space.
void MeaningStrip::CaptureValue(char c) {
    if (capture_ == Capture::None || IsSpace(c)) {
        return;
    }
    if (capture_ == Capture::Type) {
        if (typeLength_ < type_.size()) {
            type_[typeLength_++] = AsciiLower(c);
        } else {
            type_[0] = '?'; // too long to be a type that matters
        }
        return;
    }
    if (styleLength_ == style_.size()) {
        std::memmove(style_.data(), style_.data() + 1, style_.size() - 1);
        --styleLength_;
    }
    style_[styleLength_++] = AsciiLower(c);
    const std::string_view recent(style_.data(), styleLength_);
    for (const std::string_view keeps :
         {"white-space:pre", "white-space:break-spaces", "white-space-collapse:pre",
          "white-space-collapse:break-spaces"}) {
        stylePreserves_ = stylePreserves_ || EndsWith(recent, keeps);
    }
}

void MeaningStrip::FinishTag() {
    if (flavour_ == Flavour::Xml) {
        mode_ = Mode::Text;
        return;
    }
    if (isEnd_) {
        if (preserveDepth_ > 0 && tagName_ == preserveName_) {
            --preserveDepth_;
        }
        mode_ = Mode::Text;
        return;
    }
    if (preserveDepth_ > 0 && tagName_ == preserveName_) {
        ++preserveDepth_;
    }
    EnterContent();
}

// After a start tag: the element decides how its content is read.
void MeaningStrip::EnterContent() {
    const bool keepAll = preserveDepth_ > 0;
    endMatched_ = 0;
    endName_ = tagName_;
    mode_ = Mode::Text;
    switch (traits_.content) {
    case Content::Script:
        keepAll ? void(mode_ = Mode::RawText) : EnterScript();
        break;
    case Content::Style:
        keepAll ? void(mode_ = Mode::RawText) : EnterStyle();
        break;
    case Content::RawText:
        mode_ = Mode::RawText;
        break;
    case Content::Plaintext:
        mode_ = Mode::Copy;
        break;
    case Content::Title:
        titleSpace_ = false;
        titleStarted_ = false;
        mode_ = keepAll ? Mode::RawText : Mode::Title;
        break;
    case Content::Preformatted:
    case Content::Markup:
        if (!keepAll && !traits_.isVoid &&
            (traits_.content == Content::Preformatted || stylePreserves_)) {
            preserveName_ = tagName_;
            preserveDepth_ = 1;
        }
        break;
    }
}

// Whether `c` ends "</name" of the raw text's element: a browser ends the element there,
// whatever the script or style sheet around it says.
bool MeaningStrip::EndTagAt(char c) {
    const std::string_view name = endName_.View();
    if (endMatched_ == name.size() + 2) {
        if (IsSpace(c) || c == '/' || c == '>') {
            return true;
        }
        endMatched_ = 0;
    }
    const char wanted = endMatched_ == 0 ? '<' : endMatched_ == 1 ? '/' : name[endMatched_ - 2];
    if (AsciiLower(c) == wanted) {
        ++endMatched_;
    } else {
        endMatched_ = c == '<' ? 1 : 0;
    }
    return false;
}

// At the byte after "</name": the end tag goes on as a tag.
void MeaningStrip::LeaveRawText() {
    tagName_ = endName_;
    traits_ = TraitsOf(tagName_);
    isEnd_ = true;
    nameFlushed_ = true;
    Settle(traits_.flow);
    tagSpace_ = false;
    afterEquals_ = false;
    afterUnquoted_ = false;
    lastWasSlash_ = false;
    attributeDone_ = true;
    capture_ = Capture::None;
    previous_ = 0;
    mode_ = Mode::Tag;
}

void MeaningStrip::RawTextByte(char c) {
    if (EndTagAt(c)) {
        LeaveRawText();
        TagByte(c);
        return;
    }
    Emit(c);
}

// document.title collapses and trims the title's white space itself.
// A space before the end tag waits with the tag's first bytes until the tag is known.
void MeaningStrip::TitleByte(char c) {
    if (EndTagAt(c)) {
        titleSpace_ = false;
        EmitHeld();
        LeaveRawText();
        TagByte(c);
        return;
    }
    if (titleSpace_ && endMatched_ == heldLength_ + 1) {
        Hold(c);
        return;
    }
    if (heldLength_ > 0) {
        if (titleStarted_) {
            Emit(' ');
        }
        titleSpace_ = false;
        titleStarted_ = true;
        EmitHeld();
    }
    if (IsSpace(c)) {
        titleSpace_ = true;
        return;
    }
    if (titleSpace_ && titleStarted_) {
        Emit(' ');
    }
    titleSpace_ = false;
    titleStarted_ = true;
    Emit(c);
}

std::string StripKeepingMeaning(std::string_view text, Flavour flavour) {
    MeaningStrip strip(flavour);
    std::string out;
    out.reserve(text.size() + MeaningStrip::kMostHeld);
    strip.Feed(text, out);
    strip.Finish(out);
    return out;
}

} // namespace kolvarin::check
