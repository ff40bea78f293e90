#include "MeaningElements.h"

#include <array>
#include <string_view>

namespace kolvarin::check {

namespace {

struct Entry {
    std::string_view name;
    ElementTraits traits;
};

// Inline elements that make no box of their own, and that style sheets rarely turn into one.
// Links and spans are not among them: menus make them inline blocks, where a space inside no
// longer flows into the space beside.
constexpr ElementTraits kPhrasing{Flow::Transparent, Content::Markup, false, false};
// Elements whose boxes never show: the white space on either side of one collapses into one.
constexpr ElementTraits kHidden{Flow::Transparent, Content::Markup, true, false};
constexpr ElementTraits kHiddenVoid{Flow::Transparent, Content::Markup, true, true};
constexpr ElementTraits kInlineVoid{Flow::Inline, Content::Markup, false, true};
constexpr ElementTraits kBlockVoid{Flow::Boundary, Content::Markup, false, true};
constexpr ElementTraits kRawText{Flow::Inline, Content::RawText, false, false};

constexpr ElementTraits Formatting(ElementTraits traits, std::uint8_t index) {
    traits.formatting = index;
    return traits;
}

constexpr std::array kEntries{
    Entry{"script", {Flow::Transparent, Content::Script, true, false}},
    Entry{"style", {Flow::Transparent, Content::Style, true, false}},
    Entry{"template", kHidden},
    Entry{"noscript", kHidden},
    Entry{"link", kHiddenVoid},
    Entry{"meta", kHiddenVoid},
    Entry{"base", kHiddenVoid},
    Entry{"html", {Flow::Boundary, Content::Markup, true, false}},
    Entry{"head", {Flow::Boundary, Content::Markup, true, false}},
    Entry{"title", {Flow::Boundary, Content::Title, true, false}},
    Entry{"pre", {Flow::Boundary, Content::Preformatted, false, false}},
    Entry{"listing", {Flow::Boundary, Content::Preformatted, false, false}},
    Entry{"plaintext", {Flow::Boundary, Content::Plaintext, false, false}},
    Entry{"xmp", {Flow::Boundary, Content::RawText, false, false}},
    Entry{"textarea", kRawText},
    Entry{"iframe", kRawText},
    Entry{"noembed", kRawText},
    Entry{"noframes", {Flow::Boundary, Content::RawText, false, false}},
    // List items are blocks by default, but navigation bars commonly set them inline, where the
    // white space between two of them shows.
    Entry{"li", {Flow::Inline, Content::Markup, false, false}},
    Entry{"a", Formatting({}, 1)},
    Entry{"nobr", Formatting({}, 8)},
    Entry{"br", kBlockVoid},
    Entry{"hr", kBlockVoid},
    Entry{"area", kBlockVoid},
    Entry{"col", kBlockVoid},
    Entry{"track", kBlockVoid},
    Entry{"img", kInlineVoid},
    Entry{"input", kInlineVoid},
    Entry{"embed", kInlineVoid},
    Entry{"source", kInlineVoid},
    Entry{"wbr", kInlineVoid},
    Entry{"param", kInlineVoid},
    Entry{"b", Formatting(kPhrasing, 2)},
    Entry{"i", Formatting(kPhrasing, 7)},
    Entry{"em", Formatting(kPhrasing, 5)},
    Entry{"strong", Formatting(kPhrasing, 12)},
    Entry{"code", Formatting(kPhrasing, 4)},
    Entry{"tt", Formatting(kPhrasing, 13)},
    Entry{"kbd", kPhrasing},
    Entry{"samp", kPhrasing},
    Entry{"var", kPhrasing},
    Entry{"cite", kPhrasing},
    Entry{"abbr", kPhrasing},
    Entry{"dfn", kPhrasing},
    Entry{"small", Formatting(kPhrasing, 10)},
    Entry{"sub", kPhrasing},
    Entry{"sup", kPhrasing},
    Entry{"u", Formatting(kPhrasing, 14)},
    Entry{"s", Formatting(kPhrasing, 9)},
    Entry{"mark", kPhrasing},
    Entry{"font", Formatting(kPhrasing, 6)},
    Entry{"time", kPhrasing},
    Entry{"big", Formatting(kPhrasing, 3)},
    Entry{"strike", Formatting(kPhrasing, 11)},
    Entry{"bdi", kPhrasing},
    Entry{"bdo", kPhrasing},
    Entry{"data", kPhrasing},
    // As any element not named here, but so common that a look-up should find it at once.
    Entry{"span", {}},
};

constexpr void Insert(std::array<TraitsSlot, kTraitsSlots>& slots, const TagName& name,
                      ElementTraits traits) {
    std::size_t slot = TraitsSlotOf(name);
    while (slots[slot].low != 0) {
        if (slots[slot].low == name.Low() && slots[slot].high == name.High()) {
            return; // the first entry of a name wins
        }
        slot = (slot + 1) % kTraitsSlots;
    }
    slots[slot] = {name.Low(), name.High(), traits};
}

} // namespace

// The block elements without traits of their own are in it too, so that one probe sequence
// answers for every name.
constexpr std::array<TraitsSlot, kTraitsSlots> kTraitsTable = [] {
    std::array<TraitsSlot, kTraitsSlots> slots{};
    for (const Entry& entry : kEntries) {
        Insert(slots, TagName::Of(entry.name), entry.traits);
    }
    for (const std::string_view name : kBlockElementNames) {
        Insert(slots, TagName::Of(name), kBlock);
    }
    return slots;
}();

} // namespace kolvarin::check
