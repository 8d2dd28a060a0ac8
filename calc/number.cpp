#include "calc/number.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "calc/errors.h"
#include "calc/text_rules.h"

namespace norvan {
namespace {

std::string_view TakeDigits(std::string_view s, size_t& pos) {
  const size_t start = pos;
  while (pos < s.size() && IsDigit(s[pos])) ++pos;
  return s.substr(start, pos - start);
}

// The C locale, so that reading never follows the process locale (a toolkit may switch it to one
// with a decimal comma).
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Powers of ten up to 10^27, all exact in the 64-bit significand (5^27 < 2^64).
constexpr int kExactPowersOfTen = 28;
constexpr std::array<long double, kExactPowersOfTen> MakePowersOfTen() {
  std::array<long double, kExactPowersOfTen> powers{};
  long double power = 1;
  for (long double& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<long double, kExactPowersOfTen> kPowersOfTen = MakePowersOfTen();

// Most cell texts have at most 19 significant digits and no exponent: then the digits form an
// integer exact in the 64-bit significand, and one division by an exact power of ten rounds the
// quotient correctly, as the general reading would.
std::optional<long double> ReadPlainDecimal(std::string_view whole, std::string_view fraction) {
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() + fraction.size() > 19 || fraction.size() >= kExactPowersOfTen) {
    return std::nullopt;
  }
  std::uint64_t digits = 0;
  for (char c : whole) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  for (char c : fraction) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  return static_cast<long double>(digits) / kPowersOfTen[fraction.size()];
}

// The text of a value to 18 significant digits, d.ddddddddddddddddde±x. A double's text comes
// from the exact conversion for doubles (the faster one), which gives the same digits as the
// extended one.
std::string_view EighteenDigits(long double value, char* buffer, std::size_t size) {
  const double asDouble = static_cast<double>(value);
  const auto result =
      static_cast<long double>(asDouble) == value
          ? std::to_chars(buffer, buffer + size, asDouble, std::chars_format::scientific, 17)
          : std::to_chars(buffer, buffer + size, value, std::chars_format::scientific, 17);
  return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// The value in units of the last decimal, rounded half away from zero, when one rounding of
// extended precision decides it: the value times 10^decimals is no further from the exact product
// than 2^-64 of it, and the 18 significant digits move it by at most 5e-18 of it, so wherever it
// lies clearly off a half unit both roundings give the same whole number. Halves, near-halves and
// large values take the digit-by-digit way.
std::optional<std::uint64_t> NearUnits(long double magnitude, int decimals) {
  const long double product = magnitude * kPowersOfTen[decimals];
  constexpr long double kLargest = 0x1p48L;
  if (!(product < kLargest)) return std::nullopt;
  // Adding 2^63 leaves the nearest whole number in the low bits of the 64-bit significand, with
  // no change of the rounding mode that a conversion to an integer would need.
  static_assert(std::numeric_limits<long double>::digits == 64, "the x87 extended format");
  constexpr long double kShift = 0x1p63L;
  const long double shifted = product + kShift;
  const long double difference = product - (shifted - kShift);  // exact, at most 1/2
  const long double margin = product * 0x1p-50L + 0x1p-60L;
  if (std::fabs(std::fabs(difference) - 0.5L) <= margin) return std::nullopt;
  std::uint64_t significand = 0;
  std::memcpy(&significand, &shifted, sizeof significand);
  return significand - (std::uint64_t{1} << 63);
}

// Appends the text of a whole number of units of the last decimal, given by its digits without
// leading zeros (none for zero, which has no sign).
void AppendUnits(std::string& text, bool negative, std::string_view units, int decimals) {
  const std::size_t places = static_cast<std::size_t>(decimals);
  if (negative && !units.empty()) text += '-';
  if (units.size() > places) {
    text += units.substr(0, units.size() - places);
  } else {
    text += '0';
  }
  if (places == 0) return;
  text += ',';
  if (units.size() < places) text.append(places - units.size(), '0');
  text += units.size() > places ? units.substr(units.size() - places) : units;
}

}  // namespace

long double StrToFloat(std::string_view text) {
  const std::string_view s = TrimBlanks(text);
  size_t pos = 0;
  bool negative = false;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  const std::string_view whole = TakeDigits(s, pos);
  bool comma = false;
  std::string_view fraction;
  if (pos < s.size() && s[pos] == ',') {
    comma = true;
    ++pos;
    fraction = TakeDigits(s, pos);
  }
  // At least one digit or the comma after the sign: "," and "0," read as 0.
  if (whole.empty() && !comma) throw ConversionError(text);
  std::string_view exponentSign;
  std::string_view exponent;
  const bool scientific = pos < s.size() && (s[pos] == 'e' || s[pos] == 'E');
  if (scientific) {
    ++pos;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) exponentSign = s.substr(pos++, 1);
    exponent = TakeDigits(s, pos);
    if (exponent.empty()) throw ConversionError(text);
  }
  if (pos != s.size()) throw ConversionError(text);
  if (!scientific) {
    if (const auto plain = ReadPlainDecimal(whole, fraction)) return negative ? -*plain : *plain;
  }

  // glibc's strtold rounds correctly to the 64-bit significand.
  std::string normalized = negative ? "-" : "";
  normalized += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) {
    normalized += '.';
    normalized += fraction;
  }
  if (scientific) {
    normalized += 'e';
    normalized += exponentSign;
    normalized += exponent;
  }
  errno = 0;
  const long double value = strtold_l(normalized.c_str(), nullptr, CLocale());
  if (errno == ERANGE && std::isinf(value)) throw ConversionError(text);
  return value;
}

std::string FormatFloat(long double value, int decimals) {
  std::string text;
  AppendFloat(text, value, decimals);
  return text;
}

void AppendFloat(std::string& out, long double value, int decimals) {
  if (!std::isfinite(value)) throw InvalidOperationError();
  decimals = std::clamp(decimals, 0, kMaxFormatDecimals);
  // Only a value that is not written as zero takes a sign, so -0 needs no test of its own (and
  // the sign bit of an extended value costs a slow examination of it).
  const bool negative = value < 0;
  const long double magnitude = std::fabs(value);
  if (const std::optional<std::uint64_t> units = NearUnits(magnitude, decimals)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *units).ptr;
    AppendUnits(out, negative && *units != 0,
                *units == 0 ? std::string_view() : std::string_view(digits, end - digits),
                decimals);
    return;
  }

