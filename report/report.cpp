#include "report/report.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "report/graphics.h"
#include "report/network.h"
#include "report/summary.h"
#include "report/table_setter.h"

namespace norvan::report {
namespace {

constexpr double kMarginLeft = 20;  // room to bind
constexpr double kMarginRight = 10;
constexpr double kMarginTop = 10;
constexpr double kMarginBottom = 10;
constexpr double kRunningBand = 9;  // the line above and below the content

const QColor kRunningColor(80, 80, 80);

QSizeF PageSize(QPageLayout::Orientation orientation) {
  return orientation == QPageLayout::Portrait ? QSizeF(210, 297) : QSizeF(297, 210);
}

QRectF ContentOf(QPageLayout::Orientation orientation) {
  const QSizeF page = PageSize(orientation);
  return QRectF(kMarginLeft, kMarginTop + kRunningBand, page.width() - kMarginLeft - kMarginRight,
                page.height() - kMarginTop - kMarginBottom - 2 * kRunningBand);
}

QString PagesText(int first, int last) {
  return first == last ? QStringLiteral("лист %1").arg(first)
                       : QStringLiteral("листы %1–%2").arg(first).arg(last);
}

// A label and its value, on lines of the title page.
struct Entry {
  QString label;
  QString value;
};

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

class ReportBuilder {
 public:
  ReportBuilder(const Calculation& calculation, const QDate& date, Sheet& sheet)
      : calculation_(calculation),
        network_(calculation),
        category_(calculation.ChosenCategory()),
        date_(date),
        sheet_(sheet) {
    if (category_ != nullptr)
      unit_ = Utf8(category_->unit);
  }

  void Plan() {
    PlanTitle();
    PlanTable();
    PlanDiagram();
    PlanProfile();
  }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  QPageLayout::Orientation Orientation(int page) const { return pages_[page].orientation; }

  void PaintPage(int page) {
    const Page& plan = pages_[page];
    const QSizeF size = PageSize(plan.orientation);
    const QRectF content = ContentOf(plan.orientation);
    const QFont running = ReportFont(7.5);
    if (page > 0) {
      const double y = kMarginTop;
      const QString title =
          sheet_.Elided(QStringLiteral("Гидравлический расчет газопровода «%1»").arg(NameText()),
                        running, content.width() * 0.7);
      sheet_.TextInBox(QRectF(content.left(), y, content.width(), 5), Qt::AlignLeft, title, running,
                       kRunningColor);
      sheet_.TextInBox(QRectF(content.left(), y, content.width(), 5), Qt::AlignRight, plan.part,
                       running, kRunningColor);
      sheet_.Line(QPointF(content.left(), y + 6), QPointF(content.right(), y + 6), 0.15);
    }
    const double footer = size.height() - kMarginBottom - 5;
    sheet_.Line(QPointF(content.left(), footer - 1), QPointF(content.right(), footer - 1), 0.15);
    sheet_.TextInBox(QRectF(content.left(), footer, content.width(), 5), Qt::AlignLeft,
                     date_.toString(QStringLiteral("dd.MM.yyyy")), running, kRunningColor);
    sheet_.TextInBox(QRectF(content.left(), footer, content.width(), 5), Qt::AlignRight,
                     QStringLiteral("Лист %1 из %2").arg(page + 1).arg(PageCount()),
                     ReportFont(8.5, true));
    plan.paint(content);
  }

 private:
  struct Page {
    QPageLayout::Orientation orientation;
    QString part;  // named in the running head
    std::function<void(const QRectF& content)> paint;
  };

  void AddPage(QPageLayout::Orientation orientation, const QString& part,
               std::function<void(const QRectF&)> paint) {
    pages_.push_back({orientation, part, std::move(paint)});
  }

  QString NameText() const {
    const QString name = Utf8(calculation_.CalcName());
    return name.isEmpty() ? QStringLiteral("без названия") : name;
  }

  QString WithUnit(const QString& value) const { return report::WithUnit(value, unit_); }

