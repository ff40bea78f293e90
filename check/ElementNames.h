#pragma once

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kolvarin::check {

// The eight bytes with each ASCII capital in lower case and every other byte as it is, all at
// once: no byte's carry reaches the next, since each sum is made of its low seven bits.
constexpr std::uint64_t LowerEightBytes(std::uint64_t bytes) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    const std::uint64_t low7 = bytes & (0x7F * kOnes);
    const std::uint64_t pastZ = low7 + (0x7F - 'Z') * kOnes;
    const std::uint64_t fromA = low7 + (0x80 - 'A') * kOnes;
    const std::uint64_t capitals = (fromA ^ pastZ) & ~bytes & (0x80 * kOnes);
    return bytes | capitals >> 2;
}

// A tag's name in lower case, cut at 16 bytes (no element that matters here is longer).
// A declaration ("<!DOCTYPE") or processing instruction ("<?xml") keeps its '!' or '?'.
// Names are compared as two integers: a page has a tag every few dozen bytes. The integers hold
// the bytes in the order of the text, so that a name is 16 bytes that fit in two registers; its
// length is where its last byte other than NUL is (no element's name has a NUL).
class TagName {
public:
    constexpr TagName() = default;

    // A name known in advance, given in lower case.
    static constexpr TagName Of(std::string_view lower) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        for (std::size_t i = 0; i < lower.size() && i < kMaxLength; ++i) {
            (i < 8 ? low : high) |= std::uint64_t{static_cast<unsigned char>(lower[i])}
                                    << 8 * (i % 8);
        }
        TagName name;
        name.words_ = {InTextOrder(low), InTextOrder(high)};
        return name;
    }

    // The `length` bytes at p, in lower case; 16 bytes from p on must be readable. A tag's
    // name comes as two loads instead of a byte at a time.
    static TagName FromBytes(const char* p, std::size_t length) {
        TagName name;
        std::memcpy(name.words_.data(), p, 16);
        const std::size_t kept = std::min(length, kMaxLength);
        name.words_[0] = LowerEightBytes(name.words_[0] & FirstBytes(kept));
        name.words_[1] = LowerEightBytes(name.words_[1] & FirstBytes(kept < 8 ? 0 : kept - 8));
        return name;
    }

    // Reads the name that starts at text[pos]; `end` is set past it.
    static TagName Read(std::string_view text, std::size_t pos, std::size_t& end);

    std::string_view View() const {
        const std::uint64_t high = High();
        const auto length = static_cast<std::size_t>(
            high != 0 ? 8 + (71 - std::countl_zero(high)) / 8 : (71 - std::countl_zero(Low())) / 8);
        return {reinterpret_cast<const char*>(words_.data()), length};
    }

    // The name's first and last eight bytes as integers, the first byte lowest (zero where it
    // has none).
    constexpr std::uint64_t Low() const { return InTextOrder(words_[0]); }
    constexpr std::uint64_t High() const { return InTextOrder(words_[1]); }

    constexpr bool operator==(const TagName& other) const {
        return words_[0] == other.words_[0] && words_[1] == other.words_[1];
    }
    constexpr bool operator<(const TagName& other) const {
        return Low() != other.Low() ? Low() < other.Low() : High() < other.High();
    }

private:
    static constexpr std::size_t kMaxLength = 16;

    // Swaps an integer's bytes where the first byte in memory is not its lowest: the same
    // operation turns the lowest-first integer into text order and back.
    static constexpr std::uint64_t InTextOrder(std::uint64_t word) {
        if constexpr (std::endian::native == std::endian::little) {
            return word;
        }
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) {
            swapped = swapped << 8 | (word >> 8 * i & 0xFF);
        }
        return swapped;
    }

    // The mask that keeps the first `count` bytes in memory of a word, up to eight.
    static constexpr std::uint64_t FirstBytes(std::size_t count) {
        return InTextOrder(count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * count) - 1);
    }

    std::array<std::uint64_t, 2> words_{};
};

// Elements whose tags white space never shows next to: block and table elements, line breaks and
// the elements of the head.
inline constexpr std::array<std::string_view, 68> kBlockElementNames{
    "address", "area",    "article", "aside",    "base",     "blockquote", "body",
    "br",      "caption", "center",  "col",      "colgroup", "dd",         "details",
    "dialog",  "dir",     "div",     "dl",       "dt",       "fieldset",   "figcaption",
    "figure",  "footer",  "form",    "frame",    "frameset", "h1",         "h2",
    "h3",      "h4",      "h5",      "h6",       "head",     "header",     "hgroup",
    "hr",      "html",    "legend",  "li",       "link",     "listing",    "main",
    "menu",    "meta",    "nav",     "noframes", "noscript", "ol",         "optgroup",
    "option",  "p",       "pre",     "script",   "section",  "style",      "summary",
    "table",   "tbody",   "td",      "template", "tfoot",    "th",         "thead",
    "title",   "tr",      "track",   "ul",       "xmp"};

// Whether whitespace next to this element's tags never shows: block and table elements, line
// breaks, elements of the head and anything that is not an element (declarations, PHP).
bool IsBlockElement(const TagName& name);

// Whether the bytes at text[pos] are `lower`, matched without regard to ASCII case.
bool AtNoCase(std::string_view text, std::size_t pos, std::string_view lower);

// Whether text[pos] opens a tag: '<', then '/' or nothing, then a letter.
bool OpensTag(std::string_view text, std::size_t pos);

} // namespace kolvarin::check
