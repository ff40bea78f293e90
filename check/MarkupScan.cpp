// Text, preformatted text and tags: the parts of a page that are not script, style or PHP.

#include "ByteSet.h"
#include "CommentKinds.h"
#include "MeaningElements.h"
#include "RawTextEnd.h"
#include "Scanner.h"
#include "ScriptTypes.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace kolvarin::check {

namespace {

constexpr auto npos = std::string_view::npos;

constexpr TagName kTextarea = TagName::Of("textarea");
constexpr TagName kXmp = TagName::Of("xmp");

// Bit (second letter - 'a') of row (first letter - 'a'): a name that starts with these two
// letters can be one of the elements whose content is read otherwise (their Content is not
// Markup in MeaningElements.cpp, which decides how each is read). A page has a tag every few
// dozen bytes, nearly all of them other elements; a look-up in this table, unlike a branch on
// each letter, costs the same whatever the name is.
constexpr auto kContentChanging = [] {
    std::array<std::uint32_t, 26> rows{};
    for (const std::string_view name :
         {"pre", "plaintext", "listing", "script", "style", "textarea", "xmp", "iframe", "noembed",
          "noframes", "title"}) {
        rows[static_cast<std::size_t>(name[0] - 'a')] |= 1U << (name[1] - 'a');
    }
    return rows;
}();

// Where an ASCII letter of either case is in the alphabet, from 0; 26 or more for any other byte.
unsigned LetterIndex(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c) | 0x20U) - 'a';
}

// Whether the tag whose name starts at `name` and that ends at `closer` can be one of the elements
// whose content is read otherwise, by its first three bytes. Most tags are not. The '>' ends the
// name at the latest, so the reads stay inside the tag.
bool MayChangeContent(const char* name, const char* closer) {
    const unsigned row = LetterIndex(name[0]);
    const unsigned column = LetterIndex(name[1]);
    if (row >= 26 || column >= 26 || ((kContentChanging[row] >> column) & 1U) == 0) {
        return false;
    }
    const char third = name + 2 <= closer ? name[2] : '>';
    return row != LetterIndex('l') || LetterIndex(third) == LetterIndex('s'); // not li, link
}

// Whether SimpleTagEnd's answer is a tag taken whole: one that ends "-->" closes a comment too.
bool TakenWhole(const char* closer) {
    return closer != nullptr && !(closer[-1] == '-' && closer[-2] == '-');
}

using TextStops = ByteSet<'<', '\n', '\r', '\t', '>'>;
// Preformatted text: its first line break, tab or run of spaces is a finding; after that, only
// markup matters.
using PreformattedStops = ByteSet<'<', '>', '\n', '\r', '\t', ' '>;
using PreformattedStopsOnceReported = ByteSet<'<', '>'>;

} // namespace

void Scanner::ScanText() {
    while (pos_ < size_ && mode_ == Mode::Text) {
        const bool found = atTextStop_ ? pos_ < size_ : SkipTo<TextStops>();
        atTextStop_ = false;
        if (!found) {
            return;
        }
        const char c = data_[pos_];
        if (c == '<') {
            TakeTags<TextStops>();
        } else if (c == '>') {
            pos_ += TakeCloserEndingAt(true) ? 0 : 1;
        } else {
            TextGap();
        }
    }
}

