#include "app/ResultsModel.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/QtText.h"
#include "calc/errors.h"
#include "calc/number.h"

namespace norvan::app {

namespace {

// The result each results column shows.
ResultQuantity QuantityOf(int column) {
  switch (column) {
    case ResultsModel::kDrop:
      return ResultQuantity::kDrop;
    case ResultsModel::kDropPerLength:
      return ResultQuantity::kDropPerLength;
    case ResultsModel::kVelocity:
      return ResultQuantity::kVelocity;
    case ResultsModel::kReynolds:
      return ResultQuantity::kReynolds;
    case ResultsModel::kFriction:
      return ResultQuantity::kFrictionFactor;
    default:
      return ResultQuantity::kLossFromTieIn;
  }
}

bool IsResultNumber(int column) {
  return column == ResultsModel::kDrop || column == ResultsModel::kDropPerLength ||
         column == ResultsModel::kVelocity || column == ResultsModel::kReynolds ||
         column == ResultsModel::kFriction || column == ResultsModel::kLossFromTieIn;
}

bool IsCellNumber(int column) {
  return column == ResultsModel::kNumber || column == ResultsModel::kStartNode ||
         column == ResultsModel::kEndNode || column == ResultsModel::kFlow ||
         column == ResultsModel::kLength || column == ResultsModel::kDiameter ||
         column == ResultsModel::kStartPressure || column == ResultsModel::kEndPressure;
}

// A cell's number for sorting; texts that are no number («нет давления», empty) sort after every
// number.
double NumberOf(std::string_view text) {
  if (text.empty()) return std::numeric_limits<double>::infinity();
  try {
    return static_cast<double>(StrToFloat(text));
  } catch (const CalcError&) {
    return std::numeric_limits<double>::infinity();
  }
}

}  // namespace

ResultsModel::ResultsModel(const Calculation& calculation, PipeOf pipeOf, QObject* parent)
    : QAbstractTableModel(parent), calculation_(calculation), pipeOf_(std::move(pipeOf)) {
  results_.Update(calculation_);
  mark_ = calculation_.Table().TakeMark();
  Rebuild();
}

int ResultsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumns;
}

int ResultsModel::ShownRow(int tableRow) const {
  if (tableRow < 0 || tableRow >= static_cast<int>(shownRow_.size())) return -1;
  return shownRow_[tableRow];
}

bool ResultsModel::HasRemark(int tableRow) const {
  return results_.Row(tableRow).state != SectionState::kNormal;
}

QString ResultsModel::CellText(int tableRow, int column) const {
  const SectionTable& table = calculation_.Table();
  if (column <= kEndPressure) return Text(table.Cell(column, tableRow));
  if (column == kPipe) return pipeOf_ ? Text(pipeOf_(tableRow)) : QString();
  const SectionResult& result = results_.Row(tableRow);
  if (column == kRegime) return result.regime ? Text(RegimeText(*result.regime)) : QString();
  if (column == kState) return Text(StateText(result.state));
  return Text(results_.Text(tableRow, QuantityOf(column)));
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(shown_.size())) return {};
  const int tableRow = shown_[index.row()];
  if (tableRow >= results_.RowCount() || tableRow >= calculation_.Table().RowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return CellText(tableRow, index.column());
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter |
                                 (IsResultNumber(index.column()) || IsCellNumber(index.column())
                                      ? Qt::AlignRight
                                      : Qt::AlignLeft));
    case Qt::FontRole:
      // A row with a remark reads as such in black and white too.
      if (HasRemark(tableRow)) {
        QFont font;
        font.setBold(true);
        return font;
      }
      return {};
    default:
      return {};
  }
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  const QString unit = results_.Settings().formula == PressureFormula::kLow ? QStringLiteral("Па")
                                                                            : QStringLiteral("МПа");
  switch (section) {
    case kNumber:
      return QStringLiteral("№");
    case kStartNode:
      return QStringLiteral("№ н.уч.");
    case kEndNode:
      return QStringLiteral("№ к.уч.");
    case kFlow:
      return QStringLiteral("Q, м³/ч");
    case kLength:
      return QStringLiteral("L, м");
    case kMaterial:
      return QStringLiteral("Материал");
    case kDiameter:
      return QStringLiteral("Dy, мм");
    case kStartPressure:
      return QStringLiteral("Pн, ") + unit;
    case kEndPressure:
      return QStringLiteral("Pк, ") + unit;
    case kPipe:
      return QStringLiteral("Труба");
    case kDrop:
      return QStringLiteral("ΔP, ") + unit;
    case kDropPerLength:
      return QStringLiteral("ΔP/L, Па/м");
    case kVelocity:
      return QStringLiteral("v, м/с");
    case kReynolds:
      return QStringLiteral("Re");
    case kRegime:
      return QStringLiteral("Режим");
    case kFriction:
      return QStringLiteral("λ");
    case kLossFromTieIn:
      return QStringLiteral("Потери от точки врезки, ") + unit;
    case kState:
      return QStringLiteral("Состояние");
    default:
      return {};
  }
}

bool ResultsModel::Keeps(int tableRow) const {
  if (onlyRemarks_ && !HasRemark(tableRow)) return false;
  if (filter_.isEmpty()) return true;
  for (int column = 0; column < kColumns; ++column)
    if (CellText(tableRow, column).contains(filter_, Qt::CaseInsensitive)) return true;
  return false;
}

