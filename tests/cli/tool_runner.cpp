#include "tests/cli/tool_runner.h"

#include <string>

namespace norvan::cli::test {

std::string TestDataPath(std::string_view name) {
  return std::string(NORVAN_CLI_TEST_DATA) + "/" + std::string(name);
}

ToolResult RunTool(const std::vector<std::string>& args, std::string_view input,
                   std::size_t addressSpaceLimit) {
  return norvan::support::RunProgram(NORVAN_CALC_PATH, args, input, addressSpaceLimit);
}

std::string Head(std::string_view category, std::string_view tieIn, std::string_view name) {
  const std::string itemText = category == "high" ? "высокого давления (1,2 категории)"
                               : category == "medium" ? "среднего давления"
                                                      : "низкого давления";
  const std::string unit = category == "low" ? "Па" : "МПа";
  return "\xEF\xBB\xBF# Norvan: гидравлический расчет газопровода, формат 1\n# Расчет: " +
         std::string(name) + "\n# Система газораспределения: " + itemText +
         "\n# Давление газа в точке врезки: " + std::string(tieIn) +
         "\n№;№ н.уч.;№ к.уч.;Q,м3/ч;L,м;Мат.трубы;Dy,мм;Pн, " + unit + ";Pк, " + unit + "\n";
}

}  // namespace norvan::cli::test