// At a '<' in text or in preformatted text, whose scan stops at the bytes of `Stops`. A page is
// mostly runs of tags that leave the content read as it was, with plain text between them: these
// are taken here, the place kept in a register rather than in the scanner between calls, up to
// the first other byte that the scan stops at or the first other '<', which is taken as
// TakeAngle takes it.
template <typename Stops> void Scanner::TakeTags() {
    const char* const end = data_ + size_;
    const char* p = data_ + pos_;
    const char* lastName = nullptr;
    const char* lastCloser = nullptr;
    bool lastIsEnd = false;
    for (;;) {
        // Where fewer bytes are left than a simple tag is read with, the careful reading takes it.
        constexpr std::ptrdiff_t kShortest = 32;
        const bool isEnd = end - p >= kShortest && p[1] == '/';
        const char* const name = p + (isEnd ? 2 : 1);
        if (end - p < kShortest || !IsAsciiLetter(*name)) {
            break;
        }
        const char* nextStop = nullptr;
        const char* const closer = SimpleTagEnd(name + 1, end, nextStop);
        if (!TakenWhole(closer) || MayChangeContent(name, closer)) {
            if (lastName != nullptr) {
                KeepLastTag(lastName, lastCloser, lastIsEnd);
            }
            EnterTag(static_cast<std::size_t>(name - data_), isEnd);
            FinishSimpleTag(closer, nextStop);
            return;
        }
        lastName = name;
        lastCloser = closer;
        lastIsEnd = isEnd;
        // The bytes read for the tag show the next stop of text, when they reach it.
        if constexpr (std::is_same_v<Stops, TextStops>) {
            p = nextStop != nullptr ? nextStop : Stops::Find(closer + 1, end);
        } else {
            p = Stops::Find(closer + 1, end);
        }
        if (p == end || *p != '<') {
            KeepLastTag(lastName, lastCloser, lastIsEnd);
            pos_ = static_cast<std::size_t>(p - data_);
            atTextStop_ = std::is_same_v<Stops, TextStops> && p != end;
            return;
        }
    }
    if (lastName != nullptr) {
        KeepLastTag(lastName, lastCloser, lastIsEnd);
    }
    pos_ = static_cast<std::size_t>(p - data_);
    TakeAngle();
}

// What the scan keeps of the last tag it took whole, as FinishTag keeps it.
void Scanner::KeepLastTag(const char* name, const char* closer, bool isEnd) {
    tagName_ = static_cast<std::size_t>(name - data_);
    tagIsEnd_ = isEnd;
    lastTagName_ = tagName_;
    lastTagEnd_ = static_cast<std::size_t>(closer - data_);
}

// At a '<' in text or preformatted text.
bool Scanner::TakeAngle() {
    // Start and end tags first: they are nearly every '<' of a page.
    const char next = pos_ + 1 < size_ ? data_[pos_ + 1] : '\0';
    const bool isEnd = next == '/';
    const char first = isEnd && pos_ + 2 < size_ ? data_[pos_ + 2] : next;
    if (IsAsciiLetter(first)) {
        EnterTag(pos_ + (isEnd ? 2 : 1), isEnd);
        TakeSimpleTag();
        return true;
    }
    if (At(pos_, "<!--")) {
        const bool doesSomething = CommentDoesSomething(pos_);
        if (mode_ == Mode::Text && !doesSomething) {
            TextGap(); // a comment shows nothing, so it is part of the whitespace around it
        } else {
            SkipComment(pos_, doesSomething);
        }
        return false;
    }
    if (OpensPhp(pos_)) {
        EnterPhp();
        return true;
    }
    if (At(pos_, "<!")) {
        EnterTag(pos_ + 1, false);
        return true;
    }
    ++pos_;
    return false;
}

// Whether removing the comment at `open` changes the page: the server replaces an include, and a
// '<' of text just before it would open a tag with what follows it.
bool Scanner::CommentDoesSomething(std::size_t open) const {
    if (KindOfComment(text_.substr(open + 4, 1)) == CommentKind::ServerSide) {
        return true;
    }
    if (open == 0 || data_[open - 1] != '<') {
        return false;
    }
    const std::size_t close = text_.find("-->", open + 2);
    const char next = close == npos || close + 3 >= size_ ? '\0' : data_[close + 3];
    return IsAsciiLetter(next) || next == '/' || next == '!' || next == '?';
}

// At a LF, CR or TAB in text, or at a comment. The whitespace and comments from here on, with
// the spaces just before, leave nothing behind unless they hold a space.
void Scanner::TextGap() {
    const std::size_t start = pos_ - SpacesBefore(pos_, 0);
    bool hasSpace = start < pos_;
    std::size_t firstRemoved = npos;
    std::size_t p = pos_;
    for (;;) {
        const Gap gap = ReadGap(p);
        hasSpace = hasSpace || gap.hasSpace;
        firstRemoved = firstRemoved == npos ? gap.firstRemoved : firstRemoved;
        p = gap.end;
        if (!At(p, "<!--") || CommentDoesSomething(p)) {
            break;
        }
        const std::size_t close = text_.find("-->", p + 2);
        if (close == npos) {
            SkipComment(p, false);
            return;
        }
        p = close + 3;
    }
    pos_ = p;
    if (!hasSpace && firstRemoved != npos && RendersBeside(start, p)) {
        Report(FindingKind::WordsRunTogether, firstRemoved, p);
    }
}

