#pragma once

#include "engine/Text.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace kolvarin::cli {

// Texts handed from the threads that make them to the one that prints them, and back empty with
// their storage, so that a run over many files writes into the same memory again: a page written
// for the first time costs a fault, dear on a virtual machine. A few are kept, none very large,
// so that what stays allocated is bounded whatever the run; of a large one, only the part that
// was written is memory.
class TextPool {
public:
    // An empty text, with the storage of one given back when there is one.
    Text Take();
    // Keeps the storage of `text` for a later Take, unless enough are kept or it is large.
    void GiveBack(Text&& text);

private:
    static constexpr std::size_t kMostKept = 24;
    static constexpr std::size_t kLargestKept = std::size_t{16} << 20;

    std::mutex mutex_;
    std::vector<Text> kept_;
};

} // namespace kolvarin::cli
