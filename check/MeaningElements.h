#pragma once

// What --keep-meaning needs to know of an element from its name alone.

#include "ElementNames.h"

#include <cstddef>
#include <cstdint>

namespace kolvarin::check {

// How a run of white space next to a tag shows.
enum class Flow : std::uint8_t {
    Text,        // a character of text (not a tag)
    Boundary,    // never shows: block boundaries, elements that hold no text, declarations
    Transparent, // flows through: inline elements without a box of their own, hidden elements
    Inline,      // shows on each side on its own: images, controls, unknown elements, li
};

// How the content after a start tag is read.
enum class Content : std::uint8_t {
    Markup,
    Script,
    Style,
    RawText,      // textarea, xmp, iframe, noembed, noframes: text up to the end tag
    Plaintext,    // text to the end of the page
    Title,        // text up to the end tag, its white space collapsed by the browser
    Preformatted, // pre, listing: markup whose white space shows as it is
};

struct ElementTraits {
    Flow flow = Flow::Inline;
    Content content = Content::Markup;
    bool inHead = false; // may stand before the body without starting it
    bool isVoid = false; // never has content, so never an end tag
    // a, b, big, code, em, font, i, nobr, s, small, strike, strong, tt, u: 1 to 14, else 0.
    // A browser reopens one of these that was left open when its parent closed, at the next
    // text, even white space: such white space makes elements.
    std::uint8_t formatting = 0;
};

inline constexpr std::size_t kFormattingElements = 14;

// One look-up per tag: a page has one every few dozen bytes.
ElementTraits TraitsOf(const TagName& name);

} // namespace kolvarin::check
