#pragma once

#include <array>
#include <string>
#include <string_view>

namespace norvan {

// Steel and used-steel sections take a nominal diameter as their inner diameter, written as is.
inline constexpr std::array<std::string_view, 3> kSteelDiameters = {"25", "32", "40"};

// Polyethylene: standard dimension ratios and outer diameters offered.
inline constexpr long double kSdr9 = 9.0L;
inline constexpr long double kSdr11 = 11.0L;
inline constexpr long double kSdr17_6 = 17.6L;  // the extended value nearest to 17.6
inline constexpr std::array<int, 2> kPolyethyleneOuterDiameters = {50, 63};

// Inner diameter text of a polyethylene pipe: outer - (outer / sdr) * 2 in extended precision,
// written with two decimals ("49,00" for SDR 9, outer 63).
std::string PolyethyleneInnerDiameter(int outerDiameter, long double sdrRatio);

}  // namespace norvan
