#include "report/title_sheets.h"

#include <algorithm>

#include "report/summary.h"

namespace norvan::report {
namespace {

// What was computed, and by which method.
std::vector<Entry> Properties(const ReportData& data) {
  QString tieIn = Utf8(data.Source().Table().Cell(kColStartPressure, 1));
  if (tieIn.isEmpty()) tieIn = Utf8(data.Source().TieInText());
  const Category* category = data.ChosenCategory();
  return {
      {QStringLiteral("Система газораспределения"),
       category != nullptr ? Utf8(category->itemText) : QStringLiteral("не выбрана")},
      {QStringLiteral("Давление газа в точке врезки"),
       tieIn.isEmpty() ? QStringLiteral("не задано") : data.WithUnit(tieIn)},
      {QStringLiteral("Дата"), data.DateText()},
      {QStringLiteral("Методика расчета"),
       QStringLiteral("СП 42-101-2003 «Общие положения по проектированию и строительству "
                      "газораспределительных систем из металлических и полиэтиленовых "
                      "труб»")},
  };
}

// The sections by state, the lowest end pressure and where it is, the length of all.
std::vector<Entry> Summary(const ReportData& data) {
  const Network& network = data.Tree();
  const SectionCounts counts = CountSections(network);
  std::vector<Entry> entries = {
      {QStringLiteral("Участков"), QString::number(counts.total)},
      {QStringLiteral("   рассчитано"), QString::number(counts.computed)},
  };
  const auto listed = [&](int count, SectionState state) {
    QString text = QString::number(count);
    if (count > 0)
      text += QStringLiteral(" (%1 %2)")
                  .arg(count == 1 ? QStringLiteral("участок") : QStringLiteral("участки"),
                       NumberRanges(network.SectionsIn(state)));
    return text;
  };
  entries.push_back({QStringLiteral("   нет давления в конце"),
                     listed(counts.noPressure, SectionState::kNoPressure)});
  entries.push_back({QStringLiteral("   не рассчитано: не хватает данных"),
                     listed(counts.incomplete, SectionState::kIncomplete)});
  const int lowest = network.LowestPressureNode();
  if (lowest != 0) {
    entries.push_back({QStringLiteral("Наименьшее давление в конце участка"),
                       QStringLiteral("%1 — участок %2, узел %3")
                           .arg(data.WithUnit(Utf8(network.PressureText(lowest))))
                           .arg(lowest - 1)
                           .arg(lowest)});
    if (const std::optional<double> distance = network.Distance(lowest))
      entries.push_back({QStringLiteral("Расстояние до него от точки врезки"),
                         ShortNumber(*distance) + QStringLiteral(" м")});
  } else {
    entries.push_back(
        {QStringLiteral("Наименьшее давление в конце участка"), QStringLiteral("нет")});
  }
  double total = 0;
  int decimals = 0;
  for (int k = 1; k <= network.SectionCount(); ++k) {
    if (const std::optional<double> length = network.Length(k)) {
      total += *length;
      decimals = std::max(decimals, DecimalsOf(network.Table().Cell(kColLength, k)));
    }
  }
  entries.push_back(
      {QStringLiteral("Длина всех участков"), DecimalText(total, decimals) + QStringLiteral(" м")});
  return entries;
}

// The bill of pipes as table rows: a total under each material of more than one diameter when
// there are several materials, and the total of all.
std::vector<TableRow> PipeRows(const PipeList& pipes) {
  std::vector<TableRow> rows;
  const auto total = [&](const QString& label, int sections, double length) {
    rows.push_back(
        {{label, QString(), QString::number(sections), DecimalText(length, pipes.lengthDecimals)},
         kRowBold | kRowRuleAbove});
  };
  const bool severalMaterials =
      !pipes.groups.empty() && pipes.groups.front().material != pipes.groups.back().material;
  int allSections = 0;
  double allLength = 0;
  for (std::size_t i = 0; i < pipes.groups.size();) {
    const QString& material = pipes.groups[i].material;
    int sections = 0;
    double length = 0;
    std::size_t end = i;
    for (; end < pipes.groups.size() && pipes.groups[end].material == material; ++end) {
      const PipeGroup& group = pipes.groups[end];
      rows.push_back({{group.material, group.diameter, QString::number(group.sections),
                       DecimalText(group.length, pipes.lengthDecimals)}});
      sections += group.sections;
      length += group.length;
    }
    if (severalMaterials && end - i > 1)
      total(QStringLiteral("итого, ") + material, sections, length);
    allSections += sections;
    allLength += length;
    i = end;
  }
  if (!rows.empty()) total(QStringLiteral("Всего"), allSections, allLength);
  return rows;
}

std::vector<TableColumn> PipeColumns() {
  return {{QStringLiteral("Материал трубы"), false, true, 45},
          {QStringLiteral("Dy, мм")},
          {QStringLiteral("Участков")},
          {QStringLiteral("Длина, м")}};
}

}  // namespace

TitleSheets::TitleSheets(const PageSetting& setting, int contentsLines)
    : style_(setting.style.text) {
  const ReportData& data = setting.data;
  const Sheet& sheet = setting.sheet;
  const double width = setting.Content(Orientation(), 0).width();
  blocks_.push_back(std::make_unique<NameBlock>(style_, sheet, data.NameText(), width));
  blocks_.push_back(
      std::make_unique<EntriesBlock>(style_, sheet, QString(), Properties(data), width));
  blocks_.push_back(std::make_unique<EntriesBlock>(style_, sheet, QStringLiteral("Итоги расчета"),
                                                   Summary(data), width));
  auto contents = std::make_unique<ContentsBlock>(style_, contentsLines, width);
  contents_ = contents.get();
  blocks_.push_back(std::move(contents));

  const PipeList pipes = MakePipeList(data.Tree());
  pipes_ = std::make_unique<TableSetter>(sheet, setting.style.table, PipeColumns(), PipeRows(pipes),
                                         std::min(width, setting.style.table.billWidth));
  if (!pipes.leftOut.empty())
    leftOut_ =
        QStringLiteral("Не вошли в ведомость (не указан материал, диаметр или длина): %1 %2.")
            .arg(pipes.leftOut.size() == 1 ? QStringLiteral("участок") : QStringLiteral("участки"),
                 NumberRanges(pipes.leftOut));
  const double noteHeight = leftOut_.isEmpty()
                                ? 0
                                : sheet.WrappedHeight(leftOut_, style_.note.Font(), width) +
                                      (style_.noteAbove + style_.noteBelow);

  // The rows of the bill flow from under the blocks onto sheets of their own, each under a
  // heading; the note under the bill goes with its last rows.
  double blocks = style_.headingHeight;
  for (const auto& block : blocks_) blocks += block->Height();
  const int rows = pipes_->RowCount();
  int next = 0;
  do {
    const int index = static_cast<int>(slices_.size());
    const double room = setting.Content(Orientation(), index).height() -
                        (index == 0 ? blocks : style_.headingHeight);
    int count = std::min(rows - next, pipes_->RowsFitting(room));
    if (next + count == rows &&
        pipes_->HeaderHeight() + count * pipes_->RowHeight() + noteHeight > room)
      count = std::max(0, count - 1);
    slices_.push_back({next, count});
    next += count;
  } while (next < rows);
}

void TitleSheets::SetContents(std::vector<Entry> lines) {
  contents_->SetLines(std::move(lines));
}

void TitleSheets::PaintSheet(Sheet& sheet, int index, const QRectF& content) const {
  const TextStyle& s = style_;
  const double left = content.left();
  const double width = content.width();
  double y = content.top();
  if (index == 0) {
    for (const auto& block : blocks_) {
      block->Paint(sheet, QPointF(left, y));
      y += block->Height();
    }
    y = PaintHeading(sheet, s, QStringLiteral("Ведомость труб"), QPointF(left, y), width);
  } else {
    y = PaintHeading(sheet, s, QStringLiteral("Ведомость труб (продолжение)"), QPointF(left, y),
                     width);
  }
  const Slice slice = slices_[index];
  if (pipes_->RowCount() == 0) {
    sheet.WrappedText(QRectF(left, y, width, s.messageBox),
                      QStringLiteral("Нет участков с указанными материалом, диаметром и длиной."),
                      s.note.Font());
    y += s.messageLine;
  } else if (slice.count > 0) {
    y = pipes_->Paint(sheet, QPointF(left, y), slice.first, slice.count);
  }
  if (index + 1 == SheetCount() && !leftOut_.isEmpty())
    sheet.WrappedText(QRectF(left, y + s.noteAbove, width, s.noteBox), leftOut_, s.note.Font());
}

}  // namespace norvan::report
