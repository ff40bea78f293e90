/*
 * Reads standard input through the C stream, a block at a time or gathered into one text.
 */
#include "StandardInput.h"

#include "errors/Exceptions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace kolvarin::cli {

StandardInput::StandardInput() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
}

std::size_t StandardInput::Read(char* into, std::size_t room, bool& atEnd) {
    const std::size_t got = std::fread(into, 1, room, stdin);
    if (std::ferror(stdin)) {
        throw EReadError({}, CauseOf(errno));
    }
    // A short count means the end here, as an error has already thrown. Input that exactly fills a
    // block takes one more read, which returns 0.
    atEnd = got < room;
    return got;
}

Text StandardInput::ReadAll() {
    Text text;
    char block[1 << 16];
    for (bool atEnd = false; !atEnd;) {
        text.append(block, Read(block, sizeof block, atEnd));
    }
    if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw ENotTextError({});
    }
    return text;
}

} // namespace kolvarin::cli
