#pragma once

// The one pass behind FindChanges. It jumps from one byte that matters in the current context
// to the next; the contexts are plain text and preformatted text, a tag and its quoted values,
// a script, a style sheet and PHP code. Every "<!--" and "-->" is taken where stripping would
// take it, whatever the context, so that the contexts stay in step with what stripping keeps.

#include "ElementNames.h"
#include "Finding.h"
#include "JsTokens.h"
#include "LinePositions.h"

#include "engine/Text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kolvarin::check {

class Scanner {
public:
    // With `excerpts`, each finding's excerpt is appended to it as the finding is made.
    Scanner(std::string_view text, Language language, Text* excerpts);

    // The findings, each with its line and column unless it comes before one found earlier
    // (those are left at line 0).
    std::vector<Finding> Run();
    // The same into `findings`, whose storage is reused.
    void RunInto(std::vector<Finding>& findings);

private:
    enum class Mode { Text, Pre, Raw, Tag, Value, Script, Style, Php };

    struct ScriptState {
        enum class In { Code, Quote, Template, Regex, RegexClass, LineComment, BlockComment };
        In in = In::Code;
        char quote = '"';
        std::size_t wordStart = std::string_view::npos;
        std::size_t commentStart = 0;
        JsTokens tokens;
    };

    // PHP, or ASP (VBScript) when `closer` is '%'.
    struct PhpState {
        enum class In { Code, Quote, LineComment, BlockComment };
        In in = In::Code;
        char quote = '"';
        char closer = '?';
        std::size_t commentStart = 0;
        std::size_t codeStart = 0;
    };

    struct Gap {
        std::size_t end = 0;
        std::size_t firstRemoved = std::string_view::npos; // the first LF, CR or TAB
        bool hasSpace = false;
        bool hasLineBreak = false;
    };
    // A gap that stripping closes up: the bytes it leaves side by side.
    struct Join {
        Gap gap;
        char left = 0;
        char right = 0;
    };

    // Shared by every context.
    // Moves pos_ to the next byte of the set; false at the end of the text.
    template <typename Stops> bool SkipTo() {
        pos_ = static_cast<std::size_t>(Stops::Find(data_ + pos_, data_ + size_) - data_);
        return pos_ < size_;
    }
    template <std::size_t N> bool At(std::size_t pos, const char (&pattern)[N]) const {
        if (pos > size_ || size_ - pos < N - 1) {
            return false;
        }
        for (std::size_t i = 0; i + 1 < N; ++i) {
            if (data_[pos + i] != pattern[i]) {
                return false;
            }
        }
        return true;
    }
    void Add(Finding finding);
    void Report(FindingKind kind, std::size_t offset, std::size_t spotEnd);
    void ReportAt(FindingKind kind, std::size_t offset, std::size_t spot, std::size_t spotEnd);
    Gap ReadGap(std::size_t pos) const;
    std::size_t SpacesBefore(std::size_t pos, std::size_t floor) const;
    bool OpensPhp(std::size_t pos) const;
    void EnterPhp();
    void SkipComment(std::size_t open, bool report);
    void TakeCloser(bool report);
    bool TakeCloserEndingAt(bool report);
    // Here rather than with the rest: a page has a tag every few dozen bytes, and the call would
    // cost more than the body.
    void EnterTag(std::size_t nameStart, bool isEnd) {
        // The name is read only where it matters; no byte of a name stops a scan of the tag.
        tagName_ = nameStart;
        tagIsEnd_ = isEnd;
        pos_ = nameStart + 1;
        mode_ = Mode::Tag;
    }
    void LineCommentEnd(std::size_t commentStart, bool (Scanner::*harmless)(std::size_t) const);
    bool CommentLiteralInString(std::size_t open, char quote) const;
    void StringGap(char quote);

    // MarkupScan.cpp
    void ScanText();
    template <typename Stops> void TakeTags();
    void KeepLastTag(const char* name, const char* closer, bool isEnd);
    bool TakeAngle();
    bool CommentDoesSomething(std::size_t open) const;
    // Moves past the gap at pos_; the join when stripping leaves no space there (no space just
    // before or in it) between two bytes (not at either end of the text).
    std::optional<Join> TakeJoiningGap();
    void TextGap();
    bool RendersBeside(std::size_t leftEnd, std::size_t right) const;
    void ScanPreformatted();
    void TakeRawTextAngle();
    void PreformattedIssue(std::size_t spot, std::size_t spotEnd);
    bool TakeSimpleTag();
    bool FinishSimpleTag(const char* end, const char* nextStop);
    void ScanTag();
    void TagGap();
    void TakeAngleInside();
    void FinishTag(std::size_t closer);
    void FinishNamedTag();
    void EnterContent(const TagName& name, std::size_t nameEnd);
    enum class RawSpace : std::uint8_t;
    void EnterRawText(const TagName& end, RawSpace space);
    void RawTextGap();
    void ScanValue();
    void ValueGap();

    // ScriptScan.cpp
    void ScanScript();
    bool ScriptAngle();
    void ScriptCode(char c);
    void ScriptInString(char c);
    void ScriptInComment(char c);
    void FinishWord();
    void EndLiteral(bool cutShort);
    void ScriptGap();
    bool ScriptCommentHarmless(std::size_t next) const;

    // StyleScan.cpp
    void ScanStyle();
    void StyleGap();
    void SkipStyleString(char quote);

    // PhpScan.cpp
    void ScanPhp();
    void PhpCode(char c);
    void AspCode(char c);
    void AspGap();
    bool AtCloser(std::size_t pos) const { return At(pos + 1, ">") && data_[pos] == php_.closer; }
    void ExitPhp();
    void PhpInString(char c);
    void PhpInComment(char c);
    void PhpGap();
    bool PhpCommentHarmless(std::size_t next) const;

    std::string_view text_;
    const char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    Mode mode_;
    std::vector<Finding> findings_;
    LineCursor lines_;
    Text* excerpts_;

    std::size_t tagName_ = 0; // where the name of the tag being read starts
    bool tagIsEnd_ = false;
    bool atTextStop_ = false; // pos_ is the byte that the scan of text stops at next
    std::size_t lastTagEnd_ = std::string_view::npos; // the '>' of the last tag of the text
    std::size_t lastTagName_ = 0;
    bool inPre_ = false;
    bool preReported_ = false;
    TagName rawEnd_; // the element whose end tag ends raw text; none for plaintext
    // Raw text's white space: as it is, shown (textarea, xmp, a script's data block), or never
    // shown (iframe, noframes, JSON), or collapsed by the browser itself (title).
    enum class RawSpace : std::uint8_t { Shown, Hidden, Collapsed };
    RawSpace rawSpace_ = RawSpace::Shown;
    std::size_t rawStart_ = 0;
    char quote_ = '"';
    std::size_t valueStart_ = 0;

    ScriptState script_;
    PhpState php_;
    Mode phpReturn_ = Mode::Text;
};

} // namespace kolvarin::check
