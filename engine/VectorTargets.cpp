#include "VectorTargets.h"

#include <hwy/highway.h>

#if HWY_ARCH_X86
#include <cpuid.h>
#endif

namespace kolvarin::vectors {

namespace {

#if HWY_ARCH_X86 && (defined(__GNUC__) || defined(__clang__))

// Whether every bit of `wanted` is set in `reg`.
constexpr bool All(unsigned reg, unsigned wanted) { return (reg & wanted) == wanted; }

// The register state the operating system saves on a switch (XCR0): without it, the wider
// registers of AVX and AVX-512 cannot be used even where the processor has them.
unsigned SavedState() {
    unsigned low = 0;
    unsigned high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return low;
}

// Each set needs every feature that Highway compiles its variant for, and each includes the one
// before. The processor tells through CPUID, as Highway's own check reads it.
std::int64_t ProcessorTargets() {
    unsigned unused = 0;
    unsigned c1 = 0;
    unsigned d1 = 0;
    unsigned b7 = 0;
    unsigned c7 = 0;
    if (__get_cpuid_max(0, nullptr) < 7 || __get_cpuid(1, &unused, &unused, &c1, &d1) == 0) {
        return 0;
    }
    __cpuid_count(7, 0, unused, b7, c7, unused);
    const bool ssse3 = All(d1, bit_SSE2) && All(c1, bit_SSE3 | bit_SSSE3);
    const bool sse4 = ssse3 && All(c1, bit_SSE4_1 | bit_SSE4_2 | bit_PCLMUL | bit_AES);
    const unsigned saved = All(c1, bit_OSXSAVE) ? SavedState() : 0;
    const bool avx2 = sse4 && All(saved, 0x6) && All(c1, bit_AVX | bit_FMA | bit_F16C) &&
                      All(b7, bit_AVX2 | bit_BMI | bit_BMI2);
    const bool avx3 = avx2 && All(saved, 0xE6) &&
                      All(b7, bit_AVX512F | bit_AVX512VL | bit_AVX512DQ | bit_AVX512BW);
    const bool avx3dl =
        avx3 && All(c7, bit_AVX512VNNI | bit_VPCLMULQDQ | bit_AVX512VBMI | bit_AVX512VBMI2 |
                            bit_VAES | bit_AVX512VPOPCNTDQ | bit_AVX512BITALG);
    return (ssse3 ? HWY_SSSE3 : 0) | (sse4 ? HWY_SSE4 : 0) | (avx2 ? HWY_AVX2 : 0) |
           (avx3 ? HWY_AVX3 : 0) | (avx3dl ? HWY_AVX3_DL : 0);
}

#else

// Elsewhere the sets the compiler may use everywhere: on arm64 that is NEON already.
std::int64_t ProcessorTargets() { return HWY_STATIC_TARGET; }

#endif

struct Choice {
    hwy::ChosenTarget chosen;
    Choice() { chosen.Update(SupportedTargets()); }
};

} // namespace

std::int64_t SupportedTargets() {
    static const std::int64_t targets = ProcessorTargets() | HWY_EMU128;
    return targets;
}

hwy::ChosenTarget& Chosen() {
    static Choice choice;
    return choice.chosen;
}

void ChooseTargets(std::int64_t targets) {
    Chosen().Update(targets == 0 ? SupportedTargets() : targets);
}

} // namespace kolvarin::vectors
