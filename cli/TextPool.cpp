#include "TextPool.h"

#include <algorithm>
#include <utility>

namespace kolvarin::cli {

namespace {

// Whether `a` suits a text of `wanted` bytes better than `b`: one that holds it whole before one
// that does not, the smaller of two that do (the larger stays for a larger text), the larger of
// two that do not.
bool Suits(const PooledText& a, const PooledText& b, std::size_t wanted) {
    const bool aHolds = a.written >= wanted;
    const bool bHolds = b.written >= wanted;
    if (aHolds != bHolds) {
        return aHolds;
    }
    return aHolds ? a.written < b.written : a.written > b.written;
}

} // namespace

PooledText TextPool::Take(std::size_t wanted) {
    PooledText pooled;
    {
        const std::lock_guard lock(mutex_);
        const auto best = std::min_element(
            kept_.begin(), kept_.end(),
            [wanted](const PooledText& a, const PooledText& b) { return Suits(a, b, wanted); });
        if (best != kept_.end()) {
            pooled = std::move(*best);
            kept_.erase(best);
        }
    }
    pooled.text.reserve(kRoom);
    return pooled;
}

void TextPool::GiveBack(PooledText&& pooled) {
    if (pooled.text.capacity() > kLargestKept) {
        return;
    }
    pooled.written = std::max(pooled.written, pooled.text.size());
    pooled.text.clear();
    const std::lock_guard lock(mutex_);
    if (kept_.size() < kMostKept) {
        kept_.push_back(std::move(pooled));
    }
}

} // namespace kolvarin::cli
