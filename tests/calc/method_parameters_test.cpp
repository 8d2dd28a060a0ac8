#include "calc/method_parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace norvan {
namespace {

const Category& High() {
  return CategoryOf(CategoryKind::kHigh);
}
const Category& Medium() {
  return CategoryOf(CategoryKind::kMedium);
}
const Category& Low() {
  return CategoryOf(CategoryKind::kLow);
}

// The drop factors are the coefficients times (1 + allowance), each the extended value nearest to
// the exact decimal product, which is what the compiler makes of the product written out.
TEST(MethodConstants, DropFactorsAreTheExactProductsRoundedOnce) {
  struct Case {
    int hundredths;
    long double highMedium;
    long double low;
  } cases[] = {
      {1000, 0.000139557L, 688.71L},  // the default 10 %: the program's own constants
      {0, 0.00012687L, 626.1L},           {500, 0.0001332135L, 657.405L},
      {725, 0.000136068075L, 671.49225L}, {5000, 0.000190305L, 939.15L},
      {1, 0.000126882687L, 626.16261L},
  };
  for (const Case& c : cases) {
    MethodParameters parameters;
    parameters.localLossHundredths = c.hundredths;
    const MethodConstants constants = ConstantsOf(parameters);
    EXPECT_EQ(constants.highMediumDropFactor, c.highMedium) << c.hundredths;
    EXPECT_EQ(constants.lowDropFactor, c.low) << c.hundredths;
  }
}

struct TextCase {
  const char* name;
  MethodField field;
  const char* text;
  const Category* category;
  const char* written;  // FieldText afterwards; null: the text is refused
};

// Reading a field from a text and writing it back; a refused text leaves the field as it was.
TEST(MethodParameters, FieldsFromTexts) {
  const TextCase cases[] = {
      {"density", MethodField::kGasDensity, "0,73", nullptr, "0,73"},
      {"density with a point and blanks", MethodField::kGasDensity, " 0.73 ", nullptr, "0,73"},
      {"density at its bounds", MethodField::kGasDensity, "0,5", nullptr, "0,5"},
      {"density above", MethodField::kGasDensity, "3,01", nullptr, nullptr},
      {"density empty", MethodField::kGasDensity, "", nullptr, nullptr},
      {"density a word", MethodField::kGasDensity, "abc", nullptr, nullptr},
      {"density with a sign", MethodField::kGasDensity, "-1", nullptr, nullptr},
      {"density of 400 digits", MethodField::kGasDensity, "1e400", nullptr, nullptr},
      {"viscosity", MethodField::kViscosity, "14", nullptr, "14"},
      {"viscosity 14,3", MethodField::kViscosity, "14,3", nullptr, "14,3"},
      {"viscosity below", MethodField::kViscosity, "0,9", nullptr, nullptr},
      {"allowance", MethodField::kLocalLoss, "5", nullptr, "5"},
      {"allowance with two decimals", MethodField::kLocalLoss, "7,25", nullptr, "7,25"},
      {"allowance with zeros", MethodField::kLocalLoss, "007,50", nullptr, "7,5"},
      {"allowance of none", MethodField::kLocalLoss, "0", nullptr, "0"},
      {"allowance at its bound", MethodField::kLocalLoss, "50", nullptr, "50"},
      {"allowance above", MethodField::kLocalLoss, "50,01", nullptr, nullptr},
      {"allowance with three decimals", MethodField::kLocalLoss, "7,125", nullptr, nullptr},
      {"decimals 4", MethodField::kPressureDecimals, "4", nullptr, "4"},
      {"decimals 5", MethodField::kPressureDecimals, "5", nullptr, nullptr},
      {"decimals 1", MethodField::kPressureDecimals, "1", nullptr, nullptr},
      {"decimals with a comma", MethodField::kPressureDecimals, "3,0", nullptr, nullptr},
      {"minimum, high", MethodField::kMinEndPressure, "0,05", &High(), "0,05"},
      {"minimum, high, at the limit", MethodField::kMinEndPressure, "1,2", &High(), "1,2"},
      {"minimum, high, above", MethodField::kMinEndPressure, "1,21", &High(), nullptr},
      {"minimum, medium, above", MethodField::kMinEndPressure, "0,31", &Medium(), nullptr},
      {"minimum, low", MethodField::kMinEndPressure, "2000", &Low(), "2000"},
      {"minimum, low, above", MethodField::kMinEndPressure, "5001", &Low(), nullptr},
      {"minimum, none", MethodField::kMinEndPressure, "", &Low(), ""},
      {"minimum without a category", MethodField::kMinEndPressure, "5000", nullptr, "5000"},
      {"velocity", MethodField::kMaxVelocity, "25", nullptr, "25"},
      {"velocity 7,5", MethodField::kMaxVelocity, "7,5", nullptr, "7,5"},
      {"velocity below", MethodField::kMaxVelocity, "0,5", nullptr, nullptr},
      {"velocity none", MethodField::kMaxVelocity, " ", nullptr, ""},
  };
  for (const TextCase& c : cases) {
    MethodParameters parameters;
    parameters.minEndPressure = 0.001L;  // so that setting none shows
    parameters.maxVelocity = 99;
    const MethodParameters before = parameters;
    if (c.written == nullptr) {
      EXPECT_THROW(SetFieldFromText(parameters, c.field, c.text, c.category), ParameterError)
          << c.name;
      EXPECT_EQ(parameters, before) << c.name;
      continue;
    }
    SetFieldFromText(parameters, c.field, c.text, c.category);
    EXPECT_EQ(FieldText(parameters, c.field), c.written) << c.name;
    EXPECT_NO_THROW(ValidateMethodParameters(parameters, c.category)) << c.name;
  }
}

TEST(MethodParameters, ValuesReadAsTheCalculationStoresThem) {
  MethodParameters parameters;
  SetFieldFromText(parameters, MethodField::kGasDensity, "0,78", nullptr);
  SetFieldFromText(parameters, MethodField::kViscosity, "1,4", nullptr);
  SetFieldFromText(parameters, MethodField::kLocalLoss, "10", nullptr);
  EXPECT_EQ(parameters, MethodParameters());
  SetFieldFromText(parameters, MethodField::kMinEndPressure, "0,05", &High());
  EXPECT_EQ(parameters.minEndPressure, 0.05L);  // the extended value, as a cell's text reads
}

TEST(MethodParameters, MessagesSayTheRange) {
  struct Case {
    MethodField field;
    const Category* category;
    const char* russian;
    const char* english;
  } cases[] = {
      {MethodField::kGasDensity, nullptr, "Плотность газа должна быть от 0,5 до 3 кг/м³",
       "the gas density must be from 0,5 to 3 kg/m3"},
      {MethodField::kViscosity, nullptr, "Вязкость газа должна быть от 1 до 30 мм²/с",
       "the gas viscosity must be from 1 to 30 mm2/s"},
      {MethodField::kLocalLoss, nullptr,
       "Надбавка на местные сопротивления должна быть от 0 до 50 %, не более двух знаков после "
       "запятой",
       "the allowance for local resistances must be from 0 to 50 %, with at most two decimals"},
      {MethodField::kPressureDecimals, nullptr,
       "Знаков после запятой для давлений в МПа должно быть 2, 3 или 4",
       "the decimals of pressures in MPa must be 2, 3 or 4"},
      {MethodField::kMinEndPressure, &High(), "Минимальное давление должно быть от 0 до 1,2 МПа",
       "the minimum pressure must be from 0 to 1,2 MPa"},
      {MethodField::kMinEndPressure, &Medium(), "Минимальное давление должно быть от 0 до 0,3 МПа",
       "the minimum pressure must be from 0 to 0,3 MPa"},
      {MethodField::kMinEndPressure, &Low(), "Минимальное давление должно быть от 0 до 5000 Па",
       "the minimum pressure must be from 0 to 5000 Pa"},
      {MethodField::kMinEndPressure, nullptr, "Минимальное давление должно быть от 0 до 5000",
       "the minimum pressure must be from 0 to 5000"},
      {MethodField::kMaxVelocity, nullptr, "Предельная скорость газа должна быть от 1 до 100 м/с",
       "the highest gas velocity must be from 1 to 100 m/s"},
  };
  for (const auto& c : cases) {
    const ParameterError error = RangeError(c.field, c.category);
    EXPECT_EQ(error.Russian(), c.russian);
    EXPECT_STREQ(error.what(), c.english);
    EXPECT_EQ(error.Field(), c.field);
  }
}

// Validation names the first field out of range; the minimum follows the category's unit.
TEST(MethodParameters, ValidationNamesTheFieldOutOfRange) {
  EXPECT_NO_THROW(ValidateMethodParameters(MethodParameters(), nullptr));
  const auto fieldOf = [](const MethodParameters& p, const Category* category) {
    try {
      ValidateMethodParameters(p, category);
    } catch (const ParameterError& error) {
      return static_cast<int>(error.Field());
    }
    return -1;
  };
  MethodParameters p;
  p.viscosity = 0.5L;
  p.pressureDecimals = 7;
  EXPECT_EQ(fieldOf(p, nullptr), static_cast<int>(MethodField::kViscosity));
  p = MethodParameters();
  p.minEndPressure = 2000;
  EXPECT_EQ(fieldOf(p, &Low()), -1);
  EXPECT_EQ(fieldOf(p, &High()), static_cast<int>(MethodField::kMinEndPressure));
  p.minEndPressure = -0.01L;
  EXPECT_EQ(fieldOf(p, &Low()), static_cast<int>(MethodField::kMinEndPressure));
  p = MethodParameters();
  p.localLossHundredths = 5001;
  EXPECT_EQ(fieldOf(p, nullptr), static_cast<int>(MethodField::kLocalLoss));
  p = MethodParameters();
  p.maxVelocity = 100.5L;
  EXPECT_EQ(fieldOf(p, nullptr), static_cast<int>(MethodField::kMaxVelocity));
}

TEST(MethodParameters, DefaultFieldsAreThoseOfTheDefaults) {
  MethodParameters p;
  for (MethodField field : kMethodFields) EXPECT_TRUE(IsDefaultField(p, field));
  p.pressureDecimals = 3;
  p.maxVelocity = 25;
  for (MethodField field : kMethodFields) {
    EXPECT_EQ(IsDefaultField(p, field),
              field != MethodField::kPressureDecimals && field != MethodField::kMaxVelocity);
  }
  EXPECT_EQ(FieldText(MethodParameters(), MethodField::kMinEndPressure), "");
}

}  // namespace
}  // namespace norvan
