#pragma once

#include "engine/Text.h"

#include <cstddef>

namespace kolvarin::cli {

// Standard input as bytes, whatever the system would make of line ends.
class StandardInput {
public:
    StandardInput();

    // Reads up to `room` bytes; fewer only with the last block, which sets `atEnd`.
    // Throws EReadError.
    std::size_t Read(char* into, std::size_t room, bool& atEnd);

    // All of it at once, for a reading that needs the whole text. Throws EReadError,
    // ENotTextError when it holds a NUL byte.
    Text ReadAll();
};

} // namespace kolvarin::cli
