#pragma once

#include <hwy/targets.h>

#include <cstdint>

// Which of Highway's instruction sets the vector code of the engine runs. Highway's own choice
// lives in libhwy, and loading that library costs every process about 5 ms before main: it
// calibrates a benchmark timer in a static initializer. A run of `--check` over a site takes
// 80 ms, so the engine picks its instruction set here, from Highway's headers alone.
namespace kolvarin::vectors {

// Highway's target bits (HWY_AVX2, HWY_SSE4, ...) for the instruction sets this processor and
// its operating system run, always with the portable HWY_EMU128.
std::int64_t SupportedTargets();

// The sets the dispatch picks among, the widest first: SupportedTargets() unless narrowed.
// Its GetIndex() must be read in the file that holds the dispatch table, as Highway's is.
hwy::ChosenTarget& Chosen();

// Narrows the choice to `targets`, or restores SupportedTargets() with 0: for tests that run the
// same input on each instruction set.
void ChooseTargets(std::int64_t targets);

} // namespace kolvarin::vectors

// A table of FUNC's variants in Highway's order, for KOLVARIN_DISPATCH. It is HWY_EXPORT's table
// without its first entry, which would call into libhwy to choose.
#if (HWY_TARGETS & (HWY_TARGETS - 1)) == 0
#define KOLVARIN_EXPORT(FUNC) static_assert(true)
#define KOLVARIN_DISPATCH(FUNC) HWY_STATIC_DISPATCH(FUNC)
#else
#define KOLVARIN_EXPORT(FUNC)                                                                      \
    static decltype(&HWY_STATIC_DISPATCH(FUNC)) const HWY_DISPATCH_TABLE(                          \
        FUNC)[HWY_MAX_DYNAMIC_TARGETS + 2] = {                                                     \
        &HWY_STATIC_DISPATCH(FUNC), HWY_CHOOSE_TARGET_LIST(FUNC), HWY_CHOOSE_FALLBACK(FUNC)}
#define KOLVARIN_DISPATCH(FUNC)                                                                    \
    (*(HWY_DISPATCH_TABLE(FUNC)[::kolvarin::vectors::Chosen().GetIndex()]))
#endif
