// The filter a vector at a time. Outside comments a byte's fate depends only on itself and the
// next one (LF, TAB, CR, a space before a space), so a whole vector is decided at once and its kept
// bytes packed with a compress-store. The markers "<!--" and "-->" are rare in real pages: a
// vector holding one is packed up to the marker, and the marker itself is taken one at a time,
// a comment by searching straight for the "-->" that ends it. Highway compiles this file once for
// every instruction set; VectorTargets picks the widest one the processor has.

#include "StripBytes.h"

#include "LineBreaks.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifndef KOLVARIN_STRIPBYTES_SCALAR
#define KOLVARIN_STRIPBYTES_SCALAR

namespace kolvarin::strip {

namespace {

// Where the filter stands in one piece of input.
struct Cursor {
    const char* in;
    std::size_t size;
    char* out;
    std::size_t pos;
    std::size_t kept;
    bool inComment;
};

bool At(const Cursor& c, const char* pattern, std::size_t length) {
    return c.size - c.pos >= length && std::memcmp(c.in + c.pos, pattern, length) == 0;
}

// Drops a comment's body through the "-->" that closes it. When the piece ends first, its last two
// bytes stay undecided (they may begin that "-->"), unless the text ends there too.
void SkipComment(Cursor& c, bool atEnd) {
    const std::string_view rest(c.in + c.pos, c.size - c.pos);
    const std::size_t close = rest.find("-->");
    if (close != std::string_view::npos) {
        c.pos += close + 3;
        c.inComment = false;
    } else if (atEnd) {
        c.pos = c.size;
    } else if (rest.size() > 2) {
        c.pos = c.size - 2;
    }
}

// Takes the marker at c.pos, if one starts there. "<!--" cannot also be "-->", and the comment it
// opens can close two bytes later at the earliest ("<!-->"), so searching from c.pos is exact.
bool TakeMarker(Cursor& c, bool atEnd) {
    if (At(c, "<!--", 4)) {
        c.inComment = true;
        SkipComment(c, atEnd);
        return true;
    }
    if (At(c, "-->", 3)) {
        c.pos += 3;
        return true;
    }
    return false;
}

// Row m holds the positions of the bits set in m, in order: the shuffle that packs the bytes of an
// 8-byte group that mask m keeps. Highway's own packing of bytes, where the processor has no
// instruction for it, builds a table like this on the stack at every call.
constexpr auto kPackIndices = [] {
    std::array<std::uint8_t, 256 * 8> rows{};
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned column = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if ((mask >> bit & 1U) != 0) {
                rows[mask * 8 + column++] = static_cast<std::uint8_t>(bit);
            }
        }
    }
    return rows;
}();

// The last bytes of a piece, too few for a vector, one at a time.
void StripTail(Cursor& c, bool atEnd) {
    if (c.inComment) {
        SkipComment(c, atEnd);
    }
    while (!c.inComment && c.pos < c.size && (atEnd || c.size - c.pos >= 4)) {
        const char ch = c.in[c.pos];
        if ((ch == '<' || ch == '-') && TakeMarker(c, atEnd)) {
            continue;
        }
        const bool pairedSpace = ch == ' ' && c.pos + 1 < c.size && c.in[c.pos + 1] == ' ';
        if (!pairedSpace && ch != '\n' && ch != '\t' && ch != '\r') {
            c.out[c.kept++] = ch;
        }
        ++c.pos;
    }
}

} // namespace

} // namespace kolvarin::strip

#endif // KOLVARIN_STRIPBYTES_SCALAR

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/StripBytes.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kolvarin::strip::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Stores the bytes of `v`, loaded from `from`, that `keep` marks, in order, at `to`, and returns
// how many. Without a byte compress instruction, eight bytes at a time, each group read from
// `from` itself and stored whole: in place, a group's store ends before the next group begins.
template <class D, class V, class M>
HWY_INLINE std::size_t PackKept(D d, V v, M keep, const std::uint8_t* from, std::uint8_t* to) {
#if HWY_ARCH_X86 && HWY_TARGET != HWY_AVX3_DL && HWY_TARGET != HWY_EMU128 &&                       \
    HWY_TARGET != HWY_SCALAR
    (void)v;
    const hn::Simd<std::uint8_t, 8, 0> d8;
    std::uint8_t bits[hn::MaxLanes(d) / 8];
    hn::StoreMaskBits(d, keep, bits);
    std::size_t kept = 0;
    for (const std::uint8_t group : bits) {
        const auto shuffle = hn::LoadU(d8, kPackIndices.data() + std::size_t{group} * 8);
        hn::StoreU(hn::TableLookupBytes(hn::LoadU(d8, from), shuffle), d8, to + kept);
        kept += hwy::PopCount(group);
        from += 8;
    }
    return kept;
#else
    // Packing in a register and storing the whole vector beats the compress-to-memory
    // instruction, which some processors run very slowly.
    (void)from;
    hn::StoreU(hn::Compress(v, keep), d, to);
    return hn::CountTrue(d, keep);
#endif
}

