#pragma once

// Which comments do something, for every reader of a page: --check reports the removal of a
// server-side include where it would let other comments go, and --keep-meaning keeps both kinds
// that something reads.

#include "engine/AsciiBytes.h"

#include <initializer_list>
#include <string_view>

namespace kolvarin::check {

enum class CommentKind {
    ServerSide,  // "<!--#": the server replaces it with a file's content or a value
    Conditional, // Internet Explorer's conditional comments: old versions read what they hold;
                 // to every current browser they are plain comments, so their removal changes
                 // nothing that --check reports, but --keep-meaning keeps them as they are
    Dropped,     // any other comment
    Undecided,   // too few bytes yet to tell
};

// Given the bytes after "<!--", as many as are known.
constexpr CommentKind KindOfComment(std::string_view after) {
    if (after.empty()) {
        return CommentKind::Undecided;
    }
    if (after.front() == '#') {
        return CommentKind::ServerSide;
    }
    bool undecided = false;
    for (const std::string_view start : {"[if", "[endif", "<![endif"}) {
        const std::size_t n = after.size() < start.size() ? after.size() : start.size();
        if (EqualsNoCase(after.substr(0, n), start.substr(0, n))) {
            if (n == start.size()) {
                return CommentKind::Conditional;
            }
            undecided = true;
        }
    }
    return undecided ? CommentKind::Undecided : CommentKind::Dropped;
}

} // namespace kolvarin::check