namespace {

// What stands on one side of white space in text, for whether the white space shows.
enum class Side : std::uint8_t {
    Shows,    // text, or an element that shows beside it (inline ones)
    Boundary, // a block's tag: white space beside it shows nowhere
    Hidden,   // an element that shows nothing (script, style, link, meta, template, noscript):
              // white space on its two sides meets as if it were not there
};

constexpr TagName kListItem = TagName::Of("li");

// From the traits --keep-meaning reads, but for list items: blocks by default, which --check
// takes them for, where --keep-meaning allows for the inline ones of navigation bars.
Side SideOf(const TagName& name) {
    const ElementTraits traits = TraitsOf(name);
    if (traits.flow == Flow::Boundary || name == kListItem) {
        return Side::Boundary;
    }
    return traits.flow == Flow::Transparent && traits.inHead ? Side::Hidden : Side::Shows;
}

bool IsSpaceByte(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; }

// What shows before white space that follows the tag whose name starts at `nameStart`. A start
// tag of an inline element shows nothing itself: what stands before it decides, and white space
// there already makes the space that this white space would.
Side SideBefore(std::string_view text, std::size_t nameStart) {
    constexpr int kTagsLookedAt = 8;
    for (int i = 0; i < kTagsLookedAt; ++i) {
        std::size_t nameEnd = 0;
        const TagName name = TagName::Read(text, nameStart, nameEnd);
        const Side side = SideOf(name);
        const bool isEnd = text[nameStart - 1] == '/';
        if (side == Side::Boundary || isEnd || TraitsOf(name).isVoid) {
            return side;
        }
        const std::size_t open = nameStart - 1;
        if (open == 0 || IsSpaceByte(text[open - 1])) {
            return Side::Boundary;
        }
        const std::size_t before = text[open - 1] == '>' ? text.rfind('<', open - 1) : npos;
        if (before == npos || !OpensTag(text, before)) {
            return Side::Shows;
        }
        nameStart = before + (text[before + 1] == '/' ? 2 : 1);
    }
    return Side::Shows;
}

} // namespace

// Whether what ends before `leftEnd` and what starts at `right` show with a space between them:
// no block's tag on either side, and text or an inline element on at least one. Between text
// and a script the space shows; between two scripts, as between the head's elements, not.
bool Scanner::RendersBeside(std::size_t leftEnd, std::size_t right) const {
    if (leftEnd == 0 || right >= size_) {
        return false;
    }
    std::size_t nameEnd = 0;
    const Side left = leftEnd - 1 == lastTagEnd_ ? SideBefore(text_, lastTagName_) : Side::Shows;
    if (left == Side::Boundary) {
        return false;
    }
    if (data_[right] != '<' || !OpensTag(text_, right)) {
        return !At(right, "<!") && !At(right, "<?");
    }
    const std::size_t nameStart = right + (data_[right + 1] == '/' ? 2 : 1);
    const Side next = SideOf(TagName::Read(text_, nameStart, nameEnd));
    return next != Side::Boundary && (left == Side::Shows || next == Side::Shows);
}

// The content of pre and listing (markup as usual) or of textarea, xmp and plaintext (raw text up
// to the end tag). The first line break, tab or run of spaces in an element is its finding.
void Scanner::ScanPreformatted() {
    const Mode mode = mode_;
    while (pos_ < size_ && mode_ == mode) {
        if (!(preReported_ ? SkipTo<PreformattedStopsOnceReported>()
                           : SkipTo<PreformattedStops>())) {
            return;
        }
        const char c = data_[pos_];
        if (c == '<' && mode == Mode::Pre) {
            preReported_ ? TakeTags<PreformattedStopsOnceReported>()
                         : TakeTags<PreformattedStops>();
        } else if (c == '<') {
            TakeRawTextAngle();
        } else if (c == '>') {
            pos_ += TakeCloserEndingAt(true) ? 0 : 1;
        } else if (mode == Mode::Raw && rawSpace_ != RawSpace::Shown) {
            RawTextGap();
        } else if (c == ' ' && !At(pos_, "  ")) {
            ++pos_;
        } else {
            const Gap gap = ReadGap(pos_);
            Report(FindingKind::PreFlattened, pos_, gap.end);
            preReported_ = true;
            pos_ = gap.end;
        }
    }
}

