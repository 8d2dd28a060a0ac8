#include "calc/method_parameters.h"

#include <charconv>
#include <cstdint>

#include "calc/errors.h"
#include "calc/number.h"
#include "calc/text_rules.h"

namespace norvan {
namespace {

// A range and how the messages name it.
struct FieldRule {
  std::string_view russianStart;  // up to the range: "Плотность газа должна быть"
  std::string_view englishStart;  // "the gas density must be"
  long double low;
  long double high;
  std::string_view lowText;
  std::string_view highText;
  std::string_view russianUnit;
  std::string_view englishUnit;
};

constexpr FieldRule kDensityRule = {"Плотность газа должна быть",
                                    "the gas density must be",
                                    0.5L,
                                    3.0L,
                                    "0,5",
                                    "3",
                                    "кг/м³",
                                    "kg/m3"};
constexpr FieldRule kViscosityRule = {"Вязкость газа должна быть",
                                      "the gas viscosity must be",
                                      1.0L,
                                      30.0L,
                                      "1",
                                      "30",
                                      "мм²/с",
                                      "mm2/s"};
constexpr FieldRule kVelocityRule = {"Предельная скорость газа должна быть",
                                     "the highest gas velocity must be",
                                     1.0L,
                                     100.0L,
                                     "1",
                                     "100",
                                     "м/с",
                                     "m/s"};
constexpr int kMaxLocalLossHundredths = 5000;  // 50 %
constexpr int kFewestDecimals = 2;
constexpr int kMostDecimals = 4;
// With no category chosen the minimum pressure is held to the largest limit of any category.
constexpr long double kMinPressureLimitWithoutCategory = 5000.0L;

// The highest tie-in pressure the category accepts: its last test passes nothing above it.
long double HighestTieIn(const Category* category) {
  if (category == nullptr) return kMinPressureLimitWithoutCategory;
  long double limit = category->tieInTests.front().limit;
  for (const TieInTest& test : category->tieInTests) limit = std::min(limit, test.limit);
  return limit;
}

FieldRule MinPressureRule(const Category* category) {
  if (category == nullptr) {
    return {"Минимальное давление должно быть",
            "the minimum pressure must be",
            0.0L,
            kMinPressureLimitWithoutCategory,
            "0",
            "5000",
            "",
            ""};
  }
  return {"Минимальное давление должно быть",
          "the minimum pressure must be",
          0.0L,
          HighestTieIn(category),
          "0",
          category->highestTieIn,
          category->unit,
          category->unitEnglish};
}

std::string WithUnit(std::string_view value, std::string_view unit) {
  std::string text(value);
  if (!unit.empty()) text.append(" ").append(unit);
  return text;
}

ParameterError ErrorOf(MethodField field, const FieldRule& rule, std::string_view russianTail = {},
                       std::string_view englishTail = {}) {
  std::string russian(rule.russianStart);
  russian.append(" от ").append(rule.lowText).append(" до ");
  russian.append(WithUnit(rule.highText, rule.russianUnit)).append(russianTail);
  std::string english(rule.englishStart);
  english.append(" from ").append(rule.lowText).append(" to ");
  english.append(WithUnit(rule.highText, rule.englishUnit)).append(englishTail);
  return ParameterError(field, std::move(english), std::move(russian));
}

bool InRange(long double value, const FieldRule& rule) {
  return value >= rule.low && value <= rule.high;
}

// The number a parameter text holds, or none for an empty text; throws the field's error for
// anything else, digits beyond the extended range included.
std::optional<long double> ReadNumber(std::string_view text, MethodField field,
                                      const Category* category) {
  std::string scratch;
  const std::optional<std::string_view> number = NumberCellText(TrimBlanks(text), scratch);
  if (!number) throw RangeError(field, category);
  if (number->empty()) return std::nullopt;
  try {
    return StrToFloat(*number);
  } catch (const CalcError&) {
    throw RangeError(field, category);
  }
}

// The allowance in hundredths of a per cent, exactly as written; none when it has more than two
// decimals or is too large to be in range.
std::optional<int> ReadHundredths(std::string_view text) {
  std::string scratch;
  const std::optional<std::string_view> number = NumberCellText(TrimBlanks(text), scratch);
  if (!number || number->empty()) return std::nullopt;
  const std::size_t comma = number->find(',');
  std::string_view whole = number->substr(0, comma);
  std::string_view fraction =
      comma == std::string_view::npos ? std::string_view() : number->substr(comma + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  if (whole.size() > 3 || fraction.size() > 2) return std::nullopt;
  int hundredths = 0;
  for (char c : whole) hundredths = hundredths * 10 + (c - '0');
  for (std::size_t i = 0; i < 2; ++i)
    hundredths = hundredths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return hundredths;
}

// The shortest text that reads back as the value, with the decimal comma.
template <typename Float>
std::string ShortestText(Float value) {
  char buffer[128];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

// digits / 10^decimals, rounded once to the nearest extended value: both operands are exact and
// the division rounds correctly.
long double ExactDecimal(std::int64_t digits, int decimals) {
  long double power = 1;
  for (int i = 0; i < decimals; ++i) power *= 10;
  return static_cast<long double>(digits) / power;
}

}  // namespace

ParameterError RangeError(MethodField field, const Category* category) {
  switch (field) {
    case MethodField::kGasDensity:
      return ErrorOf(field, kDensityRule);
    case MethodField::kViscosity:
      return ErrorOf(field, kViscosityRule);
    case MethodField::kLocalLoss:
      return ErrorOf(field,
                     {"Надбавка на местные сопротивления должна быть",
                      "the allowance for local resistances must be", 0, 50, "0", "50", "%", "%"},
                     ", не более двух знаков после запятой", ", with at most two decimals");
    case MethodField::kPressureDecimals:
      return ParameterError(field, "the decimals of pressures in MPa must be 2, 3 or 4",
                            "Знаков после запятой для давлений в МПа должно быть 2, 3 или 4");
    case MethodField::kMinEndPressure:
      return ErrorOf(field, MinPressureRule(category));
    case MethodField::kMaxVelocity:
      return ErrorOf(field, kVelocityRule);
  }
  return ErrorOf(field, kDensityRule);
}

bool FieldInRange(const MethodParameters& p, MethodField field, const Category* category) {
  switch (field) {
    case MethodField::kGasDensity:
      return InRange(p.gasDensity, kDensityRule);
    case MethodField::kViscosity:
      return InRange(p.viscosity, kViscosityRule);
    case MethodField::kLocalLoss:
      return p.localLossHundredths >= 0 && p.localLossHundredths <= kMaxLocalLossHundredths;
    case MethodField::kPressureDecimals:
      return p.pressureDecimals >= kFewestDecimals && p.pressureDecimals <= kMostDecimals;
    case MethodField::kMinEndPressure:
      return !p.minEndPressure || InRange(*p.minEndPressure, MinPressureRule(category));
    case MethodField::kMaxVelocity:
      return !p.maxVelocity || InRange(*p.maxVelocity, kVelocityRule);
  }
  return true;
}

void ValidateMethodParameters(const MethodParameters& p, const Category* category) {
  for (MethodField field : kMethodFields)
    if (!FieldInRange(p, field, category)) throw RangeError(field, category);
}

void SetFieldFromText(MethodParameters& p, MethodField field, std::string_view text,
                      const Category* category) {
  switch (field) {
    case MethodField::kGasDensity: {
      const std::optional<long double> value = ReadNumber(text, field, category);
      if (!value || !InRange(*value, kDensityRule)) throw RangeError(field, category);
      p.gasDensity = StoreDouble(*value);
      return;
    }
    case MethodField::kViscosity: {
      const std::optional<long double> value = ReadNumber(text, field, category);
      if (!value || !InRange(*value, kViscosityRule)) throw RangeError(field, category);
      p.viscosity = *value;
      return;
    }
    case MethodField::kLocalLoss: {
      const std::optional<int> hundredths = ReadHundredths(text);
      if (!hundredths || *hundredths > kMaxLocalLossHundredths) throw RangeError(field, category);
      p.localLossHundredths = *hundredths;
      return;
    }
    case MethodField::kPressureDecimals: {
      const std::string_view digits = TrimBlanks(text);
      int value = 0;
      const auto [end, error] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (!IsWholeNumber(digits) || error != std::errc() || value < kFewestDecimals ||
          value > kMostDecimals) {
        throw RangeError(field, category);
      }
      p.pressureDecimals = value;
      return;
    }
    case MethodField::kMinEndPressure: {
      const std::optional<long double> value = ReadNumber(text, field, category);
      if (value && !InRange(*value, MinPressureRule(category))) throw RangeError(field, category);
      p.minEndPressure = value;
      return;
    }
    case MethodField::kMaxVelocity: {
      const std::optional<long double> value = ReadNumber(text, field, category);
      if (value && !InRange(*value, kVelocityRule)) throw RangeError(field, category);
      p.maxVelocity = value;
      return;
    }
  }
}

std::string FieldText(const MethodParameters& p, MethodField field) {
  switch (field) {
    case MethodField::kGasDensity:
      return ShortestText(p.gasDensity);
    case MethodField::kViscosity:
      return ShortestText(p.viscosity);
    case MethodField::kLocalLoss: {
      std::string text = std::to_string(p.localLossHundredths / 100);
      const int fraction = p.localLossHundredths % 100;
      if (fraction != 0) {
        text += ',';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
      }
      return text;
    }
    case MethodField::kPressureDecimals:
      return std::to_string(p.pressureDecimals);
    case MethodField::kMinEndPressure:
      return p.minEndPressure ? ShortestText(*p.minEndPressure) : std::string();
    case MethodField::kMaxVelocity:
      return p.maxVelocity ? ShortestText(*p.maxVelocity) : std::string();
  }
  return std::string();
}

bool IsDefaultField(const MethodParameters& p, MethodField field) {
  const MethodParameters defaults;
  switch (field) {
    case MethodField::kGasDensity:
      return p.gasDensity == defaults.gasDensity;
    case MethodField::kViscosity:
      return p.viscosity == defaults.viscosity;
    case MethodField::kLocalLoss:
      return p.localLossHundredths == defaults.localLossHundredths;
    case MethodField::kPressureDecimals:
      return p.pressureDecimals == defaults.pressureDecimals;
    case MethodField::kMinEndPressure:
      return p.minEndPressure == defaults.minEndPressure;
    case MethodField::kMaxVelocity:
      return p.maxVelocity == defaults.maxVelocity;
  }
  return true;
}

MethodConstants ConstantsOf(const MethodParameters& p) {
  // (1 + hundredths / 10^4) = (10^4 + hundredths) / 10^4; 1,2687e-4 = 12687 / 10^8 and
  // 626,1 = 6261 / 10.
  const std::int64_t factor = 10000 + p.localLossHundredths;
  return MethodConstants{.gasDensity = p.gasDensity,
                         .viscosity = p.viscosity,
                         .highMediumDropFactor = ExactDecimal(12687 * factor, 12),
                         .lowDropFactor = ExactDecimal(6261 * factor, 5),
                         .pressureDecimals = p.pressureDecimals};
}

}  // namespace norvan