  QString TieInText() const {
    QString text = Utf8(calculation_.Table().Cell(kColStartPressure, 1));
    if (text.isEmpty()) text = Utf8(calculation_.TieInText());
    return text.isEmpty() ? QStringLiteral("не задано") : WithUnit(text);
  }

  // --- the title page: what was computed, the summary, the contents, the pipes ---------------

  std::vector<Entry> Properties() const {
    return {
        {QStringLiteral("Система газораспределения"), category_ != nullptr
                                                          ? Utf8(std::string(category_->itemText))
                                                          : QStringLiteral("не выбрана")},
        {QStringLiteral("Давление газа в точке врезки"), TieInText()},
        {QStringLiteral("Дата"), date_.toString(QStringLiteral("dd.MM.yyyy"))},
        {QStringLiteral("Методика расчета"),
         QStringLiteral("СП 42-101-2003 «Общие положения по проектированию и строительству "
                        "газораспределительных систем из металлических и полиэтиленовых "
                        "труб»")},
    };
  }

  std::vector<Entry> Summary() const {
    const SectionCounts counts = CountSections(network_);
    std::vector<Entry> entries = {
        {QStringLiteral("Участков"), QString::number(counts.total)},
        {QStringLiteral("   рассчитано"), QString::number(counts.computed)},
    };
    const auto listed = [&](int count, SectionState state) {
      QString text = QString::number(count);
      if (count > 0)
        text += QStringLiteral(" (%1 %2)")
                    .arg(count == 1 ? QStringLiteral("участок") : QStringLiteral("участки"),
                         NumberRanges(network_.SectionsIn(state)));
      return text;
    };
    entries.push_back({QStringLiteral("   нет давления в конце"),
                       listed(counts.noPressure, SectionState::kNoPressure)});
    entries.push_back({QStringLiteral("   не рассчитано: не хватает данных"),
                       listed(counts.incomplete, SectionState::kIncomplete)});
    const int lowest = network_.LowestPressureNode();
    if (lowest != 0) {
      entries.push_back({QStringLiteral("Наименьшее давление в конце участка"),
                         QStringLiteral("%1 — участок %2, узел %3")
                             .arg(WithUnit(Utf8(network_.PressureText(lowest))))
                             .arg(lowest - 1)
                             .arg(lowest)});
      if (const std::optional<double> distance = network_.Distance(lowest))
        entries.push_back({QStringLiteral("Расстояние до него от точки врезки"),
                           ShortNumber(*distance) + QStringLiteral(" м")});
    } else {
      entries.push_back(
          {QStringLiteral("Наименьшее давление в конце участка"), QStringLiteral("нет")});
    }
    double total = 0;
    int decimals = 0;
    for (int k = 1; k <= network_.SectionCount(); ++k) {
      if (const std::optional<double> length = network_.Length(k)) {
        total += *length;
        decimals = std::max(decimals, DecimalsOf(calculation_.Table().Cell(kColLength, k)));
      }
    }
    entries.push_back({QStringLiteral("Длина всех участков"),
                       DecimalText(total, decimals) + QStringLiteral(" м")});
    return entries;
  }

  std::vector<Entry> Contents() const {
    return {
        {QStringLiteral("Итоги расчета, ведомость труб"), PagesText(1, titlePages_)},
        {QStringLiteral("Расчетная таблица участков"), PagesText(tablePage_, diagramPage_ - 1)},
        {QStringLiteral("Схема сети"), PagesText(diagramPage_, profilePage_ - 1)},
        {QStringLiteral("Профиль давления"), PagesText(profilePage_, profilePage_)},
    };
  }

  static constexpr double kLabelWidth = 68;
  static constexpr double kEntryGap = 1.2;

  double EntryHeight(const Entry& entry, double width) const {
    return std::max(
        sheet_.WrappedHeight(entry.label, ReportFont(9.5, false, true), kLabelWidth - 2),
        sheet_.WrappedHeight(entry.value, ReportFont(9.5), width - kLabelWidth));
  }

