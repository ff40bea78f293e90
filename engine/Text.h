#pragma once

#include <string>

namespace kolvarin {

// A file's content, a path or a cell of the result list: bytes, one character per byte.
// Content is never converted between character sets; paths and cells are UTF-8.
using Text = std::string;

} // namespace kolvarin
