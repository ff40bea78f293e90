#pragma once

#include <cstddef>

namespace kolvarin::textfile {

// Room for the bytes of one file at a time, kept from one file to the next. It is never cleared:
// the first time a page of memory is written costs a fault, dear on a virtual machine, so a run
// over many files writes each page of its buffer once, by reading into it, and never again for
// its own sake. The first request sets aside more address space than it needs; only the pages
// read into become memory.
class ReadBuffer {
public:
    ReadBuffer() = default;
    ~ReadBuffer();
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;

    // At least `size` bytes, whose content is whatever was there. Throws std::bad_alloc.
    char* Room(std::size_t size);
    std::size_t Capacity() const noexcept { return capacity_; }
    // Gives the storage back, as after a file much larger than the rest.
    void Release() noexcept;

private:
    char* mapping_ = nullptr;
    std::size_t mappingLength_ = 0;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

} // namespace kolvarin::textfile