  double EntriesHeight(const std::vector<Entry>& entries, double width) const {
    double height = 0;
    for (const Entry& entry : entries) height += EntryHeight(entry, width) + kEntryGap;
    return height;
  }

  double PaintEntries(const std::vector<Entry>& entries, QPointF at, double width) {
    double y = at.y();
    for (const Entry& entry : entries) {
      const double h = EntryHeight(entry, width);
      sheet_.WrappedText(QRectF(at.x(), y, kLabelWidth - 2, h), entry.label,
                         ReportFont(9.5, false, true));
      sheet_.WrappedText(QRectF(at.x() + kLabelWidth, y, width - kLabelWidth, h), entry.value,
                         ReportFont(9.5));
      y += h + kEntryGap;
    }
    return y;
  }

  double Heading(const QString& text, QPointF at, double width) {
    sheet_.TextInBox(QRectF(at, QSizeF(width, 6)), Qt::AlignLeft, text, ReportFont(11, true));
    return at.y() + kHeadingHeight;
  }

  static constexpr double kHeadingHeight = 8;
  static constexpr double kBlockGap = 5;
  static constexpr double kTitleLine = 16;  // the title, above the name
  static constexpr double kContentsLine = 5 + kEntryGap;

  // What PaintTitle takes, down to the heading of the pipes.
  double TitleHeight(double nameHeight, double width) const {
    return kTitleLine + nameHeight + kBlockGap + EntriesHeight(Properties(), width) + kBlockGap +
           kHeadingHeight + EntriesHeight(Summary(), width) + kBlockGap + kHeadingHeight +
           static_cast<double>(Contents().size()) * kContentsLine + kBlockGap;
  }

  void PlanTitle() {
    const QRectF content = ContentOf(QPageLayout::Portrait);
    const double width = content.width();
    const double nameHeight = sheet_.WrappedHeight(NameText(), ReportFont(13), width);
    const double topBlocks = TitleHeight(nameHeight, width) + kHeadingHeight;

    const PipeList pipes = MakePipeList(network_);
    std::vector<TableRow> rows = PipeRows(pipes);
    QString leftOut;
    if (!pipes.leftOut.empty())
      leftOut =
          QStringLiteral("Не вошли в ведомость (не указан материал, диаметр или длина): %1 %2.")
              .arg(
                  pipes.leftOut.size() == 1 ? QStringLiteral("участок") : QStringLiteral("участки"),
                  NumberRanges(pipes.leftOut));
    const double pipeWidth = std::min(width, 120.0);
    auto table = std::make_shared<TableSetter>(
        sheet_,
        std::vector<TableColumn>{{QStringLiteral("Материал трубы"), false, true, 45},
                                 {QStringLiteral("Dy, мм")},
                                 {QStringLiteral("Участков")},
                                 {QStringLiteral("Длина, м")}},
        std::move(rows), pipeWidth);
    const double leftOutHeight =
        leftOut.isEmpty() ? 0 : sheet_.WrappedHeight(leftOut, ReportFont(9), width) + 3;

    // The pipe rows flow from the title page onto pages of their own.
    struct Slice {
      int first, count;
    };
    std::vector<Slice> slices;
    int next = 0;
    double room = content.height() - topBlocks;
    do {
      int count = std::min(table->RowCount() - next, table->RowsFitting(room));
      // The note under the table goes with its last rows.
      if (next + count == table->RowCount() &&
          table->HeaderHeight() + count * table->RowHeight() + leftOutHeight > room)
        count = std::max(0, count - 1);
      slices.push_back({next, count});
      next += count;
      room = content.height() - kHeadingHeight;
    } while (next < table->RowCount());
    titlePages_ = static_cast<int>(slices.size());

    for (std::size_t s = 0; s < slices.size(); ++s) {
      const Slice slice = slices[s];
      const bool last = s + 1 == slices.size();
      AddPage(QPageLayout::Portrait, QStringLiteral("Итоги расчета"),
              [this, s, slice, last, table, leftOut, nameHeight](const QRectF& content) {
                double y = content.top();
                const double width = content.width();
                if (s == 0) {
                  y = PaintTitle(content, nameHeight);
                  y = Heading(QStringLiteral("Ведомость труб"), QPointF(content.left(), y), width);
                } else {
                  y = Heading(QStringLiteral("Ведомость труб (продолжение)"),
                              QPointF(content.left(), y), width);
                }
                if (table->RowCount() == 0) {
                  sheet_.WrappedText(QRectF(content.left(), y, width, 10),
                                     QStringLiteral("Нет участков с указанными материалом, "
                                                    "диаметром и длиной."),
                                     ReportFont(9));
                  y += 6;
                } else if (slice.count > 0) {
                  y = table->Paint(sheet_, QPointF(content.left(), y), slice.first, slice.count);
                }
                if (last && !leftOut.isEmpty())
                  sheet_.WrappedText(QRectF(content.left(), y + 2, width, 20), leftOut,
                                     ReportFont(9));
              });
    }
  }

