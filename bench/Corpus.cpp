/*
 * Picks one folder, gathers the .html files below it and joins their bytes into one string in
 * memory. ChooseFolder settles where to look, HtmlFiles lists the pages there, and LoadCorpus
 * reads them one after another until the size limit is met. A missing folder or a lack of pages is
 * not thrown but told in the description, so a caller tests the pages for emptiness first.
 */
#include "Corpus.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace kolvarin::bench {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxSize = std::size_t{64} << 20;

const char* const kDebianFolders[] = {
    "/usr/share/doc/python3-doc/html",
    "/usr/share/doc/python3.11/html",
    "/usr/share/debian-reference",
};

// The first two choices are returned without a look at the disk, so a mistyped folder is not
// replaced by a Debian one but ends as "no .html files under" that name.
std::string ChooseFolder(const std::string& folder) {
    if (!folder.empty()) {
        return folder;
    }
    if (const char* chosen = std::getenv("KOLVARIN_CORPUS"); chosen && *chosen) {
        return chosen;
    }
    for (const char* candidate : kDebianFolders) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// Sorted, so that every run reads the same pages in the same order.
std::vector<fs::path> HtmlFiles(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With an error code instead of exceptions, a folder that cannot be opened gives an empty
    // list, and a failed step ends the walk with the files found so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".html") {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

Corpus LoadCorpus(const std::string& folder) {
    const std::string chosen = ChooseFolder(folder);
    if (chosen.empty()) {
        return {{},
                "NO CORPUS: no folder given and no Debian documentation found; "
                "install python3-doc or set KOLVARIN_CORPUS. Only made-up inputs are measured."};
    }
    Corpus corpus;
    std::size_t files = 0;
    for (const fs::path& file : HtmlFiles(chosen)) {
        std::error_code error;
        const auto size = static_cast<std::size_t>(fs::file_size(file, error));
        std::ifstream in(file, std::ios::binary);
        // On failure file_size returns the largest possible number, so the size must not be used
        // before this test.
        if (error || !in) {
            continue;
        }
        const std::size_t start = corpus.pages.size();
        corpus.pages.resize(start + size);
        in.read(corpus.pages.data() + start, static_cast<std::streamsize>(size));
        // If the file gave fewer bytes than its size promised, the unread tail of zero bytes is
        // cut off here.
        corpus.pages.resize(start + static_cast<std::size_t>(in.gcount()));
        ++files;
        // The last page may be cut in its middle, yet it still counts as a page in the
        // description.
        if (corpus.pages.size() >= kMaxSize) {
            corpus.pages.resize(kMaxSize);
            break;
        }
    }
    if (corpus.pages.empty()) {
        corpus.description = "NO CORPUS: no .html files under " + chosen;
    } else {
        corpus.description = "Corpus: " + std::to_string(files) + " pages, " +
                             std::to_string(corpus.pages.size()) + " bytes, from " + chosen;
    }
    return corpus;
}

} // namespace kolvarin::bench
