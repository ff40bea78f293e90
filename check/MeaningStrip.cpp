// Text, tags, comments and server code: the parts of a page that are not script or style sheet.

#include "MeaningStrip.h"

#include "ByteSet.h"
#include "CommentKinds.h"
#include "PhpTokens.h"
#include "RawTextEnd.h"
#include "TagScan.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kolvarin::check {

namespace {

constexpr TagName kScript = TagName::Of("script");
constexpr TagName kLi = TagName::Of("li");
constexpr TagName kQ = TagName::Of("q");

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

bool EndsWith(std::string_view bytes, std::string_view end) {
    return bytes.size() >= end.size() && bytes.substr(bytes.size() - end.size()) == end;
}

} // namespace

Flavour FlavourOfPath(std::string_view path) {
    if (EndsWithNoCase(path, ".css")) {
        return Flavour::StyleSheet;
    }
    if (EndsWithNoCase(path, ".txt")) {
        return Flavour::PlainText;
    }
    return EndsWithNoCase(path, ".xml") ? Flavour::Xml : Flavour::Page;
}

MeaningStrip::MeaningStrip(Flavour flavour) : flavour_(flavour), mode_(Mode::Text) {
    if (flavour == Flavour::PlainText) {
        mode_ = Mode::Copy;
    } else if (flavour == Flavour::StyleSheet) {
        EnterStyle();
    }
}

std::size_t MeaningStrip::Feed(std::string_view in, char* out) {
    out_ = out;
    const char* p = in.data();
    const char* const end = p + in.size();
    while (p < end) {
        if (mode_ == Mode::Copy) {
            EmitView({p, static_cast<std::size_t>(end - p)});
            break;
        }
        const char* const before = p;
        Bulk(p, end);
        if (p == before) {
            Step(*p++);
        }
    }
    return static_cast<std::size_t>(out_ - out);
}

