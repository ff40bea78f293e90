#include "ReadBuffer.h"

#include <algorithm>

namespace kolvarin::textfile {

namespace {

// Larger than nearly every page, so that a run grows its buffer about never: a growth leaves
// behind the pages written so far and writes as many new ones again.
constexpr std::size_t kFirstRoom = std::size_t{16} << 20;

} // namespace

char* ReadBuffer::Room(std::size_t size) {
    if (size > capacity_) {
        const std::size_t capacity = std::max({size, capacity_ + capacity_ / 2, kFirstRoom});
        data_.reset();
        capacity_ = 0;
        data_ = std::make_unique_for_overwrite<char[]>(capacity);
        capacity_ = capacity;
    }
    return data_.get();
}

void ReadBuffer::Release() noexcept {
    data_.reset();
    capacity_ = 0;
}

} // namespace kolvarin::textfile
