#pragma once

#include "check/MeaningStrip.h"
#include "engine/StripBytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolvarin::cli {

// What a run does to a file's bytes: the desktop program's stripping, or --keep-meaning.
enum class Filter { Strip, KeepMeaning };

// One file's bytes through the chosen filter, a piece at a time.
class ContentFilter {
public:
    // Up to this many bytes at a piece's end may be passed again at the front of the next.
    static constexpr std::size_t kCarried = 3;

    // `path` names the file (its suffix chooses how --keep-meaning reads it); empty for
    // standard input, which is read as a page. With `noteMeaning`, the desktop program's
    // stripping also tells whether it changed what a browser shows (a scan of every piece until
    // one has a finding), for a report that says so.
    ContentFilter(Filter filter, std::string_view path, bool noteMeaning = false);

    // Filters data[0, size), in place where it can; `decided` is set to how many bytes are
    // done with, the rest to be passed again. The result stays valid until the next call.
    std::string_view Apply(char* data, std::size_t size, bool last, std::size_t& decided);

    // With the desktop program's stripping and `noteMeaning`: whether it changed what a browser
    // shows or runs in any piece so far, as --check finds it (each piece read on its own).
    bool MeaningChanged() const { return meaningChanged_; }

private:
    StripState strip_;
    bool isStyleSheet_ = false;
    bool noteMeaning_ = false;
    bool meaningChanged_ = false;
    std::optional<check::MeaningStrip> meaning_;
    std::vector<char> out_;
};

} // namespace kolvarin::cli
