#include "ReadBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace kolvarin::textfile {

namespace {

// Larger than nearly every page, so that a run grows its buffer about never: a growth leaves
// behind the pages written so far and writes as many new ones again.
constexpr std::size_t kFirstRoom = std::size_t{16} << 20;

// The size of a large page of memory on x86-64 and arm64 (with 4 KiB pages).
constexpr std::size_t kLargePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t size, std::size_t unit) { return (size + unit - 1) / unit * unit; }

} // namespace

ReadBuffer::~ReadBuffer() { Release(); }

// Mapped, not allocated: the room is aligned to large pages and asks for them, since a fault
// on a large page costs about what one on a small page does, and a read fills hundreds of small
// ones. Where the system gives no large pages, the advice changes nothing.
char* ReadBuffer::Room(std::size_t size) {
    if (size <= capacity_) {
        return data_;
    }
    const std::size_t capacity =
        RoundUp(std::max({size, capacity_ + capacity_ / 2, kFirstRoom}), kLargePage);
    Release();
    const std::size_t length = capacity + kLargePage;
    void* const mapped =
        ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        throw std::bad_alloc();
    }
    mapping_ = static_cast<char*>(mapped);
    mappingLength_ = length;
    const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    data_ = mapping_ + (RoundUp(address, kLargePage) - address);
    capacity_ = capacity;
#ifdef MADV_HUGEPAGE
    ::madvise(data_, capacity_, MADV_HUGEPAGE);
#endif
    return data_;
}

void ReadBuffer::Release() noexcept {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, mappingLength_);
    }
    mapping_ = nullptr;
    mappingLength_ = 0;
    data_ = nullptr;
    capacity_ = 0;
}

} // namespace kolvarin::textfile
