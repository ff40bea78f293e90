#pragma once

// Most tags of a page are already as --keep-meaning writes them. Telling so a byte at a time
// costs more than all else a tag needs; here the bytes of a tag become bit masks, 16 bytes at a
// time, and the rules become a handful of operations on them. What the masks cannot settle at
// once (single quotes, unquoted values, line breaks in a tag, very long tags) is left to the
// byte-by-byte reading, which decides the same way for every tag this one takes.

#include "ByteSet.h"
#include "ElementNames.h"

#include <bit>
#include <cstdint>

namespace kolvarin::check {

// Where a simple tag's name ends and where its '>' is; both nullptr when not sure. A '/' right
// before the '>' ("<br />") is all that may differ: it means nothing on an element that never has
// content, and goes there with the space before it.
struct SimpleTagBytes {
    const char* nameEnd = nullptr;
    const char* closer = nullptr;
};

#ifdef KOLVARIN_CHECK_SSE2
namespace tagscan {

// Bit i stands for byte i of a block of 16.
struct Masks {
    unsigned closer = 0;   // '>'
    unsigned refused = 0;  // '<', '\'', and white space other than a space
    unsigned controls = 0; // white space other than a space
    unsigned space = 0;
    unsigned slash = 0;
    unsigned equals = 0;
    unsigned quote = 0; // '"'
};

inline Masks MasksOf(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto is = [v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
    const auto bits = [](__m128i hits) { return static_cast<unsigned>(_mm_movemask_epi8(hits)); };
    const __m128i controls =
        _mm_or_si128(_mm_or_si128(is('\t'), is('\n')), _mm_or_si128(is('\r'), is('\f')));
    Masks m;
    m.closer = bits(is('>'));
    m.controls = bits(controls);
    m.refused = bits(_mm_or_si128(controls, _mm_or_si128(is('<'), is('\''))));
    m.space = bits(is(' '));
    m.slash = bits(is('/'));
    m.equals = bits(is('='));
    m.quote = bits(is('"'));
    return m;
}

// Each bit the parity of the set bits up to and including it: inside quotes or not.
inline unsigned PrefixParity(unsigned bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    return bits & 0xFFFFU;
}

inline bool EqualsStyle(const char* p) {
    for (int i = 0; i < 5; ++i) {
        if (AsciiLower(p[i]) != "style"[i]) {
            return false;
        }
    }
    return true;
}

} // namespace tagscan
#endif

// For a tag whose name starts at p: sure that its name ends in a space or '>' within 16 bytes,
// and that its rest up to the first '>' has single spaces between attributes, none around '=',
// before the '>' or at its start, only double-quoted values, each after an attribute's name and
// its '=', no '/' outside them but one right before the '>', and no style attribute. The tag must
// end within 256 bytes, and 16 bytes from each block it is in must be readable before `end`.
[[gnu::always_inline]] inline SimpleTagBytes SureSimpleTag(const char* p, const char* end) {
#ifdef KOLVARIN_CHECK_SSE2
    using namespace tagscan;
    if (end - p < 32) {
        return {};
    }
    // The name, in the first block or at the start of the second.
    Masks m = MasksOf(p);
    unsigned nameEnds = m.controls | m.closer | m.space | m.slash;
    const char* block = p;
    if (nameEnds == 0) {
        block += 16;
        m = MasksOf(block);
        nameEnds = (m.controls | m.closer | m.space | m.slash) & 1U;
        if (nameEnds == 0) {
            return {};
        }
    }
    const int at = std::countr_zero(nameEnds);
    if (((m.space | m.closer | m.slash) >> at & 1U) == 0) {
        return {};
    }
    const char* const nameEnd = block + at;
    if ((m.closer >> at & 1U) != 0) {
        return {nameEnd, nameEnd}; // nothing after the name: most end tags
    }
    unsigned rest = 0xFFFFU << at;
    unsigned inQuote = 0; // all ones where a block ended inside a value
    unsigned carryEquals = 0;
    unsigned carrySpace = 0;
    unsigned carryValueEnd = 0;
    for (int i = 0;; ++i) {
        const unsigned closers = m.closer & rest;
        const unsigned closer = closers & (0U - closers);
        rest &= closer - 1; // no closer: all bits of it
        const unsigned quotes = m.quote & rest;
        const unsigned inside = (PrefixParity(quotes) ^ inQuote) & 0xFFFFU;
        const unsigned openers = quotes & inside;
        const unsigned outside = rest & ~inside & ~quotes;
        const unsigned slashes = m.slash & outside;
        const unsigned equals = m.equals & outside;
        const unsigned spaces = m.space & outside;
        const unsigned afterEquals = equals << 1 | carryEquals;
        const unsigned afterSpace = spaces << 1 | carrySpace;
        const unsigned valueEnds = quotes & ~inside;
        const unsigned afterValue = valueEnds << 1 | carryValueEnd;
        if ((m.refused & rest) != 0 || (slashes & ~(closer >> 1)) != 0 ||
            (afterValue & equals) != 0 || (openers & ~afterEquals) != 0 ||
            (afterEquals & (rest | closer) & ~openers) != 0 ||
            (afterSpace & (spaces | equals | closer)) != 0 || (closer & inside) != 0) {
            return {};
        }
        for (unsigned bits = equals; bits != 0; bits &= bits - 1) {
            const char* const equal = block + std::countr_zero(bits);
            if (equal - nameEnd >= 5 && EqualsStyle(equal - 5)) {
                return {};
            }
        }
        if (closer != 0) {
            return {nameEnd, block + std::countr_zero(closer)};
        }
        block += 16;
        if (i == 15 || end - block < 16) {
            return {};
        }
        inQuote = 0U - (inside >> 15);
        carryEquals = equals >> 15;
        carrySpace = spaces >> 15;
        carryValueEnd = valueEnds >> 15;
        rest = 0xFFFFU;
        m = MasksOf(block);
    }
#else
    static_cast<void>(p);
    static_cast<void>(end);
    return {};
#endif
}

} // namespace kolvarin::check