std::size_t MeaningStrip::Finish(char* out) {
    out_ = out;
    switch (mode_) {
    case Mode::Angle:
    case Mode::EndAngle:
    case Mode::Bang:
        Settle(Flow::Text);
        EmitHeld();
        break;
    case Mode::EndTagWait:
        // As before anything but white space: a comment that ran to the end looks the same.
        EndTagName();
        TagByte('>');
        break;
    case Mode::EndTagSpace:
        EndTagName(); // a tag cut short by the end of the text: a browser drops it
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
    return static_cast<std::size_t>(out_ - out);
}

// Most runs are a few bytes long: a call of memcpy would cost more than the copy.
void MeaningStrip::EmitView(std::string_view bytes) {
    if (bytes.size() > 32) {
        std::memcpy(out_, bytes.data(), bytes.size());
        out_ += bytes.size();
        return;
    }
    for (const char c : bytes) {
        *out_++ = c;
    }
}

// Bytes of the piece being read, up to `end`: where 16 more bytes follow them there, whole blocks
// of 16 are copied, a few bytes past them too, and the next bytes written take their place.
// Neither reading nor writing passes its buffer: what is written never runs ahead of what is
// read by more than kMostHeld. Most tags and runs of text are up to 32 bytes long: those are two
// blocks, whatever their length, lest the number of blocks be guessed wrong.
[[gnu::always_inline]] inline void MeaningStrip::EmitInput(const char* p, std::size_t size,
                                                           const char* end) {
    if (size <= 32 && end - p >= 32) {
        std::memcpy(out_, p, 16);
        std::memcpy(out_ + 16, p + 16, 16);
        out_ += size;
        return;
    }
    if (size > 256 || end - p < static_cast<std::ptrdiff_t>(size + 16)) {
        EmitView({p, size});
        return;
    }
    for (std::size_t at = 0; at < size; at += 16) {
        std::memcpy(out_ + at, p + at, 16);
    }
    out_ += size;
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
    case Mode::EndTagSpace:
        EndTagSpaceByte(c);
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

// Most bytes of a page need no decision of their own: the long stretches of text, values,
// preformatted text, raw text and comments go through here in runs, and only the bytes that
// may change the context go through Step.
void MeaningStrip::Bulk(const char*& p, const char* end) {
    const char* const start = p;
    switch (mode_) {
    case Mode::Text:
        if (flavour_ == Flavour::Page) {
            Markup(p, end);
            return;
        }
        p = ByteSet<'<'>::Find(p, end);
        break;
    case Mode::Value:
        if (capture_ != Capture::None || previous_ == '<') {
            return;
        }
        p = quote_ == '"' ? ByteSet<'"', '<'>::Find(p, end) : ByteSet<'\'', '<'>::Find(p, end);
        break;
    case Mode::RawText:
        if (endMatched_ != 0) {
            return;
        }
        p = ByteSet<'<'>::Find(p, end);
        break;
    case Mode::Comment:
    case Mode::KeptComment:
        if (previous_ == '<') {
            return;
        }
        p = ByteSet<'-', '>', '<', '!'>::Find(p, end);
        if (p > start) {
            dashes_ = 0;
            bangAfterDashes_ = false;
            previous_ = 0;
            if (mode_ == Mode::Comment) {
                return;
            }
        }
        break;
    default:
        return;
    }
    if (p > start) {
        previous_ = mode_ == Mode::Value ? p[-1] : previous_;
        EmitInput(start, static_cast<std::size_t>(p - start), end);
    }
}

namespace {

bool EndsName(char c) { return c == ' ' || c == '>' || c == '/' || IsSpace(c); }

// Whether [p, end), a tag's bytes after its name, are already as --keep-meaning writes them:
// single spaces between attributes, none around '=' or before the end, no '/', quotes that pair
// up around values, and no style attribute, whose value may keep the element's white space. A '='
// right after a value starts no value but the next attribute's name, as in a browser.
bool IsSimpleTagRest(const char* p, const char* end) {
    const char* const start = p;
    char quote = 0;        // inside a quoted value
    bool unquoted = false; // inside an unquoted value, which only white space ends
    char previous = 0;
    for (; p < end; previous = *p++) {
        const char c = *p;
        if (c == '<') {
            return false; // server code may start here, in a value too
        }
        if (IsSpace(c) && c != ' ') {
            if (quote == 0) {
                return false;
            }
        } else if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (unquoted) {
            unquoted = c != ' ';
        } else if (previous == '=') {
            quote = c == '"' || c == '\'' ? c : 0;
            unquoted = quote == 0;
            if (c == ' ') {
                return false;
            }
        } else if (c == '"' || c == '\'' || c == '/' || c == '<' || (c == ' ' && previous == ' ') ||
                   (c == '=' && (previous == ' ' || previous == '"' || previous == '\'')) ||
                   (c == '=' && p - start >= 5 && EqualsNoCase({p - 5, 5}, "style"))) {
            return false;
        }
    }
    return quote == 0 && previous != ' ';
}

// The bytes of a tag whose name starts at p, when nothing in the tag changes but a '/' before
// its '>'.
[[gnu::always_inline]] inline SimpleTagBytes SimpleTagAt(const char* p, const char* end) {
    const SimpleTagBytes sure = SureSimpleTag(p, end);
    if (sure.closer != nullptr) {
        return sure;
    }
    const char* q = p;
    while (q < end && !EndsName(*q)) {
        ++q;
    }
    if (q == end || q - p > 16 || (*q != ' ' && *q != '>')) {
        return {};
    }
    const char* const limit = end - q > 1024 ? q + 1024 : end;
    const auto* const closer = static_cast<const char*>(std::memchr(q, '>', limit - q));
    // A '/' before the '>' may end an unquoted value here: such a tag is read byte by byte.
    return closer != nullptr && closer[-1] != '/' && IsSimpleTagRest(q, closer)
               ? SimpleTagBytes{q, closer}
               : SimpleTagBytes{};
}

} // namespace

// A whole tag at once, when nothing in it changes: most tags of a page.
[[gnu::always_inline]] inline void MeaningStrip::TakeSimpleTag(const char*& p, const char* end) {
    const char* q = p + 1;
    const bool isEnd = q < end && *q == '/';
    q += isEnd ? 1 : 0;
    if (q >= end || !IsAsciiLetter(*q)) {
        return;
    }
    const char* closer = nullptr;
    if (const RecentTags::Entry* known = recentTags_.Find(p, end, closer); known != nullptr) {
        TakeTag(p, end, p + known->nameEnd, closer, known->name, known->traits);
        return;
    }
    const SimpleTagBytes tag = SimpleTagAt(q, end);
    if (tag.closer == nullptr) {
        return;
    }
    const TagName name = NameAt(q, static_cast<std::size_t>(tag.nameEnd - q), end);
    const ElementTraits traits = TraitsOf(name);
    recentTags_.Remember(p, end, tag.nameEnd, tag.closer, name, traits);
    TakeTag(p, end, tag.nameEnd, tag.closer, name, traits);
}

// The tag at p, whose name ends at nameEnd and whose '>' is closer, unless what comes before it
// or what it opens asks for a closer look.
[[gnu::always_inline]] inline void MeaningStrip::TakeTag(const char*& p, const char* end,
                                                         const char* nameEnd, const char* closer,
                                                         TagName name, ElementTraits traits) {
    const bool isEnd = p[1] == '/';
    if (isEnd && pendingSpace_ != 0 && !SpaceBeforeEndTag(nameEnd, closer, end)) {
        return;
    }
    if (!isEnd && name == kScript) {
        return; // its type attribute decides how its content is read
    }
    AdjustTraits(name, isEnd, traits);
    // A '/' can be there only outside a value: a '>' after one inside a value is no closer.
    const bool slash = closer[-1] == '/';
    if (slash && (isEnd || !traits.isVoid || preserveDepth_ != 0)) {
        return; // the '/' stays: TagByte tells how
    }
    SettleBeforeTag(name, traits, isEnd);
    NoteTag(traits, isEnd);
    if (!slash) {
        EmitInput(p, static_cast<std::size_t>(closer + 1 - p), end);
    } else {
        const char* const kept = closer[-2] == ' ' ? closer - 2 : closer - 1;
        EmitInput(p, static_cast<std::size_t>(kept - p), end);
        Emit('>');
    }
    p = closer + 1;
    // Nothing of the tag's own state outlives it: only a start tag that changes how the content
    // is read, or that nests in an element keeping its white space, needs the rest.
    if (isEnd) {
        if (preserveDepth_ > 0 && name == preserveName_) {
            --preserveDepth_;
        }
    } else if (traits.content != Content::Markup || (preserveDepth_ > 0 && name == preserveName_)) {
        isEnd_ = false;
        tagName_ = name;
        traits_ = traits;
        stylePreserves_ = false;
        FinishTag();
    }
}

// White space before an end tag that white space follows adds nothing (see TagNameByte): for a
// tag without attributes whose next byte is at hand, that byte decides here.
bool MeaningStrip::SpaceBeforeEndTag(const char* nameEnd, const char* closer, const char* end) {
    if (openFormatting_ != 0 || preserveDepth_ != 0) {
        return true; // read as any other tag
    }
    if (nameEnd != closer || closer + 1 == end) {
        return false;
    }
    if (IsSpace(closer[1])) {
        pendingSpace_ = 0;
    }
    return true;
}

namespace {

bool IsPlain(char c) { return kPlainText[static_cast<unsigned char>(c)]; }

#ifdef KOLVARIN_CHECK_SSE2
__m128i Stops(__m128i v) {
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    return _mm_or_si128(
        _mm_or_si128(_mm_or_si128(is('<'), is('\n')), _mm_or_si128(is('\r'), is('\t'))), is('\f'));
}
#endif

// The first byte of text from p on that needs a decision: '<', white space other than a space,
// or a space that another space or one of those follows.
[[gnu::always_inline]] inline const char* PlainTextEnd(const char* p, const char* end) {
#ifdef KOLVARIN_CHECK_SSE2
    const __m128i space = _mm_set1_epi8(' ');
    for (; end - p > 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i nextNotPlain = _mm_or_si128(Stops(next), _mm_cmpeq_epi8(next, space));
        const __m128i ends =
            _mm_or_si128(Stops(v), _mm_and_si128(_mm_cmpeq_epi8(v, space), nextNotPlain));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (mask != 0) {
            return p + std::countr_zero(mask);
        }
    }
#endif
    for (; p < end; ++p) {
        if (!IsPlain(*p) && (*p != ' ' || end - p == 1 || !IsPlain(p[1]))) {
            break;
        }
    }
    return p;
}

} // namespace

// Text after a byte of text: the bytes up to the next '<' or white space are written as they are,
// and so is a lone space between two of them, which Settle would write all the same after text.
[[gnu::always_inline]] inline void MeaningStrip::TextRun(const char*& p, const char* end) {
    const char* const start = p;
    p = PlainTextEnd(p, end);
    EmitInput(start, static_cast<std::size_t>(p - start), end);
}

// Text and the tags in it, in one loop as long as neither needs a closer look; it stops at the
// first byte that does, or where the element entered reads its content otherwise. Inside an
// element that keeps its white space, text goes as it is.
void MeaningStrip::Markup(const char*& p, const char* end) {
    while (p < end) {
        const char* const before = p;
        if (*p == '<') {
            TakeSimpleTag(p, end);
            if (mode_ != Mode::Text) {
                return;
            }
        } else if (preserveDepth_ != 0) {
            p = ByteSet<'<'>::Find(p, end);
            EmitInput(before, static_cast<std::size_t>(p - before), end);
        } else if (IsSpace(*p)) {
            SpaceRun(p, end);
        } else {
            Settle(Flow::Text);
            TextRun(p, end);
        }
        if (p == before) {
            return;
        }
    }
}

// White space in text waits, as one space or one line break, for what follows it to decide.
[[gnu::always_inline]] inline void MeaningStrip::SpaceRun(const char*& p, const char* end) {
    bool lineBreak = false;
    for (; p < end && IsSpace(*p); ++p) {
        lineBreak = lineBreak || IsLineBreak(*p);
    }
    pendingSpace_ = lineBreak ? '\n' : pendingSpace_ == 0 ? ' ' : pendingSpace_;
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
[[gnu::always_inline]] inline void MeaningStrip::Settle(Flow next) {
    angleBefore_ = false;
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

void MeaningStrip::StartName(char c, bool isEnd) {
    Hold(c);
    isEnd_ = isEnd;
    nameFlushed_ = false;
    nameLength_ = 0;
    name_[nameLength_++] = AsciiLower(c);
    mode_ = Mode::TagName;
}

void MeaningStrip::AngleByte(char c) {
    if (IsAsciiLetter(c)) {
        StartName(c, false);
    } else if (c == '/') {
        Hold(c);
        mode_ = Mode::EndAngle;
    } else if (c == '!') {
        Hold(c);
        mode_ = Mode::Bang;
    } else if (OpensServerCode(c)) {
        Settle(Flow::Inline);
        EmitHeld();
        Emit(c);
        EnterServer(c, Mode::Text);
    } else {
        Settle(Flow::Text);
        EmitHeld();
        mode_ = Mode::Text;
        TextByte(c);
        angleBefore_ = c == '<';
    }
}

void MeaningStrip::EndAngleByte(char c) {
    if (IsAsciiLetter(c)) {
        StartName(c, true);
        return;
    }
    // "</>" or "</ ...>": no end tag. A browser drops the one and reads the other as a comment,
    // which stays as it is, lest it become a tag.
    Settle(Flow::Inline);
    EmitHeld();
    Emit(c);
    mode_ = c == '>' ? Mode::Text : Mode::Declaration;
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
        } else if (flavour_ == Flavour::Xml && !angleBefore_) {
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
    // After a '<' of text, a comment that went would join the '<' to what follows it.
    if (kind == CommentKind::ServerSide || kind == CommentKind::Conditional || angleBefore_) {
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
    const bool opens = previous_ == '<' && OpensServerCode(c);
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
    if (serverComment_ == '#') {
        serverComment_ = HashOpensPhpComment(c) ? '/' : 0;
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
    if (OpensPhpString(c)) {
        serverQuote_ = c;
    } else if (c == '#') {
        serverComment_ = '#'; // the next byte tells
    } else if (previous == '/' && c == '/') {
        serverComment_ = '/';
    } else if (previous == '/' && c == '*') {
        serverComment_ = '*';
    }
}

void MeaningStrip::TagNameByte(char c) {
    // White space before an end tag that white space follows adds nothing: inside an inline
    // element it flows into the space after, inside a box it shows nowhere. The tag waits for
    // the byte after it to tell.
    if ((c == '>' || IsSpace(c)) && isEnd_ && pendingSpace_ != 0 && !nameFlushed_ &&
        openFormatting_ == 0 && flavour_ == Flavour::Page && preserveDepth_ == 0) {
        mode_ = c == '>' ? Mode::EndTagWait : Mode::EndTagSpace;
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

// White space after an end tag's name, which goes: a '>' after it is the same end tag as
// without it, anything else is read as the tag's rest.
void MeaningStrip::EndTagSpaceByte(char c) {
    if (IsSpace(c)) {
        return;
    }
    if (c == '>') {
        mode_ = Mode::EndTagWait;
        return;
    }
    EndTagName();
    TagSpace(' ');
    TagByte(c);
}

void MeaningStrip::EndTagWaitByte(char c) {
    if (IsSpace(c)) {
        pendingSpace_ = 0;
    }
    EndTagName();
    TagByte('>');
    Step(c);
}

// A name with bytes that no element's name has is no element that matters here, even where it
// starts like one ("script<x"): all of its bytes count.
void MeaningStrip::EndTagName() { NameTag(TagName::FromBytes(name_.data(), nameLength_)); }

// The tag's name at p, of `length` bytes up to 16, straight from the text where 16 bytes are
// there to read.
[[gnu::always_inline]] inline TagName MeaningStrip::NameAt(const char* p, std::size_t length,
                                                           const char* end) {
    if (end - p >= 16) {
        return TagName::FromBytes(p, length);
    }
    for (std::size_t i = 0; i < length; ++i) {
        name_[i] = AsciiLower(p[i]);
    }
    return TagName::FromBytes(name_.data(), length);
}

void MeaningStrip::NameTag(TagName name) {
    tagName_ = name;
    traits_ = TraitsOfTag(name, isEnd_);
    if (!nameFlushed_) {
        SettleBeforeTag(name, traits_, isEnd_);
        EmitHeld();
    }
    NoteTag(traits_, isEnd_);
    EnterTag();
}

[[gnu::always_inline]] inline ElementTraits MeaningStrip::TraitsOfTag(TagName name,
                                                                      bool isEnd) const {
    ElementTraits traits = TraitsOf(name);
    AdjustTraits(name, isEnd, traits);
    return traits;
}

// A list item is a box unless a style sheet says otherwise; menus that make items inline write a
// separator as the item's last text ("Home |", "Part &#187;"), and that white space after it
// shows. After an item that ends in a tag, the white space goes.
[[gnu::always_inline]] inline void MeaningStrip::AdjustTraits(TagName name, bool isEnd,
                                                              ElementTraits& traits) const {
    if (isEnd && name == kLi) {
        traits.flow = lastWasText_ ? Flow::Inline : Flow::Boundary;
    }
}

// White space just inside an element that opens flows into the white space before it when the
// element is inline, and shows nowhere when it is a box.
[[gnu::always_inline]] inline void MeaningStrip::SettleBeforeTag(TagName name, ElementTraits traits,
                                                                 bool isEnd) {
    const bool opens = !isEnd && traits.flow == Flow::Inline && !traits.isVoid &&
                       name != kQ; // its quote mark comes before
    Settle(opens ? Flow::Transparent : traits.flow);
}

// What a tag leaves behind it for the tags after it.
[[gnu::always_inline]] inline void MeaningStrip::NoteTag(ElementTraits traits, bool isEnd) {
    if (!isEnd && !traits.inHead) {
        beforeBody_ = false;
    }
    if (traits.formatting != 0) {
        CountFormatting(traits.formatting, isEnd);
    }
}

// After a tag's name: nothing of its attributes is known yet.
void MeaningStrip::EnterTag() {
    tagSpace_ = false;
    afterEquals_ = false;
    afterUnquoted_ = false;
    hasAttributeName_ = false;
    slashHeld_ = false;
    lastWasSlash_ = false;
    attributeDone_ = true;
    attributeLength_ = 0;
    capture_ = Capture::None;
    typeLength_ = 0;
    typeTaken_ = false;
    styleLength_ = 0;
    stylePreserves_ = false;
    previous_ = 0;
    mode_ = Mode::Tag;
}

// Counted as if they nested, even <a>: a second <a> closes the first only outside a table cell
// that the first is not in, and erring on the side of more open keeps white space, never drops.
void MeaningStrip::CountFormatting(std::uint8_t formatting, bool isEnd) {
    std::uint8_t& count = formatting_[formatting - 1];
    openFormatting_ -= count;
    if (isEnd) {
        count = count == 0 ? 0 : static_cast<std::uint8_t>(count - 1);
    } else {
        count = count == 255 ? count : static_cast<std::uint8_t>(count + 1);
    }
    openFormatting_ += count;
}

void MeaningStrip::TagByte(char c) {
    if (slashHeld_ && c == '/') {
        return; // two slashes read as one
    }
    if (slashHeld_ && !IsSpace(c)) {
        slashHeld_ = false;
        if (c != '>') {
            if (slashSpace_ && afterUnquoted_) {
                Emit(' ');
            }
            Emit('/');
            tagSpace_ = false;
        }
    }
    if (IsSpace(c)) {
        TagSpace(c);
    } else if (c == '>') {
        tagSpace_ = false;
        afterEquals_ = false;
        Emit(c);
        FinishTag();
    } else if (afterEquals_) {
        StartValue(c);
    } else if (c == '=' && hasAttributeName_) {
        previous_ = 0;
        tagSpace_ = false;
        Emit(c);
        afterEquals_ = true;
        lastWasSlash_ = false;
    } else if (c == '/') {
        attributeDone_ = true;
        hasAttributeName_ = false;
        previous_ = 0;
        // Outside a value a browser reads a '/' only before the '>' of a foreign element: on an
        // element that never has content it means nothing there. Elsewhere it separates what
        // is on either side, so it waits for the byte after it.
        if (flavour_ == Flavour::Page && traits_.isVoid && !isEnd_ && preserveDepth_ == 0) {
            slashHeld_ = true;
            slashSpace_ = tagSpace_;
            tagSpace_ = false;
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
    previous_ = 0;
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
    hasAttributeName_ = true;
    lastWasSlash_ = false;
    Emit(c);
}

void MeaningStrip::StartValue(char c) {
    afterEquals_ = false;
    hasAttributeName_ = false;
    afterUnquoted_ = false;
    attributeDone_ = true;
    lastWasSlash_ = false;
    const std::string_view attribute(attribute_.data(), attributeLength_);
    // A browser takes the first of two attributes of one name: a later type does not count.
    capture_ = attribute == "type" && !typeTaken_ ? Capture::Type
               : attribute == "style"             ? Capture::Style
                                                  : Capture::None;
    if (capture_ == Capture::Type) {
        typeLength_ = 0;
        typeTaken_ = true;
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
    if (ServerOpens(c)) {
        EnterServer(c, Mode::Unquoted);
        return;
    }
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
        if (EndsEndTagName(c)) {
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
    EnterTag();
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
    std::string out(text.size() + 2 * MeaningStrip::kMostHeld, '\0');
    std::size_t size = strip.Feed(text, out.data());
    size += strip.Finish(out.data() + size);
    out.resize(size);
    return out;
}

} // namespace kolvarin::check
