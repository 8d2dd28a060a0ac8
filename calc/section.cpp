#include "calc/section.h"

#include <cmath>

#include "calc/errors.h"
#include "calc/materials.h"
#include "calc/number.h"

namespace norvan {
namespace {

// Constants of the method, held in extended precision; the roughness values and the gas density
// are doubles.
constexpr long double kPressureOffset = 0.1L;                // gauge to absolute MPa and back
constexpr long double kReynoldsFlowFactor = 0.0354L;         // 1 / (9 pi)
constexpr long double kKinematicViscosity = 1.4L;            // x 10^-6 m2/s
constexpr long double kHighMediumDropFactor = 0.000139557L;  // 1.2687e-4 x 1.1
constexpr long double kLowDropFactor = 688.71L;              // 626.1 x 1.1
constexpr double kGasDensity = 0.78;                         // rho0, kg/m3

// Division as the floating-point unit reports it: x/0 is a division by zero, 0/0 invalid.
long double Divide(long double a, long double b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw InvalidOperationError();
    throw DivisionByZeroError();
  }
  return a / b;
}

// x^y as e^(y ln x) in extended precision.
long double Power(long double x, long double y) {
  if (x < 0 || std::isnan(x)) throw InvalidOperationError();
  if (x == 0) throw DivisionByZeroError();  // ln 0
  return std::exp(y * std::log(x));
}

long double SquareRoot(long double x) {
  return x == 0 ? 0.0L : Power(x, 0.5L);
}

// The numerator of the pressure drop, Q^2 * (k * lambda) * rho0 * L, over d^5 = d * (d^2)^2.
long double PressureDropTerm(long double k, double q, double lambda, double length, double d) {
  const long double numerator =
      static_cast<long double>(q) * q * (k * lambda) * kGasDensity * length;
  const long double d2 = static_cast<long double>(d) * d;
  return Divide(numerator, d * (d2 * d2));
}

}  // namespace

double Roughness(std::string_view material) {
  const Material* found = FindMaterial(material);
  return found != nullptr ? found->roughness : 0.0;
}

double FrictionFactor(double re, double roughness, double diameterCm) {
  if (re <= 2000) return StoreDouble(Divide(64, re));               // laminar
  if (re <= 4000) return StoreDouble(0.0025L * Power(re, 0.333L));  // critical
  const long double relativeRoughness = Divide(roughness, diameterCm);
  const long double s = relativeRoughness * re;
  if (s < 23) {  // turbulent, hydraulically smooth wall
    if (re <= 100000) return StoreDouble(Divide(0.3164L, Power(re, 0.25L)));
    const long double t = 1.82L * std::log10(static_cast<long double>(re)) - 1.64L;
    return StoreDouble(Divide(1, t * t));
  }
  // turbulent, rough wall
  return StoreDouble(0.11L * Power(relativeRoughness + Divide(68, re), 0.25L));
}

std::string CalcEndPressure(const SectionInputs& in, PressureFormula formula) {
  // Every value below is stored as a double when formed; the arithmetic forming it runs in
  // extended precision. The order of reading decides which unreadable cell is reported.
  const double d = StoreDouble(StrToFloat(in.diameter) / 10);  // mm to cm
  const double q = StoreDouble(StrToFloat(in.flow));
  const double length = StoreDouble(StrToFloat(in.length));
  const double startAbs = in.startPressure == kNoPressure
                              ? 0.0
                              : StoreDouble(StrToFloat(in.startPressure) + kPressureOffset);
  const double n = Roughness(in.material);

  const double re =
      StoreDouble(Divide(kReynoldsFlowFactor * q, Divide(kKinematicViscosity * d, 1000000)));
  const double lambda = FrictionFactor(re, n, d);

  double end = 0;
  if (formula == PressureFormula::kLow) {
    // Low pressure, Pa: the drop is taken off the start pressure directly.
    const double drop = StoreDouble(PressureDropTerm(kLowDropFactor, q, lambda, length, d));
    end = StoreDouble((static_cast<long double>(startAbs) - drop) - kPressureOffset);
  } else {
    // High and medium pressure, MPa: X = Pstart^2 - Pend^2 in absolute pressures.
    const double x = StoreDouble(PressureDropTerm(kHighMediumDropFactor, q, lambda, length, d));
    const long double startSquared = static_cast<long double>(startAbs) * startAbs;
    if (startSquared < x) return std::string(kNoPressure);
    end = StoreDouble(SquareRoot(startSquared - x) - kPressureOffset);
  }

  // The written text decides: a result that rounds to "0,00" stays a number, "-0,01" and below
  // become the marker. The pattern writes a sign only before a non-zero value, so the text reads
  // as negative exactly when it starts with one.
  std::string text = FormatFloat(end);
  if (text.front() == '-') return std::string(kNoPressure);
  return text;
}

}  // namespace norvan