  double PaintTitle(const QRectF& content, double nameHeight) {
    const double width = content.width();
    const double left = content.left();
    double y = content.top();
    sheet_.TextInBox(QRectF(left, y + 3, width, 9), Qt::AlignHCenter,
                     QStringLiteral("Гидравлический расчет газопровода"), ReportFont(16, true));
    y += kTitleLine;
    sheet_.WrappedText(QRectF(left, y, width, nameHeight), NameText(), ReportFont(13),
                       Qt::AlignHCenter);
    y += nameHeight + 2;
    sheet_.Line(QPointF(left, y), QPointF(content.right(), y), 0.3);
    y += kBlockGap - 2;
    y = PaintEntries(Properties(), QPointF(left, y), width) + kBlockGap;
    y = Heading(QStringLiteral("Итоги расчета"), QPointF(left, y), width);
    y = PaintEntries(Summary(), QPointF(left, y), width) + kBlockGap;
    y = Heading(QStringLiteral("Содержание"), QPointF(left, y), width);
    for (const Entry& entry : Contents()) {
      const QFont font = ReportFont(9.5);
      sheet_.TextInBox(QRectF(left, y, width, 5), Qt::AlignLeft, entry.label, font);
      sheet_.TextInBox(QRectF(left, y, kLabelWidth + 40, 5), Qt::AlignRight, entry.value, font);
      y += kContentsLine;
    }
    return y + kBlockGap;
  }

  // --- the table of sections -----------------------------------------------------------------

  static constexpr double kLegendHeight = 12;

