#pragma once

#include <string>
#include <string_view>

namespace kolvarin::cli {

// How a file name is written where a person or a script reads it. Names are bytes; none is lost.

// Every byte that could break a line or a field, or that is not UTF-8, written C-style: a
// backslash as "\\", tab, line feed and carriage return as "\t", "\n", "\r", any other control
// byte or byte outside valid UTF-8 as "\xHH". Each file stays one line of its TSV row.
std::string Escaped(const std::string& name);

// The same, appended to `out`.
void AppendEscaped(std::string_view name, std::string& out);

// The name as it is where it is valid UTF-8 free of control bytes, and Escaped otherwise.
std::string Readable(const std::string& name);

// `bytes` as a JSON string, quotes included, appended to `out`. Valid UTF-8 is copied; a byte
// outside it is written as the lone surrogate U+DC00 + byte ("\udcff"), as Python's
// surrogateescape reads it, so that no name is lost (os.fsencode gives the bytes back).
void AppendJsonString(std::string_view bytes, std::string& out);

} // namespace kolvarin::cli