  // 18 significant digits first.
  char buffer[64];
  const std::string_view sci = EighteenDigits(magnitude, buffer, sizeof buffer);
  char digits[18];
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci.data() + 2, 17);
  int exponent = 0;
  const std::string_view exponentText = sci.substr(sci.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);

  // Keep the digits down to the last decimal and round half away from zero on the next one. The
  // value in those units is written after one spare place, which a carry may need.
  const int keep = exponent + 1 + decimals;
  const int length = std::max(keep, 1);
  std::string units(static_cast<std::size_t>(length) + 1, '0');
  char* places = units.data() + 1;
  int roundingDigit = 0;
  if (keep <= 0) {
    roundingDigit = keep == 0 ? digits[0] - '0' : 0;
  } else {
    for (int i = 0; i < keep && i < 18; ++i) places[i] = digits[i];
    roundingDigit = keep < 18 ? digits[keep] - '0' : 0;
  }
  if (roundingDigit >= 5) {
    int i = length - 1;
    while (i >= 0 && places[i] == '9') places[i--] = '0';
    if (i >= 0) {
      ++places[i];
    } else {
      units[0] = '1';
    }
  }
  std::string_view shown(units);
  const std::size_t firstNonZero = shown.find_first_not_of('0');
  if (firstNonZero == std::string_view::npos) {
    AppendUnits(out, false, {}, decimals);
    return;
  }
  shown.remove_prefix(firstNonZero);
  AppendUnits(out, negative, shown, decimals);
}

void ThrowStoreError(long double value) {
  if (std::isnan(value)) throw InvalidOperationError();
  throw OverflowError();
}

}  // namespace norvan
