#include "calc/number.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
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

  // glibc's strtold rounds correctly to the 64-bit significand.
  errno = 0;
  const long double value = strtold_l(normalized.c_str(), nullptr, CLocale());
  if (errno == ERANGE && std::isinf(value)) throw ConversionError(text);
  return value;
}

std::string FormatFloat(long double value) {
  if (std::isnan(value) || std::isinf(value)) throw InvalidOperationError();
  const bool negative = std::signbit(value);
  // 18 significant digits first: d.ddddddddddddddddde±x
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 17);
  const std::string_view sci(buffer, result.ptr - buffer);
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, 17);
  const int exponent = std::stoi(std::string(sci.substr(sci.find('e') + 1)));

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
