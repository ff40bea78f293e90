#pragma once

// Which comments do something, for every reader of a page: --check reports the removal of these
// where it would let other comments go, and --keep-meaning keeps them.

#include <string_view>

namespace kolvarin::check {

enum class CommentKind {
    Kept,      // a server-side include: the server replaces it with a file's content or a value
    Dropped,   // any other comment, Internet Explorer's conditional ones too: to every current
               // browser they are plain comments
    Undecided, // too few bytes yet to tell
};

// Given the bytes after "<!--", as many as are known.
constexpr CommentKind KindOfComment(std::string_view after) {
    if (after.empty()) {
        return CommentKind::Undecided;
    }
    return after.front() == '#' ? CommentKind::Kept : CommentKind::Dropped;
}

} // namespace kolvarin::check
