#pragma once

// The scanner spends its time looking for the next of a handful of bytes that matter in the
// current context; everything between them is skipped sixteen bytes at a time where SSE2 exists.
// KOLVARIN_CHECK_SCALAR (a CMake option) builds the plain loops instead, so that the tests can
// run the path that processors without SSE2 take.

#include <bit>
#include <cstddef>
#include <cstring>

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(KOLVARIN_CHECK_SCALAR)
#include <emmintrin.h>
#define KOLVARIN_CHECK_SSE2 1
#endif

namespace kolvarin::check {

template <char... Bytes> class ByteSet {
public:
    static constexpr bool Has(char c) { return ((c == Bytes) || ...); }

    // The first byte of [p, end) in the set, or end.
    static const char* Find(const char* p, const char* end) {
#ifdef KOLVARIN_CHECK_SSE2
        while (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i hits = _mm_setzero_si128();
            ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(Bytes)))), ...);
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
            if (mask != 0) {
                return p + std::countr_zero(mask);
            }
            p += 16;
        }
#endif
        while (p < end && !Has(*p)) {
            ++p;
        }
        return p;
    }
};

// Whether the number of '"' in [p, end) and the number of '\'' are both even; where SSE2 is
// missing, SimpleTagEnd counts them after it.
inline bool QuotesPairUp(const char* p, const char* end) {
    unsigned doubleQuotes = 0;
    unsigned singleQuotes = 0;
    for (; p < end; ++p) {
        doubleQuotes ^= *p == '"' ? 1U : 0U;
        singleQuotes ^= *p == '\'' ? 1U : 0U;
    }
    return doubleQuotes == 0 && singleQuotes == 0;
}

// The '>' that ends a tag whose rest starts at p, when nothing before it is a line break, tab or
// '<' and the quotes before it pair up; otherwise nullptr. Bytes up to `limit` may be read.
// `nextStop` is set to the first '<', '>', LF, CR or TAB after the '>' when the bytes read show
// it, and to nullptr otherwise: text after a tag is scanned for just these bytes.
inline const char* SimpleTagEnd(const char* p, const char* limit, const char*& nextStop) {
    nextStop = nullptr;
#ifdef KOLVARIN_CHECK_SSE2
    unsigned odd = 0; // bit i: the parity of '"' seen in lane i; bit 16 + i: of '\''
    for (; limit - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i closers = _mm_cmpeq_epi8(v, _mm_set1_epi8('>'));
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(closers, _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
                         _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')),
                                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\t'))));
        unsigned quotes =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')))) |
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\'')))) << 16;
        const auto endMask = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (endMask == 0) {
            odd ^= quotes;
            continue;
        }
        // The first end as a bit, tested against the mask of '>' rather than by reading the byte:
        // the next tag's search waits for this one's end, and a load would add to that wait.
        const unsigned first = endMask & (0U - endMask);
        const unsigned before = first - 1;
        odd ^= quotes & (before | before << 16);
        odd ^= odd >> 8;
        odd ^= odd >> 4;
        odd ^= odd >> 2;
        odd ^= odd >> 1;
        const auto closerMask = static_cast<unsigned>(_mm_movemask_epi8(closers));
        const bool simple = (closerMask & first) != 0 && (odd & 0x10001U) == 0;
        const unsigned after = endMask & ~first;
        nextStop = after != 0 ? p + std::countr_zero(after) : nullptr;
        return simple ? p + std::countr_zero(endMask) : nullptr;
    }
    return nullptr; // near the end of the text: the careful reading takes it
#else
    const char* end = ByteSet<'>', '\n', '\r', '\t', '<'>::Find(p, limit);
    return end != limit && *end == '>' && QuotesPairUp(p, end) ? end : nullptr;
#endif
}

// The last `c` in [begin, end), or nullptr.
inline const char* FindLastByte(const char* begin, const char* end, char c) {
#ifdef KOLVARIN_CHECK_SSE2
    const __m128i wanted = _mm_set1_epi8(c);
    for (; end - begin >= 16; end -= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
        if (mask != 0) {
            return end - 16 + (31 - std::countl_zero(mask));
        }
    }
#endif
    while (end > begin) {
        if (*--end == c) {
            return end;
        }
    }
    return nullptr;
}

#ifdef KOLVARIN_CHECK_SSE2
namespace detail {

// Adds 1 to each byte lane of `lanes` where `v` holds a LF (a match is -1), and notes any CR.
inline void CountLane(__m128i v, __m128i& lanes, __m128i& crs) {
    lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    crs = _mm_or_si128(crs, _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')));
}

inline std::size_t SumOfLanes(__m128i lanes) {
    const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
}

} // namespace detail
#endif

// How many LF bytes [p, end) holds; `sawCr` is set when it holds a CR as well.
inline std::size_t CountLineFeeds(const char* p, const char* end, bool& sawCr) {
    std::size_t count = 0;
    sawCr = false;
#ifdef KOLVARIN_CHECK_SSE2
    // Sixty-four bytes a step, into two sets of byte lanes, each summed before any of its lanes
    // can pass 255: the stretches between findings are a few hundred bytes, and a step of
    // sixteen spent more on the loop than on the bytes.
    const auto load = [](const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    __m128i crs = _mm_setzero_si128();
    while (end - p >= 64) {
        __m128i lanes0 = _mm_setzero_si128();
        __m128i lanes1 = _mm_setzero_si128();
        for (int step = 0; step < 127 && end - p >= 64; ++step, p += 64) {
            detail::CountLane(load(p), lanes0, crs);
            detail::CountLane(load(p + 16), lanes1, crs);
            detail::CountLane(load(p + 32), lanes0, crs);
            detail::CountLane(load(p + 48), lanes1, crs);
        }
        count += detail::SumOfLanes(lanes0) + detail::SumOfLanes(lanes1);
    }
    __m128i lanes = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        detail::CountLane(load(p), lanes, crs);
    }
    count += detail::SumOfLanes(lanes);
    sawCr = _mm_movemask_epi8(crs) != 0;
#endif
    for (; p < end; ++p) {
        count += *p == '\n' ? 1 : 0;
        sawCr = sawCr || *p == '\r';
    }
    return count;
}

} // namespace kolvarin::check
