#include "calc/pipe_sizes.h"

#include "calc/number.h"

namespace norvan {

std::string PolyethyleneInnerDiameter(int outerDiameter, long double sdrRatio) {
  // The outer diameter less twice the wall thickness D / SDR, in extended precision.
  const long double outer = outerDiameter;
  return FormatFloat(outer - (outer / sdrRatio) * 2);
}

}  // namespace norvan
