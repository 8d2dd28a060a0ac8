#include "cli/method_options.h"

#include "calc/text_rules.h"
#include "cli/cli_errors.h"
#include "cli/option_words.h"

namespace norvan::cli {
namespace {

struct MethodOption {
  MethodField field;
  std::string_view name;
  std::string_view value;  // the value's name in the usage line
  std::string_view help;
};

constexpr MethodOption kMethodOptions[] = {
    {MethodField::kGasDensity, "--density", "RHO",
     "gas density at 0 C, kg/m3, from 0,5 to 3 (default 0,78)"},
    {MethodField::kViscosity, "--viscosity", "NU",
     "kinematic viscosity of the gas in mm2/s, that is 10^-6 m2/s, from 1 to 30 (default 1,4; "
     "natural gas at 0 C is about 14)"},
    {MethodField::kLocalLoss, "--local-loss", "PERCENT",
     "allowance for local resistances, % of the friction loss, from 0 to 50 with at most two "
     "decimals (default 10)"},
    {MethodField::kPressureDecimals, "--decimals", "N",
     "decimals of the pressures in MPa: 2, 3 or 4 (default 2; pressures in Pa keep two)"},
    {MethodField::kMinEndPressure, "--min-pressure", "P",
     "the lowest end pressure a section may have, in the category's unit, from 0 to the highest "
     "tie-in pressure; empty: not checked (default)"},
    {MethodField::kMaxVelocity, "--max-velocity", "V",
     "the highest gas velocity a section may have, m/s, from 1 to 100; empty: not checked "
     "(default)"},
};

const MethodOption* FindOption(std::string_view name) {
  for (const MethodOption& option : kMethodOptions)
    if (option.name == name) return &option;
  return nullptr;
}

const MethodOption& OptionOf(MethodField field) {
  for (const MethodOption& option : kMethodOptions)
    if (option.field == field) return option;
  return kMethodOptions[0];
}

std::string Complaint(std::string_view name, const ParameterError& error, std::string_view value) {
  return std::string(name) + ": " + error.what() + ", got \"" + Excerpt(value) + "\"";
}

}  // namespace

bool MethodOptions::IsMethodOption(std::string_view name) {
  return FindOption(name) != nullptr;
}

void MethodOptions::Take(std::string_view name, std::string_view value) {
  const MethodOption* option = FindOption(name);
  if (option == nullptr) throw UsageError("unknown option \"" + Excerpt(name) + "\"");
  MethodParameters scratch;
  try {
    SetFieldFromText(scratch, option->field, value, nullptr);
  } catch (const ParameterError& error) {
    throw UsageError(Complaint(name, error, value));
  }
  given_.emplace_back(option->field, std::string(value));
}

bool MethodOptions::Gives(MethodField field) const {
  for (const auto& given : given_)
    if (given.first == field) return true;
  return false;
}

void MethodOptions::ApplyTo(Calculation& calculation) const {
  MethodParameters parameters = calculation.Parameters();
  const Category* category = calculation.ChosenCategory();
  for (const auto& [field, value] : given_) {
    try {
      SetFieldFromText(parameters, field, value, category);
    } catch (const ParameterError& error) {
      throw InputError(Complaint(OptionOf(field).name, error, value));
    }
  }
  // Every value is in range now: the file's were checked when it was read, the category kept
  // its minimum only when it fits, and the options' were checked just now.
  calculation.SetParameters(parameters);
}

std::string MethodOptionsUsage() {
  std::string usage;
  for (const MethodOption& option : kMethodOptions)
    usage.append(" [").append(option.name).append(" ").append(option.value).append("]");
  return usage;
}

std::string MethodOptionsHelp() {
  std::string help;
  for (const MethodOption& option : kMethodOptions) {
    help += OptionHelp(std::string(option.name) + " " + std::string(option.value),
                       std::string(option.help) + "; overrides the file's");
  }
  return help;
}

}  // namespace norvan::cli
