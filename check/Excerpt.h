#pragma once

#include "Finding.h"

#include "engine/Text.h"

#include <cstddef>
#include <string_view>

namespace kolvarin::check {

// "BEFORE → AFTER": the bytes around text[spot, spotEnd) as they are and as stripping leaves
// them. The window reaches a few bytes either side, never past the line break before the spot
// or the first one after spotEnd, and never cuts a UTF-8 sequence.
// Appended to `out`, which a caller may reuse for every finding.
void AppendExcerpt(std::string_view text, std::size_t spot, std::size_t spotEnd, Text& out);

// What stripping leaves of `window`, a few bytes that start outside any comment, written at `out`
// (room for window.size() bytes): the same bytes as the whole-text filter leaves. Returns the end
// of what it wrote.
char* WriteStrippedWindow(std::string_view window, char* out);
// The same, reading bytes up to `readableEnd` (at or past the window's end) to look at more of
// them together; `out` has room for 16 bytes more than the window.
char* WriteStrippedWindow(std::string_view window, const char* readableEnd, char* out);

// For a "<!--" that never closes: the start of the comment and how much goes with it.
void AppendUnclosedCommentExcerpt(std::string_view text, std::size_t open, Text& out);

// "BEFORE → AFTER" of a finding: the bytes around it as they are and as stripping leaves them.
// Made only when it is shown; `text` is the text the finding was found in.
Text ExcerptOf(std::string_view text, const Finding& finding);

// The same, appended to `out`: a caller that reuses one string for every finding allocates none.
void AppendExcerptOf(std::string_view text, const Finding& finding, Text& out);

} // namespace kolvarin::check
