#pragma once

#include <string>
#include <string_view>

#include "calc/categories.h"

namespace norvan {

// The end-pressure text of a section that has no positive end pressure.
inline constexpr std::string_view kNoPressure = "нет давления";

// The cell texts of one section row that the calculation reads.
struct SectionInputs {
  std::string_view flow;           // column 3, Q in m3/h
  std::string_view length;         // column 4, L in m
  std::string_view material;       // column 5, a pipe material text
  std::string_view diameter;       // column 6, inner diameter Dy in mm
  std::string_view startPressure;  // column 7, MPa (categories 1, 2) or Pa (category 3)
};

// The end pressure of one section as the text written into its column 8: two decimals ("0,59"),
// or kNoPressure, by the low-pressure formula (Pa) or the high- and medium-pressure one (MPa).
// Pure: reads nothing else and writes nothing. Throws ConversionError, DivisionByZeroError,
// OverflowError or InvalidOperationError, always before any result exists.
std::string CalcEndPressure(const SectionInputs& in, PressureFormula formula);

// Wall roughness n in cm of a pipe material text; 0 for a text that names no material.
double Roughness(std::string_view material);

// The hydraulic friction factor of the flow regime, rounded to the double it is stored as, for a
// Reynolds number, a wall roughness n and an inner diameter d, both in cm.
double FrictionFactor(double re, double roughness, double diameterCm);

}  // namespace norvan
