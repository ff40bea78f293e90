/*
 * Strips a whole text in one call, writing over its own buffer, then cuts it to length.
 */
#include "CompressText.h"

#include "StripBytes.h"

namespace kolvarin {

Text CompressText(Text text) {
    StripState state;
    const StripProgress done =
        StripBytes(text.data(), text.size(), text.data(), state, Piece::Last);
    text.resize(done.written);
    return text;
}

} // namespace kolvarin
