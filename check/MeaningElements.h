#pragma once

// What --keep-meaning needs to know of an element from its name alone.

#include "ElementNames.h"

#include <array>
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

inline constexpr ElementTraits kBlock{Flow::Boundary, Content::Markup, false, false};

// Open addressing: a slot holds a name's two integers and its traits; both integers zero is an
// empty slot.
struct TraitsSlot {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    ElementTraits traits;
};

inline constexpr std::size_t kTraitsSlots = 256;

constexpr std::size_t TraitsSlotOf(const TagName& name) {
    return static_cast<std::size_t>(((name.Low() ^ name.High()) * 0x9E3779B97F4A7C15ULL) >> 56);
}

extern const std::array<TraitsSlot, kTraitsSlots> kTraitsTable;

// One look-up per tag: a page has one every few dozen bytes, and the look-up is inline.
inline ElementTraits TraitsOf(const TagName& name) {
    for (std::size_t slot = TraitsSlotOf(name); kTraitsTable[slot].low != 0;
         slot = (slot + 1) % kTraitsSlots) {
        if (kTraitsTable[slot].low == name.Low() && kTraitsTable[slot].high == name.High()) {
            return kTraitsTable[slot].traits;
        }
    }
    // Declarations, processing instructions and the empty name are no elements.
    const auto first = static_cast<char>(name.Low() & 0xFF);
    return first == 0 || first == '!' || first == '?' ? kBlock : ElementTraits{};
}

} // namespace kolvarin::check
