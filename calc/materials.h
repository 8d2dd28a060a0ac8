#pragma once

#include <array>
#include <string_view>

namespace norvan {

// Which diameter menu a section of this material offers.
enum class DiameterChoice {
  kSteel,         // nominal diameters, taken as the inner diameter
  kPolyethylene,  // the SDR first, then the outer diameter
};

struct Material {
  std::string_view text;  // the material cell's text
  double roughness;       // equivalent absolute roughness n of the inner wall, cm
  DiameterChoice diameters;
};

// The pipe materials, in the order in which clicks on a material cell step through them.
inline constexpr std::array<Material, 3> kMaterials = {{
    {"полиэтилен", 0.0007, DiameterChoice::kPolyethylene},
    {"сталь", 0.01, DiameterChoice::kSteel},
    {"б/у сталь", 0.1, DiameterChoice::kSteel},
}};

// The material whose text this is, compared whole and exactly; null for any other text.
const Material* FindMaterial(std::string_view text);

}  // namespace norvan