// At a '<' in raw text: only the element's own end tag ends it.
void Scanner::TakeRawTextAngle() {
    if (EndTagBeginsAt(text_, pos_, rawEnd_.View())) {
        EnterTag(pos_ + 2, true);
        return;
    }
    if (At(pos_, "<!--")) {
        SkipComment(pos_, true); // shown as it is in raw text, but stripping removes it
        return;
    }
    if (OpensPhp(pos_)) {
        EnterPhp();
        return;
    }
    ++pos_;
}

// White space of raw text that never shows goes unseen; in a title a browser collapses it, so
// only words that it kept apart matter.
void Scanner::RawTextGap() {
    const bool atStart = pos_ == rawStart_;
    const std::optional<Join> join = TakeJoiningGap();
    if (rawSpace_ == RawSpace::Hidden || atStart || !join ||
        EndTagBeginsAt(text_, join->gap.end, rawEnd_.View())) {
        return;
    }
    Report(FindingKind::WordsRunTogether, join->gap.firstRemoved, join->gap.end);
}

// Most tags hold no line break, tab or '<' and end at their first '>', outside any quoted value
// when the quotes before it pair up: nothing in such a tag can be a finding.
bool Scanner::TakeSimpleTag() {
    const char* nextStop = nullptr;
    const char* end = SimpleTagEnd(data_ + pos_, data_ + size_, nextStop);
    return FinishSimpleTag(end, nextStop);
}

// With the bytes of the tag at tagName_ read: `end` is its '>' when the tag is simple, and
// `nextStop` the first byte after it that text stops at, when the bytes read show it.
bool Scanner::FinishSimpleTag(const char* end, const char* nextStop) {
    if (!TakenWhole(end)) {
        return false;
    }
    FinishTag(static_cast<std::size_t>(end - data_));
    // Text stops at the bytes that end a simple tag: where the bytes read for this one show the
    // next of them, the scan of the text starts there, without reading them again.
    if (mode_ == Mode::Text && nextStop != nullptr) {
        pos_ = static_cast<std::size_t>(nextStop - data_);
        atTextStop_ = true;
    }
    return true;
}

void Scanner::ScanTag() {
    if (TakeSimpleTag()) {
        return;
    }
    using Stops = ByteSet<'>', '"', '\'', '\n', '\r', '\t', '<'>;
    while (pos_ < size_ && mode_ == Mode::Tag) {
        if (!SkipTo<Stops>()) {
            return;
        }
        const char c = data_[pos_];
        if (c == '>') {
            if (!TakeCloserEndingAt(true)) {
                FinishTag(pos_);
            }
        } else if (c == '"' || c == '\'') {
            quote_ = c;
            valueStart_ = pos_++;
            mode_ = Mode::Value;
        } else if (c == '<') {
            TakeAngleInside();
        } else {
            TagGap();
        }
    }
}

// Between the parts of a tag: "<img\nsrc" reads as one name once the line break is gone.
void Scanner::TagGap() {
    const std::optional<Join> join = TakeJoiningGap();
    if (!join) {
        return;
    }
    const char left = join->left;
    const char right = join->right;
    if (left == '"' || left == '\'' || left == '=' || right == '=' || right == '>' ||
        right == '/') {
        return;
    }
    Report(FindingKind::WordsRunTogether, join->gap.firstRemoved, join->gap.end);
}

// At the '>' of a tag. Nearly every tag leaves the content read as it was, and is done with
// in a few steps; the rest read their name. The position comes as an argument, not from pos_:
// the compiler copies pos_ and tagName_ with one wide read, and a wide read of a field just
// written waits many cycles for the write to finish.
void Scanner::FinishTag(std::size_t closer) {
    lastTagEnd_ = closer;
    lastTagName_ = tagName_;
    pos_ = closer + 1;
    if (MayChangeContent(data_ + tagName_, data_ + closer)) {
        FinishNamedTag();
        return;
    }
    mode_ = inPre_ ? Mode::Pre : Mode::Text;
}

