#include "VectorTargets.h"

#include <hwy/highway.h>

namespace kolvarin::vectors {

namespace {

#if HWY_ARCH_X86 && (defined(__GNUC__) || defined(__clang__))

// Each set needs every feature that Highway compiles its variant for, and each includes the one
// before. The compiler's checks count a feature only where the operating system saves its
// registers.
std::int64_t ProcessorTargets() {
    __builtin_cpu_init();
    const bool ssse3 = __builtin_cpu_supports("sse2") && __builtin_cpu_supports("ssse3");
    const bool sse4 = ssse3 && __builtin_cpu_supports("sse4.1") &&
                      __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
                      __builtin_cpu_supports("aes");
    const bool avx2 = sse4 && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
                      __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                      __builtin_cpu_supports("fma") && __builtin_cpu_supports("f16c");
    const bool avx3 = avx2 && __builtin_cpu_supports("avx512f") &&
                      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512dq") &&
                      __builtin_cpu_supports("avx512bw");
    const bool avx3dl =
        avx3 && __builtin_cpu_supports("avx512vnni") && __builtin_cpu_supports("vpclmulqdq") &&
        __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("vaes") && __builtin_cpu_supports("avx512vpopcntdq") &&
        __builtin_cpu_supports("avx512bitalg");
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
