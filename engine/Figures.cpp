#include "Figures.h"

#include <cstdlib>

namespace kolvarin {

Text FormatKilobytes(std::int64_t measure, std::string_view decimalSeparator) {
    // Work in whole hundredths on the exact value measure / 1024; splitting off the whole
    // kilobytes first keeps the products far from overflow.
    const std::uint64_t magnitude =
        measure < 0 ? 0 - static_cast<std::uint64_t>(measure) : static_cast<std::uint64_t>(measure);
    const std::uint64_t remainder = magnitude % 1024;
    const std::uint64_t hundredths = magnitude / 1024 * 100 + (remainder * 200 + 1024) / 2048;

    Text out;
    if (measure < 0 && hundredths != 0) {
        out += '-';
    }
    out += std::to_string(hundredths / 100);
    out += decimalSeparator;
    const auto fraction = static_cast<char>(hundredths % 100);
    out += static_cast<char>('0' + fraction / 10);
    out += static_cast<char>('0' + fraction % 10);
    return out;
}

std::int32_t CompressionPercent(std::int64_t before, std::int64_t after) {
    if (after <= before) {
        // The exact integer form of the truncated quotient; no rounding of reals can creep in.
        return static_cast<std::int32_t>((before - after) * 100 / before);
    }
    return static_cast<std::int32_t>(100.0 - (static_cast<double>(after) * 100.0) /
                                                 static_cast<double>(before));
}

Text KilobytesCell(std::int64_t measure, std::string_view decimalSeparator) {
    return FormatKilobytes(measure, decimalSeparator) + " KB";
}

Text PercentCell(std::int64_t before, std::int64_t after) {
    return std::to_string(CompressionPercent(before, after)) + " %";
}

FigureCells MakeFigureCells(std::int64_t before, std::int64_t after,
                            std::string_view decimalSeparator) {
    return {KilobytesCell(before, decimalSeparator), KilobytesCell(after, decimalSeparator),
            KilobytesCell(before - after, decimalSeparator), PercentCell(before, after)};
}

} // namespace kolvarin