void ResultsModel::Rebuild() {
  beginResetModel();
  mark_ = calculation_.Table().TakeMark();
  const int sections = results_.SectionCount();
  shown_.clear();
  shownRow_.assign(static_cast<std::size_t>(results_.RowCount()), -1);
  for (int row = 1; row <= sections; ++row)
    if (Keeps(row)) shown_.push_back(row);
  Reorder();
  endResetModel();
}

// Orders the shown rows by the sort column (stable: equal keys keep the table's order).
void ResultsModel::Reorder() {
  if (sortColumn_ >= 0) {
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    if (IsResultNumber(sortColumn_) || IsCellNumber(sortColumn_)) {
      std::vector<std::pair<double, int>> keys;
      keys.reserve(shown_.size());
      const SectionTable& table = calculation_.Table();
      for (int row : shown_) {
        double key = std::numeric_limits<double>::infinity();
        if (IsCellNumber(sortColumn_)) {
          key = NumberOf(table.Cell(sortColumn_, row));
        } else if (const auto value = results_.Row(row).Get(QuantityOf(sortColumn_))) {
          key = *value;
        }
        keys.emplace_back(key, row);
      }
      // Rows without a number stay last either way.
      std::stable_sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        if (std::isinf(a.first) || std::isinf(b.first))
          return !std::isinf(a.first) && std::isinf(b.first);
        return ascending ? a.first < b.first : a.first > b.first;
      });
      for (std::size_t i = 0; i < keys.size(); ++i) shown_[i] = keys[i].second;
    } else {
      std::vector<std::pair<QString, int>> keys;
      keys.reserve(shown_.size());
      for (int row : shown_) keys.emplace_back(CellText(row, sortColumn_), row);
      std::stable_sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        const int order = QString::localeAwareCompare(a.first, b.first);
        return ascending ? order < 0 : order > 0;
      });
      for (std::size_t i = 0; i < keys.size(); ++i) shown_[i] = keys[i].second;
    }
  }
  std::fill(shownRow_.begin(), shownRow_.end(), -1);
  for (std::size_t i = 0; i < shown_.size(); ++i) shownRow_[shown_[i]] = static_cast<int>(i);
}

void ResultsModel::sort(int column, Qt::SortOrder order) {
  sortColumn_ = column;
  sortOrder_ = order;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  const QModelIndexList before = persistentIndexList();
  std::vector<int> tableRows;
  for (const QModelIndex& index : before) tableRows.push_back(shown_[index.row()]);
  Reorder();
  QModelIndexList after;
  for (std::size_t i = 0; i < tableRows.size(); ++i)
    after << index(shownRow_[tableRows[i]], before[static_cast<qsizetype>(i)].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultsModel::SetFilter(const QString& text, bool onlyRemarks) {
  filter_ = text.trimmed();
  onlyRemarks_ = onlyRemarks;
  Rebuild();
}

void ResultsModel::Refresh() {
  const int sectionsBefore = results_.SectionCount();
  const int rowsBefore = results_.RowCount();
  std::vector<int> changed = results_.Update(calculation_);
  const int sections = results_.SectionCount();
  // Rows whose cells were written (a material of a row not computed changes no result).
  const SectionTable& table = calculation_.Table();
  if (!table.ReplacedSince(mark_)) {
    const int rows = std::min(table.RowCount(), rowsBefore);
    for (int row = 1; row < rows; ++row)
      if (table.RowChangedSince(row, mark_)) changed.push_back(row);
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  }
  mark_ = table.TakeMark();
  // A table replaced, shrunk or changed in most rows is shown anew.
  if (results_.RowCount() < rowsBefore || sections < sectionsBefore ||
      changed.size() > shown_.size() / 2 + 64) {
    Rebuild();
    return;
  }
  shownRow_.resize(static_cast<std::size_t>(results_.RowCount()), -1);
  bool membershipChanged = false;
  for (int row : changed) {
    if (row > sections) continue;
    const bool kept = Keeps(row);
    if (kept != (ShownRow(row) >= 0) && row <= sectionsBefore) membershipChanged = true;
  }
  if (membershipChanged) {
    Rebuild();
    return;
  }
  // Sections new at the end join the list.
  std::vector<int> added;
  for (int row = sectionsBefore + 1; row <= sections; ++row)
    if (Keeps(row)) added.push_back(row);
  if (!added.empty()) {
    const int first = static_cast<int>(shown_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    for (int row : added) {
      shownRow_[row] = static_cast<int>(shown_.size());
      shown_.push_back(row);
    }
    endInsertRows();
  }
  for (int row : changed) {
    const int shown = ShownRow(row);
    if (shown >= 0) emit dataChanged(index(shown, 0), index(shown, kColumns - 1));
  }
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

QString ResultsModel::RowsAsText(const std::vector<int>& shownRows) const {
  QString text;
  for (int column = 0; column < kColumns; ++column) {
    if (column > 0) text += QLatin1Char('\t');
    text += headerData(column, Qt::Horizontal).toString();
  }
  text += QLatin1Char('\n');
  for (int shown : shownRows) {
    const int row = shown_[shown];
    for (int column = 0; column < kColumns; ++column) {
      if (column > 0) text += QLatin1Char('\t');
      text += CellText(row, column);
    }
    text += QLatin1Char('\n');
  }
  return text;
}

}  // namespace norvan::app
