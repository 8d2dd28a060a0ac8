#include "tests/report/calculations.h"

#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>

#include "calculation/calculation_file.h"

namespace norvan::report::test {

Calculation Computed(std::string_view category, const std::string& tieIn, const std::string& lines,
                     const std::string& name, const MethodParameters& parameters) {
  std::string text = lines;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(text.data(), text.size(), "r"),
                                                       &std::fclose);
  if (!file) throw std::runtime_error("fmemopen failed");
  LineReader reader(file.get());
  Calculation calculation = ReadCalculation(reader);
  calculation.SetCalcName(name);
  const int item = category == "high" ? 0 : category == "medium" ? 1 : 2;
  calculation.ChooseCategory(kCategories[item]);
  calculation.SetParameters(parameters);
  calculation.SetTieInText(tieIn);
  calculation.ApplyTieIn();
  return calculation;
}

std::string RandomTree(int sections, unsigned seed, int reach, bool loose) {
  std::mt19937 random(seed);
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const char* const materials[] = {"полиэтилен", "сталь", "б/у сталь"};
  const char* const diameters[] = {"51,4", "50", "80"};
  std::string lines;
  for (int k = 1; k <= sections; ++k) {
    const int kind = uniform(0, 2);
    std::string start = std::to_string(k == 1 ? 1 : uniform(std::max(1, k - reach + 1), k));
    if (loose && k % 23 == 0) start.clear();
    const std::string diameter = loose && k % 17 == 0 ? "" : diameters[kind];
    lines += start + ";" + std::to_string(k + 1) + ";0," + std::to_string(uniform(1, 9)) + ";" +
             std::to_string(uniform(5, 150)) + ";" + materials[kind] + ";" + diameter + "\n";
  }
  return lines;
}

}  // namespace norvan::report::test
