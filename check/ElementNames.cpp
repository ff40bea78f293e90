/*
 * Reads tag names out of page text and decides whether white space beside a tag can show. Read
 * turns the bytes at a position into a TagName, and IsBlockElement looks that name up in a hash
 * table built at compile time. The two text tests stand apart from the table and check bounds
 * themselves.
 */
#include "ElementNames.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kolvarin::check {

namespace {

bool IsNameByte(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_';
}

constexpr auto kBlockElements = [] {
    std::array<TagName, kBlockElementNames.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = TagName::Of(kBlockElementNames[i]);
    }
    return names;
}();

// The block elements in an open-addressed hash table, a slot being a name's two integers (both
// zero: empty). Text next to a tag asks about the tag's name; one or two slots settle most names,
// where a binary search would take seven steps that the processor cannot foresee.
constexpr std::size_t kSlots = 256;
using Slot = std::array<std::uint64_t, 2>;

constexpr std::size_t SlotOf(const TagName& name) {
    // The shift leaves the product's top 8 bits, 0 to 255, so the result indexes kSlots without a
    // modulus; the two must change together.
    return static_cast<std::size_t>(((name.Low() ^ name.High()) * 0x9E3779B97F4A7C15ULL) >> 56);
}

constexpr auto kBlockTable = [] {
    std::array<Slot, kSlots> slots{};
    for (const TagName& name : kBlockElements) {
        std::size_t slot = SlotOf(name);
        while (slots[slot][0] != 0) {
            slot = (slot + 1) % kSlots;
        }
        slots[slot] = {name.Low(), name.High()};
    }
    return slots;
}();

} // namespace

TagName TagName::Read(std::string_view text, std::size_t pos, std::size_t& end) {
    std::array<char, kMaxLength> bytes{};
    std::size_t length = 0;
    end = pos;
    if (end < text.size() && (text[end] == '!' || text[end] == '?')) {
        bytes[length++] = text[end++];
    }
    while (end < text.size() && IsNameByte(text[end])) {
        // A longer name is cut at 16 bytes, but `end` still moves past all of it.
        if (length < kMaxLength) {
            bytes[length++] = text[end];
        }
        ++end;
    }
    return FromBytes(bytes.data(), length);
}

bool IsBlockElement(const TagName& name) {
    const std::string_view view = name.View();
    if (view.empty() || view[0] == '!' || view[0] == '?') {
        return true;
    }
    // Must probe as the table was filled; 68 names in 256 slots guarantee an empty one that ends
    // the loop.
    for (std::size_t slot = SlotOf(name); kBlockTable[slot][0] != 0; slot = (slot + 1) % kSlots) {
        if (kBlockTable[slot][0] == name.Low() && kBlockTable[slot][1] == name.High()) {
            return true;
        }
    }
    return false;
}

bool AtNoCase(std::string_view text, std::size_t pos, std::string_view lower) {
    // Testing pos first keeps the unsigned subtraction from wrapping.
    if (pos > text.size() || text.size() - pos < lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < lower.size(); ++i) {
        // Only the text is lowered, so a capital in `lower` never matches.
        if (AsciiLower(text[pos + i]) != lower[i]) {
            return false;
        }
    }
    return true;
}

bool OpensTag(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '<') {
        return false;
    }
    std::size_t next = pos + 1;
    if (next < text.size() && text[next] == '/') {
        ++next;
    }
    // "</p" passes; "< b", "<!--" and a final "</" do not.
    return next < text.size() && IsAsciiLetter(text[next]);
}

} // namespace kolvarin::check
