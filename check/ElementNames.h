#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kolvarin::check {

inline constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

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
// Names are compared as two integers: a page has a tag every few dozen bytes.
class TagName {
public:
    constexpr TagName() = default;

    // A name known in advance, given in lower case.
    static constexpr TagName Of(std::string_view lower) {
        TagName name;
        for (std::size_t i = 0; i < lower.size() && i < kMaxLength; ++i) {
            name.Append(lower[i]);
        }
        return name;
    }

    // The `length` bytes at p, in lower case; 16 bytes from p on must be readable. A tag's
    // name comes as two loads instead of a byte at a time.
    static TagName FromBytes(const char* p, std::size_t length) {
        if constexpr (std::endian::native != std::endian::little) {
            TagName name;
            for (std::size_t i = 0; i < length && i < kMaxLength; ++i) {
                name.Append(AsciiLower(p[i]));
            }
            return name;
        }
        TagName name;
        name.length_ = std::min(length, kMaxLength);
        std::memcpy(&name.low_, p, 8);
        std::memcpy(&name.high_, p + 8, 8);
        const auto keep = [](std::size_t bytes) {
            return bytes >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * bytes) - 1;
        };
        name.low_ = LowerEightBytes(name.low_ & keep(name.length_));
        name.high_ = LowerEightBytes(name.high_ & keep(name.length_ < 8 ? 0 : name.length_ - 8));
        std::memcpy(name.bytes_.data(), &name.low_, 8);
        std::memcpy(name.bytes_.data() + 8, &name.high_, 8);
        return name;
    }

    // Reads the name that starts at text[pos]; `end` is set past it.
    static TagName Read(std::string_view text, std::size_t pos, std::size_t& end);

    std::string_view View() const { return {bytes_.data(), length_}; }

    // The name's first and last eight bytes as integers (zero where it has none).
    constexpr std::uint64_t Low() const { return low_; }
    constexpr std::uint64_t High() const { return high_; }

    constexpr bool operator==(const TagName& other) const {
        return low_ == other.low_ && high_ == other.high_;
    }
    constexpr bool operator<(const TagName& other) const {
        return low_ != other.low_ ? low_ < other.low_ : high_ < other.high_;
    }

private:
    static constexpr std::size_t kMaxLength = 16;

    constexpr void Append(char c) {
        const auto shift = 8 * (length_ % 8);
        (length_ < 8 ? low_ : high_) |= std::uint64_t{static_cast<unsigned char>(c)} << shift;
        bytes_[length_++] = c;
    }

    std::array<char, kMaxLength> bytes_{};
    std::size_t length_ = 0;
    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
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
