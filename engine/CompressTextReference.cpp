#include "CompressTextReference.h"

#include <cstring>

namespace kolvarin {

namespace {

bool MatchesAt(const char* data, std::size_t size, std::size_t pos, const char* pattern,
               std::size_t length) {
    return size - pos >= length && std::memcmp(data + pos, pattern, length) == 0;
}

} // namespace

Text CompressTextReference(Text text) {
    char* const data = text.data();
    const std::size_t size = text.size();
    bool inComment = false;
    std::size_t kept = 0;

    // Every test reads the input at or after `pos`, and `kept <= pos`, so writing the output over
    // the front of the same buffer never clobbers a byte that is still to be read.
    for (std::size_t pos = 0; pos < size;) {
        if (MatchesAt(data, size, pos, "<!--", 4)) {
            inComment = true;
        }
        if (MatchesAt(data, size, pos, "-->", 3)) {
            inComment = false;
            pos += 3;
            continue;
        }
        const char c = data[pos];
        const bool dropped = inComment || (c == ' ' && pos + 1 < size && data[pos + 1] == ' ') ||
                             c == '\n' || c == '\t' || c == '\r';
        if (!dropped) {
            data[kept++] = c;
        }
        ++pos;
    }
    text.resize(kept);
    return text;
}

} // namespace kolvarin