// A '/' before the '>' closes nothing in HTML: "<script src=a.js />" still opens a script.
void Scanner::FinishNamedTag() {
    std::size_t nameEnd = 0;
    const TagName name = TagName::Read(text_, tagName_, nameEnd);
    const Content content = TraitsOf(name).content;
    if (tagIsEnd_ && content == Content::Preformatted) {
        inPre_ = false;
    }
    if (tagIsEnd_) {
        mode_ = inPre_ ? Mode::Pre : Mode::Text;
        return;
    }
    EnterContent(name, nameEnd);
}

// After a start tag: the element's content decides how the bytes that follow are read.
void Scanner::EnterContent(const TagName& name, std::size_t nameEnd) {
    // A browser ignores a line break right after <pre>, <listing> or <textarea>.
    const auto skipLeadingLineBreak = [this] {
        pos_ += At(pos_, "\r\n") ? 2 : (At(pos_, "\n") || At(pos_, "\r")) ? 1 : 0;
    };
    mode_ = inPre_ ? Mode::Pre : Mode::Text;
    switch (TraitsOf(name).content) {
    case Content::Script:
        switch (KindOfScriptType(TypeAttributeOf(text_.substr(nameEnd, pos_ - 1 - nameEnd)))) {
        case ScriptKind::JavaScript:
            script_ = ScriptState{};
            mode_ = Mode::Script;
            break;
        case ScriptKind::Json:
            EnterRawText(name, RawSpace::Hidden);
            break;
        case ScriptKind::Data:
            EnterRawText(name, RawSpace::Shown);
            break;
        }
        break;
    case Content::Style:
        mode_ = Mode::Style;
        break;
    case Content::Preformatted:
        inPre_ = true;
        preReported_ = false;
        skipLeadingLineBreak();
        mode_ = Mode::Pre;
        break;
    case Content::RawText:
        if (name == kTextarea) {
            skipLeadingLineBreak();
        }
        EnterRawText(name, name == kTextarea || name == kXmp ? RawSpace::Shown : RawSpace::Hidden);
        break;
    case Content::Plaintext:
        EnterRawText(TagName{}, RawSpace::Shown); // no end tag ends it
        break;
    case Content::Title:
        EnterRawText(name, RawSpace::Collapsed);
        break;
    case Content::Markup:
        break;
    }
}

void Scanner::EnterRawText(const TagName& end, RawSpace space) {
    rawEnd_ = end;
    rawSpace_ = space;
    rawStart_ = pos_;
    preReported_ = false;
    mode_ = Mode::Raw;
}

// A '<' inside a tag, a value or a style sheet: a comment, which stripping takes with everything
// up to the next "-->", PHP, or a plain byte.
void Scanner::TakeAngleInside() {
    if (At(pos_, "<!--")) {
        SkipComment(pos_, true);
    } else if (OpensPhp(pos_)) {
        EnterPhp();
    } else {
        ++pos_;
    }
}

void Scanner::ScanValue() {
    using DoubleQuoted = ByteSet<'"', '\n', '\r', '\t', '<', '>'>;
    using SingleQuoted = ByteSet<'\'', '\n', '\r', '\t', '<', '>'>;
    while (pos_ < size_ && mode_ == Mode::Value) {
        if (!(quote_ == '"' ? SkipTo<DoubleQuoted>() : SkipTo<SingleQuoted>())) {
            return;
        }
        const char c = data_[pos_];
        if (c == quote_) {
            ++pos_;
            mode_ = Mode::Tag;
        } else if (c == '<') {
            TakeAngleInside();
        } else if (c == '>') {
            pos_ += TakeCloserEndingAt(true) ? 0 : 1;
        } else {
            ValueGap();
        }
    }
}

// Inside a quoted attribute value: words that a line break kept apart.
void Scanner::ValueGap() {
    const std::size_t start = pos_ - SpacesBefore(pos_, valueStart_ + 1);
    const Gap gap = ReadGap(pos_);
    const bool hasSpace = gap.hasSpace || start < pos_;
    pos_ = gap.end;
    if (hasSpace || start == valueStart_ + 1 || gap.end >= size_ || data_[gap.end] == quote_) {
        return;
    }
    Report(FindingKind::WordsRunTogether, gap.firstRemoved, gap.end);
}

} // namespace kolvarin::check
