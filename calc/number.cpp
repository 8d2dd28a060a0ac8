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

std::string FormatFloat(long double value) {
  if (std::isnan(value) || std::isinf(value)) throw InvalidOperationError();
  const bool negative = std::signbit(value);
  // 18 significant digits first.
  char buffer[64];
  const std::string_view sci = EighteenDigits(std::fabs(value), buffer, sizeof buffer);
  char digits[18];
  digits[0] = sci[0];
  std::memcpy(digits + 1, sci.data() + 2, 17);
  int exponent = 0;
  const std::string_view exponentText = sci.substr(sci.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);

  // Keep the digits down to the hundredths and round half away from zero on the next one. The
  // value in hundredths is written after one spare place, which a carry may need.
  const int keep = exponent + 1 + 2;
  const int length = std::max(keep, 1);
  std::string hundredths(static_cast<std::size_t>(length) + 1, '0');
  char* places = hundredths.data() + 1;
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
      hundredths[0] = '1';
    }
  }
  std::string_view shown(hundredths);
  const std::size_t firstNonZero = shown.find_first_not_of('0');
  if (firstNonZero == std::string_view::npos) return "0,00";
  shown.remove_prefix(firstNonZero);

  std::string text;
  text.reserve(shown.size() + 3);
  if (negative) text += '-';
  if (shown.size() > 2) {
    text += shown.substr(0, shown.size() - 2);
    text += ',';
    text += shown.substr(shown.size() - 2);
  } else {
    text += shown.size() == 2 ? "0," : "0,0";
    text += shown;
  }
  return text;
}

double StoreDouble(long double value) {
  if (std::isnan(value)) throw InvalidOperationError();
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw OverflowError();
  return stored;
}

}  // namespace norvan
