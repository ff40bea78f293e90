#pragma once

#include <string>

namespace kolvarin::bench {

struct Corpus {
    std::string pages;       // every page found, joined; empty when none was found
    std::string description; // where the pages came from, or why there are none
};

// Joins the .html files under `folder` or, when it is empty, under $KOLVARIN_CORPUS or the first
// Debian documentation folder that exists, up to 64 MiB.
Corpus LoadCorpus(const std::string& folder);

} // namespace kolvarin::bench
