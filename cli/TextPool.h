#pragma once

#include "engine/Text.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace kolvarin::cli {

// Texts handed from the threads that make them to the one that prints them, and back empty with
// their storage, so that a run over many files writes into the same memory again: a page written
// for the first time costs a fault, dear on a virtual machine. Each text sets aside room for the
// largest text of nearly any run at once, so that it never grows by a copy into fresh memory;
// only the part of it that was written is memory. A few are kept, so that what stays allocated is
// bounded whatever the run.
class TextPool {
public:
    // An empty text with at least kRoom bytes of room: the storage of one given back when there
    // is one. Throws std::bad_alloc.
    Text Take();
    // Keeps the storage of `text` for a later Take, unless enough are kept or it is large.
    void GiveBack(Text&& text);

private:
    static constexpr std::size_t kRoom = std::size_t{16} << 20;
    static constexpr std::size_t kMostKept = 24;
    static constexpr std::size_t kLargestKept = kRoom;

    std::mutex mutex_;
    std::vector<Text> kept_;
};

} // namespace kolvarin::cli
