#pragma once

#include "Text.h"

#include <cstdint>
#include <string_view>

namespace kolvarin {

// A measure in kilobytes (measure / 1024) in the pattern "0.00": two decimals, rounded half away
// from zero on the exact value, no thousands separators, `decimalSeparator` between the parts.
Text FormatKilobytes(std::int64_t measure, std::string_view decimalSeparator);

// 100 - after * 100 / before, truncated toward zero. `before` is a measure, so at least 1.
std::int32_t CompressionPercent(std::int64_t before, std::int64_t after);

// The four figure cells of a result row, each with its unit.
struct FigureCells {
    Text sizeBefore;
    Text sizeAfter;
    Text spaceFreed;
    Text percent;
};

Text KilobytesCell(std::int64_t measure, std::string_view decimalSeparator);
Text PercentCell(std::int64_t before, std::int64_t after);
FigureCells MakeFigureCells(std::int64_t before, std::int64_t after,
                            std::string_view decimalSeparator);

} // namespace kolvarin