  void PlanTable() {
    const SectionTable& table = calculation_.Table();
    const QString unit = unit_.isEmpty() ? QString() : QStringLiteral(",\n") + unit_;
    std::vector<TableColumn> columns = {
        {QStringLiteral("№\nуч.")},     {QStringLiteral("Нач.\nузел")},
        {QStringLiteral("Кон.\nузел")}, {QStringLiteral("Q,\nм³/ч")},
        {QStringLiteral("L,\nм")},      {QStringLiteral("Материал\nтрубы"), false},
        {QStringLiteral("Dy,\nмм")},    {QStringLiteral("Pн") + unit},
        {QStringLiteral("Pк") + unit},  {QStringLiteral("Примечание"), false, true, 42},
    };
    // Which column shows a missing input.
    constexpr std::pair<unsigned, int> kMissingColumn[] = {
        {kMissingStartNode, kColStartNode}, {kMissingFlow, kColFlow},
        {kMissingLength, kColLength},       {kMissingMaterial, kColMaterial},
        {kMissingDiameter, kColDiameter},   {kMissingStartPressure, kColStartPressure},
    };
    std::vector<TableRow> rows;
    rows.reserve(network_.SectionCount());
    const int lowest = network_.LowestPressureNode();
    for (int k = 1; k <= network_.SectionCount(); ++k) {
      TableRow row;
      row.cells.reserve(kColCount + 1);
      row.cells.push_back(QString::number(k));
      for (int col = kColStartNode; col < kColCount; ++col)
        row.cells.push_back(Utf8(table.Cell(col, k)));
      QString note;
      switch (network_.State(k)) {
        case SectionState::kComputed:
          if (k + 1 == lowest) {
            note = QStringLiteral("наименьшее давление");
            row.strong = 1u << kColEndPressure;
          }
          break;
        case SectionState::kNoPressure:
          row.style = kRowBold | kRowShaded;
          note = QStringLiteral("не хватает давления");
          break;
        case SectionState::kIncomplete:
          row.style = kRowItalic;
          for (const auto& [bit, col] : kMissingColumn)
            if (network_.Missing(k) & bit) row.hatched |= 1u << col;
          note = IncompleteNote(network_.Missing(k));
          break;
      }
      row.cells.push_back(note);
      rows.push_back(std::move(row));
    }
    const QRectF content = ContentOf(QPageLayout::Portrait);
    auto setter =
        std::make_shared<TableSetter>(sheet_, std::move(columns), std::move(rows), content.width());
    tablePage_ = PageCount() + 1;
    int next = 0;
    bool first = true;
    do {
      const double room = content.height() - (first ? kHeadingHeight + kLegendHeight : 0);
      const int count = std::min(setter->RowCount() - next, std::max(1, setter->RowsFitting(room)));
      AddPage(QPageLayout::Portrait, QStringLiteral("Расчетная таблица участков"),
              [this, setter, next, count, first](const QRectF& content) {
                double y = content.top();
                if (first) {
                  y = Heading(QStringLiteral("Расчетная таблица участков"),
                              QPointF(content.left(), y), content.width());
                  y = PaintTableLegend(QPointF(content.left(), y), content.width());
                }
                if (count > 0) setter->Paint(sheet_, QPointF(content.left(), y), next, count);
              });
      next += count;
      first = false;
    } while (next < setter->RowCount());
  }

  double PaintTableLegend(QPointF at, double width) {
    const QFont font = ReportFont(8);
    const QRectF shaded(at.x(), at.y() + 0.5, 8, 3.5);
    sheet_.Fill(shaded, QColor(212, 212, 212));
    sheet_.Frame(shaded, 0.1);
    sheet_.TextInBox(QRectF(at.x() + 10, at.y(), width - 10, 4.5), Qt::AlignLeft,
                     QStringLiteral("Серый фон, жирный шрифт — в конце участка нет давления "
                                    "(давления в начале не хватает на участок)."),
                     font);
    const QRectF hatched(at.x(), at.y() + 5.5, 8, 3.5);
    sheet_.Hatch(hatched, 1.2, 0.12, QColor(110, 110, 110));
    sheet_.Frame(hatched, 0.1);
    sheet_.TextInBox(QRectF(at.x() + 10, at.y() + 5, width - 10, 4.5), Qt::AlignLeft,
                     QStringLiteral("Курсив — участок не рассчитан; штриховка — чего для "
                                    "расчета не хватает."),
                     font);
    return at.y() + kLegendHeight;
  }

  // --- the diagram -------------------------------------------------------------------------

  void PlanDiagram() {
    const QRectF content = ContentOf(QPageLayout::Portrait);
    const double keyHeight = DiagramKeyHeight(sheet_, content.width(), unit_);
    const double top = kHeadingHeight + keyHeight + 3;
    auto pages = std::make_shared<std::vector<DiagramPage>>(
        LayOutDiagram(network_, unit_, DiagramTextWidth(sheet_),
                      QSizeF(content.width(), content.height() - top)));
    diagramPage_ = PageCount() + 1;
    for (std::size_t i = 0; i < pages->size(); ++i) {
      AddPage(QPageLayout::Portrait, QStringLiteral("Схема сети"),
              [this, pages, i, keyHeight, top](const QRectF& content) {
                Heading(i == 0 ? QStringLiteral("Схема сети")
                               : QStringLiteral("Схема сети (продолжение)"),
                        content.topLeft(), content.width());
                PaintDiagramKey(sheet_,
                                QRectF(content.left(), content.top() + kHeadingHeight,
                                       content.width(), keyHeight),
                                unit_);
                PaintDiagramPage(sheet_, (*pages)[i], content.topLeft() + QPointF(0, top));
              });
    }
  }

