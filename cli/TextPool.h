#pragma once

#include "engine/Text.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace kolvarin::cli {

// A text from a TextPool, with how many of its bytes have ever been written: those are memory
// already, and writing them again costs no fault.
struct PooledText {
    Text text;
    std::size_t written = 0;
};

// Texts handed from the threads that make them to the one that prints them, and back empty with
// their storage, so that a run over many files writes into the same memory again: a page written
// for the first time costs a fault, dear on a virtual machine. Each text sets aside room for the
// largest text of nearly any run at once, so that it never grows by a copy into fresh memory;
// only the part of it that was written is memory. A few are kept, so that what stays allocated is
// bounded whatever the run.
class TextPool {
public:
    // An empty text with at least kRoom bytes of room, for about `wanted` bytes: of the storage
    // given back, the one whose written part holds `wanted` most closely, or, where none does,
    // the one written furthest. Throws std::bad_alloc.
    PooledText Take(std::size_t wanted);
    // Keeps the storage of `pooled` for a later Take, unless enough are kept or it is large.
    void GiveBack(PooledText&& pooled);

private:
    static constexpr std::size_t kRoom = std::size_t{16} << 20;
    static constexpr std::size_t kMostKept = 24;
    static constexpr std::size_t kLargestKept = kRoom;

    std::mutex mutex_;
    std::vector<PooledText> kept_;
};

} // namespace kolvarin::cli