// Packs whole vectors from c.pos while three bytes beyond the vector remain to look ahead into,
// until a vector holds a marker: that one is packed up to the marker, and the answer is true.
// The positions live in locals, since a store through `out` could otherwise touch the cursor.
// In place, a store of a whole vector at `kept` never reaches past `pos + N`, already loaded.
bool PackVectors(Cursor& c) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t n = hn::Lanes(d);
    const auto* in = reinterpret_cast<const std::uint8_t*>(c.in);
    auto* out = reinterpret_cast<std::uint8_t*>(c.out);
    const auto space = hn::Set(d, ' ');
    const auto dash = hn::Set(d, '-');
    std::size_t pos = c.pos;
    std::size_t kept = c.kept;
    bool atMarker = false;
    while (pos + n + 3 <= c.size) {
        const std::uint8_t* p = in + pos;
        const auto v0 = hn::LoadU(d, p);
        const auto v1 = hn::LoadU(d, p + 1);
        const auto v2 = hn::LoadU(d, p + 2);
        const auto v3 = hn::LoadU(d, p + 3);
        const auto drop = hn::Or(
            hn::Or(hn::Eq(v0, hn::Set(d, '\n')), hn::Eq(v0, hn::Set(d, '\t'))),
            hn::Or(hn::Eq(v0, hn::Set(d, '\r')), hn::And(hn::Eq(v0, space), hn::Eq(v1, space))));
        const auto open = hn::And(hn::And(hn::Eq(v0, hn::Set(d, '<')), hn::Eq(v1, hn::Set(d, '!'))),
                                  hn::And(hn::Eq(v2, dash), hn::Eq(v3, dash)));
        const auto close =
            hn::And(hn::And(hn::Eq(v0, dash), hn::Eq(v1, dash)), hn::Eq(v2, hn::Set(d, '>')));
        const auto marker = hn::Or(open, close);
        if (hn::AllFalse(d, marker)) {
            kept += PackKept(d, v0, hn::Not(drop), p, out + kept);
            pos += n;
            continue;
        }
        // Only the bytes before the marker are settled; the blended store leaves the rest alone.
        const auto first = static_cast<std::size_t>(hn::FindFirstTrue(d, marker));
        const auto keep = hn::AndNot(drop, hn::FirstN(d, first));
        const std::size_t count = hn::CountTrue(d, keep);
        hn::BlendedStore(hn::Compress(v0, keep), hn::FirstN(d, count), d, out + kept);
        kept += count;
        pos += first;
        atMarker = true;
        break;
    }
    c.pos = pos;
    c.kept = kept;
    return atMarker;
}

void StripVectors(Cursor& c, bool atEnd) {
    if (c.inComment) {
        SkipComment(c, atEnd);
    }
    while (!c.inComment && PackVectors(c)) {
        TakeMarker(c, atEnd);
    }
}

// Counts CRs, LFs and CR LF pairs; the pairs are the breaks the rule leaves as they are.
std::int64_t CountGrowth(const char* text, std::size_t size) {
    const hn::ScalableTag<std::uint8_t> d;
    const std::size_t n = hn::Lanes(d);
    const auto* in = reinterpret_cast<const std::uint8_t*>(text);
    const auto cr = hn::Set(d, '\r');
    const auto lf = hn::Set(d, '\n');
    std::int64_t breaks = 0;
    std::int64_t pairs = 0;
    std::size_t pos = 0;
    for (; pos + n + 1 <= size; pos += n) {
        const auto v0 = hn::LoadU(d, in + pos);
        const auto isCr = hn::Eq(v0, cr);
        breaks += static_cast<std::int64_t>(hn::CountTrue(d, hn::Or(isCr, hn::Eq(v0, lf))));
        pairs += static_cast<std::int64_t>(
            hn::CountTrue(d, hn::And(isCr, hn::Eq(hn::LoadU(d, in + pos + 1), lf))));
    }
    for (; pos < size; ++pos) {
        const bool isCr = text[pos] == '\r';
        breaks += isCr || text[pos] == '\n';
        pairs += isCr && pos + 1 < size && text[pos + 1] == '\n';
    }
    return breaks - 2 * pairs;
}

} // namespace kolvarin::strip::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

#include "VectorTargets.h"

namespace kolvarin {

namespace strip {
KOLVARIN_EXPORT(StripVectors);
KOLVARIN_EXPORT(CountGrowth);
} // namespace strip

StripProgress StripBytes(const char* in, std::size_t size, char* out, StripState& state,
                         Piece piece) {
    const bool atEnd = piece == Piece::Last;
    strip::Cursor c{in, size, out, 0, 0, state.inComment};
    KOLVARIN_DISPATCH(strip::StripVectors)(c, atEnd);
    strip::StripTail(c, atEnd);
    state.inComment = c.inComment;
    return {c.pos, c.kept};
}

std::int64_t LineBreakGrowth(const char* in, std::size_t size) {
    return KOLVARIN_DISPATCH(strip::CountGrowth)(in, size);
}

} // namespace kolvarin

#endif // HWY_ONCE
