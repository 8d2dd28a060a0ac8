#include "calc/number.h"

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/errors.h"

namespace norvan {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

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
  std::string normalized;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    if (s[pos] == '-') normalized += '-';
    ++pos;
  }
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
  normalized += whole.empty() ? std::string_view("0") : whole;
  if (!fraction.empty()) {
    normalized += '.';
    normalized += fraction;
  }
  if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
    ++pos;
    normalized += 'e';
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) normalized += s[pos++];
    const std::string_view exponent = TakeDigits(s, pos);
    if (exponent.empty()) throw ConversionError(text);
    normalized += exponent;
  }
  if (pos != s.size()) throw ConversionError(text);
  if (normalized.find('e') == std::string::npos) {
    if (const auto plain = ReadPlainDecimal(whole, fraction)) {
      return normalized.front() == '-' ? -*plain : *plain;
    }
  }

  // glibc's strtold rounds correctly to the 64-bit significand.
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
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, 17);
  int exponent = 0;
  const std::string_view exponentText = sci.substr(sci.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);

  // Keep the digits down to the hundredths and round half away from zero on the next one.
  const int keep = exponent + 1 + 2;
  std::string hundredths;  // the value in hundredths, as decimal digits
  int roundingDigit = 0;
  if (keep <= 0) {
    hundredths = "0";
    roundingDigit = keep == 0 ? digits[0] - '0' : 0;
  } else {
    for (int i = 0; i < keep; ++i) hundredths += i < 18 ? digits[i] : '0';
    roundingDigit = keep < 18 ? digits[keep] - '0' : 0;
  }
  if (roundingDigit >= 5) {
    int i = static_cast<int>(hundredths.size()) - 1;
    while (i >= 0 && hundredths[i] == '9') hundredths[i--] = '0';
    if (i >= 0) {
      ++hundredths[i];
    } else {
      hundredths.insert(hundredths.begin(), '1');
    }
  }
  const size_t firstNonZero = hundredths.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return "0,00";
  hundredths.erase(0, firstNonZero);
  while (hundredths.size() < 3) hundredths.insert(hundredths.begin(), '0');

  std::string text = negative ? "-" : "";
  text += hundredths.substr(0, hundredths.size() - 2);
  text += ',';
  text += hundredths.substr(hundredths.size() - 2);
  return text;
}

double StoreDouble(long double value) {
  if (std::isnan(value)) throw InvalidOperationError();
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw OverflowError();
  return stored;
}

}  // namespace norvan
