#pragma once

#include <cmath>
#include <string>
#include <string_view>

namespace norvan {

// Reads a number written with the decimal comma: blanks around it, an optional sign, digits with
// at most one comma, an optional exponent (E or e, optional sign, digits). A lone "," and "0,"
// read as 0, ",5" as 0.5; the empty text and anything trailing fail with ConversionError.
// The result is the long double (80-bit extended) nearest to the text. Independent of the
// process locale.
long double StrToFloat(std::string_view text);

// Writes a number with the pattern "0.00" (or as many decimals as asked, 0 to 15): the value taken
// to 18 significant digits, then rounded to the decimals, halves away from zero; comma as
// separator (none with 0 decimals), no grouping; a value that rounds to zero is "0,00", never
// "-0,00". Independent of the process locale. Throws InvalidOperationError for a NaN or an
// infinity.
inline constexpr int kMaxFormatDecimals = 15;
std::string FormatFloat(long double value, int decimals = 2);
// The same text appended to `out`.
void AppendFloat(std::string& out, long double value, int decimals = 2);

// Rounds an extended value to the double in which the calculation stores it. Throws
// OverflowError when it lies beyond the double range, InvalidOperationError for a NaN.
[[noreturn]] void ThrowStoreError(long double value);
inline double StoreDouble(long double value) {
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) ThrowStoreError(value);
  return stored;
}

}  // namespace norvan
