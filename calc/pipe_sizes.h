#pragma once

#include <array>
#include <string>
#include <string_view>

namespace norvan {

// The diameter menus: each item's caption and the value it stands for, in menu order.

// Steel and used steel: a nominal diameter, taken as the inner diameter and written as captioned.
struct SteelDiameterItem {
  std::string_view caption;  // also the diameter cell's text, mm
};
inline constexpr std::array<SteelDiameterItem, 3> kSteelDiameterItems = {{{"25"}, {"32"}, {"40"}}};

// Polyethylene, first menu: the standard dimension ratio.
struct SdrItem {
  std::string_view caption;
  long double ratio;  // 17.6 is the extended value nearest to it
};
inline constexpr std::array<SdrItem, 3> kSdrItems = {{
    {"для трубы SDR 9 ...", 9.0L},
    {"для трубы SDR 11 ...", 11.0L},
    {"для трубы SDR 17,6 ...", 17.6L},
}};

// Polyethylene, second menu: the outer diameter.
struct OuterDiameterItem {
  std::string_view caption;
  int outerDiameter;  // mm
};
inline constexpr std::array<OuterDiameterItem, 2> kOuterDiameterItems = {{{"50", 50}, {"63", 63}}};

// Inner diameter text of a polyethylene pipe: outer - (outer / sdr) * 2 in extended precision,
// written with two decimals ("49,00" for SDR 9, outer 63).
std::string PolyethyleneInnerDiameter(int outerDiameter, long double sdrRatio);

}  // namespace norvan
