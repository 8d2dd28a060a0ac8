#include "calc/materials.h"

namespace norvan {

const Material* FindMaterial(std::string_view text) {
  for (const Material& material : kMaterials)
    if (material.text == text) return &material;
  return nullptr;
}

}  // namespace norvan
