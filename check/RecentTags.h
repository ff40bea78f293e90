#pragma once

// A page repeats the same few dozen tags ("</span>", "<span class=\"pre\">", "<li>") over and
// over. Whether a tag can be taken whole, where its name ends and what its element is follow from
// its bytes alone: the tags taken lately are remembered by their bytes, and a tag met again is
// known by one comparison instead of its whole reading. Only tags of up to 32 bytes are kept,
// each in the slot its bytes choose; a newer tag takes the slot of an older one.

#include "ByteSet.h"
#include "ElementNames.h"
#include "MeaningElements.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kolvarin::check {

class RecentTags {
public:
    struct alignas(64) Entry {
        std::array<char, 32> bytes{}; // from '<' to '>', zeros after it; all zeros: no tag
        TagName name;
        ElementTraits traits;
        std::uint8_t nameEnd = 0; // from '<'
        std::uint8_t closer = 0;  // from '<'
    };

    // The tag at p ('<') when it was remembered; 32 bytes from p on must be readable, or nothing
    // is found. `closer` is set to its first '>' (the tag's own when it is found) sooner than the
    // entry is read.
    const Entry* Find(const char* p, const char* end, const char*& closer) const {
#ifdef KOLVARIN_CHECK_SSE2
        if (end - p < 32) {
            return nullptr;
        }
        Bytes bytes;
        if (!Load(p, bytes)) {
            return nullptr;
        }
        closer = p + bytes.length - 1;
        const Entry& entry = entries_[SlotOf(bytes)];
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entry.bytes.data()));
        const __m128i high =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(entry.bytes.data() + 16));
        const __m128i same =
            _mm_and_si128(_mm_cmpeq_epi8(low, bytes.low), _mm_cmpeq_epi8(high, bytes.high));
        return _mm_movemask_epi8(same) == 0xFFFF ? &entry : nullptr;
#else
        static_cast<void>(p);
        static_cast<void>(end);
        static_cast<void>(closer);
        static_cast<void>(entries_);
        return nullptr;
#endif
    }

    // Remembers the tag at p, whose name ends at nameEnd and whose '>' is closer; 32 bytes from
    // p on must be readable, or nothing is kept.
    void Remember(const char* p, const char* end, const char* nameEnd, const char* closer,
                  TagName name, ElementTraits traits) {
#ifdef KOLVARIN_CHECK_SSE2
        Bytes bytes;
        if (end - p < 32 || !Load(p, bytes) || p + bytes.length != closer + 1) {
            return;
        }
        Entry& entry = entries_[SlotOf(bytes)];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(entry.bytes.data()), bytes.low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(entry.bytes.data() + 16), bytes.high);
        entry.name = name;
        entry.traits = traits;
        entry.nameEnd = static_cast<std::uint8_t>(nameEnd - p);
        entry.closer = static_cast<std::uint8_t>(closer - p);
#else
        static_cast<void>(p);
        static_cast<void>(end);
        static_cast<void>(nameEnd);
        static_cast<void>(closer);
        static_cast<void>(name);
        static_cast<void>(traits);
#endif
    }

private:
    static constexpr std::size_t kSlots = 128;

#ifdef KOLVARIN_CHECK_SSE2
    // The bytes from '<' up to the first '>', zeros after it.
    struct Bytes {
        __m128i low;
        __m128i high;
        int length = 0;
    };

    // A tag that can be taken whole ends at its first '>': one inside a value is never taken.
    static bool Load(const char* p, Bytes& bytes) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i closer = _mm_set1_epi8('>');
        const auto closers =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, closer))) |
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, closer))) << 16;
        if (closers == 0) {
            return false;
        }
        bytes.length = std::countr_zero(closers) + 1;
        const char* const keep = kKeep.data() + 32 - bytes.length;
        bytes.low = _mm_and_si128(low, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep)));
        bytes.high =
            _mm_and_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(keep + 16)));
        return true;
    }

    static std::size_t SlotOf(const Bytes& bytes) {
        const __m128i mixed = _mm_xor_si128(bytes.low, _mm_slli_si128(bytes.high, 3));
        const auto first = static_cast<std::uint64_t>(_mm_cvtsi128_si64(mixed));
        const auto second =
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(mixed, mixed)));
        const std::uint64_t hash =
            (first * 0x9E3779B97F4A7C15ULL) ^ (second * 0xC2B2AE3D27D4EB4FULL);
        static_assert(kSlots == 128);
        return static_cast<std::size_t>(hash >> 57);
    }

    // 32 bytes of ones, then 32 of zeros: the 32 from 32 - n on keep the first n bytes.
    static constexpr std::array<char, 64> kKeep = [] {
        std::array<char, 64> keep{};
        for (std::size_t i = 0; i < 32; ++i) {
            keep[i] = static_cast<char>(0xFF);
        }
        return keep;
    }();
#endif

    std::array<Entry, kSlots> entries_{};
};

} // namespace kolvarin::check
