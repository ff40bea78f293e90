#pragma once

#include "TextPool.h"

#include <cstddef>
#include <vector>

namespace kolvarin::cli {

// Texts for standard output, written several at once in one call, each given back to its pool
// once written: a run that prints a text per file pays a system call per block, not several per
// file as through stdio's small buffer. Only this writes to standard output while it is used.
class GatheredOutput {
public:
    explicit GatheredOutput(TextPool& pool);
    GatheredOutput(const GatheredOutput&) = delete;
    GatheredOutput& operator=(const GatheredOutput&) = delete;

    // Keeps `text` to be written after the texts kept before it; writes them all once a block's
    // worth is kept. Throws EWriteError as Flush does.
    void Add(PooledText&& text);
    // Writes what is kept and gives it back to the pool. Throws EWriteError when standard output
    // takes no more.
    void Flush();
    bool Empty() const { return kept_.empty(); }

private:
    // 0, or the error number of the write that failed.
    int WriteKept();
    void GiveBackKept();

    TextPool& pool_;
    std::vector<PooledText> kept_;
    std::size_t bytes_ = 0;
};

} // namespace kolvarin::cli
