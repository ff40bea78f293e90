#pragma once

// Where server code starts, what hides a "?>" from PHP, and what a removed line break can do to
// PHP code: the same for --check, which reads server code to find what a removed line break
// breaks, and --keep-meaning, which keeps it as it is up to its end.

namespace kolvarin::check {

// After a '<': server code, up to "?>" (PHP, or a processing instruction, kept alike) or "%>"
// (ASP).
constexpr bool OpensServerCode(char afterAngle) { return afterAngle == '?' || afterAngle == '%'; }

// Strings: a "?>" in one does not end the code. A backtick runs a shell command.
constexpr bool OpensPhpString(char c) { return c == '"' || c == '\'' || c == '`'; }

// After a '#': a line comment, unless the '#' opens an attribute ("#[").
constexpr bool HashOpensPhpComment(char next) { return next != '['; }

} // namespace kolvarin::check