  // --- the pressure profile ----------------------------------------------------------------

  void PlanProfile() {
    profilePage_ = PageCount() + 1;
    AddPage(QPageLayout::Landscape, QStringLiteral("Профиль давления"),
            [this](const QRectF& content) {
              const double y =
                  Heading(QStringLiteral("Профиль давления"), content.topLeft(), content.width());
              PaintProfile(sheet_, network_, MakeProfile(network_, category_), unit_,
                           QRectF(content.left(), y, content.width(), content.bottom() - y));
            });
  }

  const Calculation& calculation_;
  Network network_;
  const Category* category_;
  QString unit_;
  QDate date_;
  Sheet& sheet_;
  std::vector<Page> pages_;
  int titlePages_ = 1;
  int tablePage_ = 0;
  int diagramPage_ = 0;
  int profilePage_ = 0;
};

QPageLayout A4(QPageLayout::Orientation orientation) {
  return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Millimeter);
}

}  // namespace

QString RussianWriteReason(QFileDevice::FileError error) {
  switch (error) {
    case QFileDevice::PermissionsError:
      return QStringLiteral("нет прав на запись в эту папку или в этот файл");
    case QFileDevice::OpenError:
      return QStringLiteral(
          "файл не открывается для записи (нет такой папки, или на месте файла папка)");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
      return QStringLiteral("данные не записались (нет места на диске?)");
    case QFileDevice::RenameError:
      return QStringLiteral("старый файл не удалось заменить новым");
    default:
      return QStringLiteral("ошибка записи");
  }
}

bool WriteReport(const Calculation& calculation, QIODevice& device, const QDate& date) {
  QPdfWriter writer(&device);
  writer.setPageLayout(A4(QPageLayout::Portrait));
  const QString name = Utf8(calculation.CalcName());
  writer.setTitle(QStringLiteral("Гидравлический расчет газопровода") +
                  (name.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(name)));
  writer.setCreator(QStringLiteral("Norvan"));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  Sheet sheet(painter, writer.resolution() / 25.4);
  ReportBuilder builder(calculation, date, sheet);
  builder.Plan();
  for (int page = 0; page < builder.PageCount(); ++page) {
    if (page > 0) {
      writer.setPageLayout(A4(builder.Orientation(page)));
      if (!writer.newPage()) return false;
    }
    builder.PaintPage(page);
  }
  return painter.end();
}

std::optional<WriteFailure> WriteReportFile(const Calculation& calculation, const QString& pdfPath,
                                            const QDate& date) {
  QSaveFile file(pdfPath);
  if (!file.open(QIODevice::WriteOnly)) return WriteFailure{file.error(), file.errorString()};
  if (!WriteReport(calculation, file, date)) {
    const WriteFailure failure{
        file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError,
        file.errorString()};
    file.cancelWriting();
    return failure;
  }
  if (!file.commit()) return WriteFailure{file.error(), file.errorString()};
  return std::nullopt;
}

bool WriteReport(const Calculation& calculation, const QString& pdfPath, const QDate& date,
                 QString* problem) {
  const bool existed = QFileInfo::exists(pdfPath);
  const std::optional<WriteFailure> failure = WriteReportFile(calculation, pdfPath, date);
  if (!failure) return true;
  if (problem != nullptr) {
    *problem = QStringLiteral("Отчет не записан в файл «%1»: %2 (%3).")
                   .arg(QDir::toNativeSeparators(pdfPath), RussianWriteReason(failure->error),
                        failure->systemText);
    if (existed) *problem += QStringLiteral(" Прежний файл остался как был.");
  }
  return false;
}

}  // namespace norvan::report
