#include "CompressText.h"

#include "StripBytes.h"

namespace kolvarin {

Text CompressText(Text text) {
    bool inComment = false;
    const StripProgress done = StripBytes(text.data(), text.size(), text.data(), inComment, true);
    text.resize(done.written);
    return text;
}

} // namespace kolvarin
