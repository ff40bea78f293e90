#pragma once

#include "engine/AsciiBytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kolvarin::check {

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

// Whether whitespace next to this element's tags never shows: block and table elements, line
// breaks, elements of the head and anything that is not an element (declarations, PHP).
bool IsBlockElement(const TagName& name);

// Whether the bytes at text[pos] are `lower`, matched without regard to ASCII case.
bool AtNoCase(std::string_view text, std::size_t pos, std::string_view lower);

// Whether text[pos] opens a tag: '<', then '/' or nothing, then a letter.
bool OpensTag(std::string_view text, std::size_t pos);

} // namespace kolvarin::check
