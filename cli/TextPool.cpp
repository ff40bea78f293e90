#include "TextPool.h"

#include <utility>

namespace kolvarin::cli {

Text TextPool::Take() {
    Text text;
    {
        const std::lock_guard lock(mutex_);
        if (!kept_.empty()) {
            text = std::move(kept_.back());
            kept_.pop_back();
        }
    }
    text.reserve(kRoom);
    return text;
}

void TextPool::GiveBack(Text&& text) {
    if (text.capacity() > kLargestKept) {
        return;
    }
    text.clear();
    const std::lock_guard lock(mutex_);
    if (kept_.size() < kMostKept) {
        kept_.push_back(std::move(text));
    }
}

} // namespace kolvarin::cli
