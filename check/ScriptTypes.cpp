/*
 * Sorts script elements into code, JSON and plain data in two steps. The start tag's bytes are
 * split into attributes until the first `type` turns up; its value, without white space and in
 * lower case, is then compared with fixed lists. A missing type and an empty one both give an
 * empty view, which counts as JavaScript. The value is a view into the caller's tag, so it lasts
 * no longer than those bytes.
 */
#include "ScriptTypes.h"

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace kolvarin::check {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f'; }

// Longer than any type that runs or is read as JSON.
constexpr std::size_t kLongestType = 40;

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

ScriptKind KindOfScriptType(std::string_view type) {
    std::array<char, kLongestType> lower{};
    std::size_t length = 0;
    for (const char c : type) {
        if (IsSpace(c)) {
            continue;
        }
        // Tested only when a byte is about to be stored: 40 bytes other than white space fit, and
        // the 41st rules out a match.
        if (length == lower.size()) {
            return ScriptKind::Data;
        }
        lower[length++] = AsciiLower(c);
    }
    const std::string_view name(lower.data(), length);
    if (name.empty() ||
        IsOneOf(name,
                {"text/javascript", "application/javascript", "module", "text/ecmascript",
                 "application/ecmascript", "application/x-javascript", "application/x-ecmascript",
                 "text/x-javascript", "text/x-ecmascript", "text/jscript", "text/livescript",
                 "text/javascript1.0", "text/javascript1.1", "text/javascript1.2",
                 "text/javascript1.3", "text/javascript1.4", "text/javascript1.5"})) {
        return ScriptKind::JavaScript;
    }
    return IsOneOf(name,
                   {"application/json", "application/ld+json", "importmap", "speculationrules"})
               ? ScriptKind::Json
               : ScriptKind::Data;
}

// Attributes as a browser's tokenizer splits them: a name runs up to white space, '/', '>' or
// '=' (a '=' as its first byte is part of it); a value is quoted, or runs up to white space or
// '>'.
std::string_view TypeAttributeOf(std::string_view tag) {
    std::size_t pos = 0;
    const auto skip = [&tag, &pos](auto&& stays) {
        while (pos < tag.size() && stays(tag[pos])) {
            ++pos;
        }
    };
    while (pos < tag.size()) {
        skip([](char c) { return IsSpace(c) || c == '/'; });
        if (pos >= tag.size() || tag[pos] == '>') {
            break;
        }
        // The first byte is taken untested, which makes a leading '=' part of the name and moves
        // the round on by at least one byte.
        const std::size_t nameStart = pos++;
        skip([](char c) { return !IsSpace(c) && c != '/' && c != '>' && c != '='; });
        const std::string_view name = tag.substr(nameStart, pos - nameStart);
        skip(IsSpace);
        if (pos >= tag.size() || tag[pos] != '=') {
            // A name without a value: in `async type=module`, pos already stands on the 't' of
            // `type`, where the next round begins.
            continue;
        }
        ++pos;
        skip(IsSpace);
        std::size_t valueStart = pos;
        if (pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'')) {
            const char quote = tag[pos];
            valueStart = ++pos;
            skip([quote](char c) { return c != quote; });
        } else {
            skip([](char c) { return !IsSpace(c) && c != '>'; });
        }
        const std::string_view value = tag.substr(valueStart, pos - valueStart);
        // Steps over the closing quote. An unquoted value stops at white space, '>' or the end,
        // and an unclosed one runs to the end, so neither adds anything.
        pos += pos < tag.size() && (tag[pos] == '"' || tag[pos] == '\'') ? 1 : 0;
        if (EqualsNoCase(name, "type")) {
            return value;
        }
    }
    return {};
}

} // namespace kolvarin::check
