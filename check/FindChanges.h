#pragma once

// The entry point of check/: a text in, its findings out. The top of the folder; nothing in
// check/ includes it.

#include "Excerpt.h"
#include "Finding.h"

#include "engine/Text.h"

#include <string_view>
#include <vector>

namespace kolvarin::check {

// Where stripping would change what a browser shows or runs, in the order of the text.
// A heuristic in one pass, not a parser: it follows the stripping filter's own rules for
// comments, spaces and line breaks, and a light reading of tags, scripts, styles and PHP.
std::vector<Finding> FindChanges(std::string_view text, Language language);

// The findings of a text with the excerpt of each, all in one string.
struct Changes {
    std::vector<Finding> findings;
    Text excerpts;

    std::string_view ExcerptOf(const Finding& finding) const {
        return std::string_view(excerpts).substr(finding.excerptStart,
                                                 finding.excerptEnd - finding.excerptStart);
    }
};

// FindChanges with the excerpts, each made as its finding is found: the bytes around it are still
// in the processor's cache then, where after the whole text they would be read from memory again.
Changes FindChangesWithExcerpts(std::string_view text, Language language);

// The same into `changes`, whose storage is reused: a run over many texts then allocates
// about none.
void FindChangesWithExcerpts(std::string_view text, Language language, Changes& changes);
// FindChanges into `changes.findings`, with no excerpts.
void FindChanges(std::string_view text, Language language, Changes& changes);

} // namespace kolvarin::check
