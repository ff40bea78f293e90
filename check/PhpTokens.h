#pragma once

// What hides a "?>" from PHP, and what a removed line break can do to PHP code: the same for
// --check, which reads PHP to find comments that would swallow code, and --keep-meaning, which
// keeps PHP as it is up to its "?>".

namespace kolvarin::check {

// Strings: a "?>" in one does not end the code. A backtick runs a shell command.
constexpr bool OpensPhpString(char c) { return c == '"' || c == '\'' || c == '`'; }

// After a '#': a line comment, unless the '#' opens an attribute ("#[").
constexpr bool HashOpensPhpComment(char next) { return next != '['; }

} // namespace kolvarin::check
