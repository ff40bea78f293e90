/*
 * Rewrites the text in one forward pass, looking one byte ahead only at a CR.
 */
#include "LineBreaks.h"

namespace kolvarin {

Text NormalizeLineBreaks(const Text& text) {
    Text out;
    out.reserve(text.size());
    const std::size_t size = text.size();
    for (std::size_t pos = 0; pos < size; ++pos) {
        const char c = text[pos];
        if (c == '\r' && pos + 1 < size && text[pos + 1] == '\n') {
            out += "\r\n";
            // Steps over the pair's LF, which would otherwise be written as a second break.
            ++pos;
        } else if (c == '\r' || c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kolvarin
