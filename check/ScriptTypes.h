#pragma once

// What a script element holds, as its type attribute tells a browser: every reader of a page
// decides it here, so that --check reads as JavaScript exactly what --keep-meaning strips as such.

#include <string_view>

namespace kolvarin::check {

enum class ScriptKind {
    JavaScript, // no type, an empty one, a JavaScript MIME type or "module": run
    Json,       // JSON and the types a browser reads as JSON: white space between tokens is nothing
    Data,       // anything else: a data block that scripts may read, or show, as it is
};

// The value of the script's first type attribute, as written. A browser lower-cases it and
// trims white space; white space inside is left out here too, as no type that runs has any.
ScriptKind KindOfScriptType(std::string_view type);

// The value of the first type attribute of a start tag, `tag` being its bytes after the name up
// to its '>'; empty when it has none (a script without a type is JavaScript).
std::string_view TypeAttributeOf(std::string_view tag);

} // namespace kolvarin::check
