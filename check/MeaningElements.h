#pragma once

// What --keep-meaning needs to know of an element from its name alone.

#include "ElementNames.h"

#include <cstdint>

namespace kolvarin::check {

// How a run of white space next to a tag shows.
enum class Flow : std::uint8_t {
    Text,        // a character of text (not a tag)
    Boundary,    // never shows: block boundaries, elements that hold no text, declarations
    Transparent, // flows through: inline elements without a box of their own, hidden elements
    Inline,      // shows on each side on its own: images, controls, unknown elements, li
};

Flow FlowOf(const TagName& name);

// Elements that may stand before the body without starting it.
bool IsHeadElement(const TagName& name);

// Elements that never have content, so never an end tag.
bool IsVoidElement(const TagName& name);

// textarea, xmp, iframe, noembed, noframes: their content is text up to their end tag.
bool HoldsRawText(const TagName& name);

} // namespace kolvarin::check
