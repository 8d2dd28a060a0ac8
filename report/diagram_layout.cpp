#include "report/diagram_layout.h"

#include <algorithm>

#include "report/summary.h"

namespace norvan::report {
namespace {

QString Cell(const Network& network, int col, int section) {
  return Utf8(network.Table().Cell(col, section));
}

// The child of a node whose subtree is largest (the first of equals); 0 for a leaf.
int HeavyChild(const Network& network, int node) {
  int heavy = 0;
  for (int section : network.Children(node)) {
    const int child = section + 1;
    if (heavy == 0 || network.SubtreeSize(child) > network.SubtreeSize(heavy)) heavy = child;
  }
  return heavy;
}

struct NodeLabels {
  QString section;  // empty for node 1
  QString number;
  QString pressure;
  LabelRole pressureRole;
  MarkerKind marker;
};

NodeLabels LabelsOf(const Network& network, int node, const QString& unit) {
  NodeLabels labels;
  labels.number = QString::number(node);
  const QString text = Utf8(network.PressureText(node));
  labels.pressureRole = LabelRole::kPressure;
  if (node == 1) {
    labels.marker = MarkerKind::kTieIn;
    labels.pressure = QStringLiteral("точка врезки") +
                      (text.isEmpty() ? QString() : QStringLiteral(", ") + WithUnit(text, unit));
    return labels;
  }
  labels.section = SectionLabel(network, node - 1);
  if (network.HasNoPressure(node)) {
    labels.marker = MarkerKind::kNoPressure;
    labels.pressure = text;
    labels.pressureRole = LabelRole::kPressureStrong;
  } else if (network.Pressure(node)) {
    labels.marker = MarkerKind::kComputed;
    labels.pressure = WithUnit(text, unit);
    if (node == network.LowestPressureNode()) labels.pressureRole = LabelRole::kPressureStrong;
  } else {
    labels.marker = MarkerKind::kNotComputed;
    labels.pressure = QStringLiteral("—");
  }
  return labels;
}

}  // namespace

QString SectionLabel(const Network& network, int section) {
  QString label = QStringLiteral("уч. ") + QString::number(section);
  if (network.StartNode(section) == 0) label += QStringLiteral(" · не присоединен");
  const QString pipe = QString::fromStdString(network.PipeText(section));
  if (!pipe.isEmpty()) label += QStringLiteral(" · ") + pipe;
  const QString length = Cell(network, kColLength, section);
  if (!length.isEmpty()) label += QStringLiteral(" · ") + length + QStringLiteral(" м");
  const QString flow = Cell(network, kColFlow, section);
  if (!flow.isEmpty()) label += QStringLiteral(" · ") + flow + QStringLiteral(" м³/ч");
  return label;
}

QString ContinuedOnText(int sheet) {
  return QStringLiteral("→ лист %1").arg(sheet);
}

QString ContinuedFromText(int sheet) {
  return QStringLiteral("← лист %1").arg(sheet);
}

std::vector<DiagramRow> DiagramWalk(const Network& network) {
  std::vector<DiagramRow> walk;
  walk.reserve(network.NodeCount());
  std::vector<DiagramRow> stack;
  std::vector<int> roots = {1};
  for (int k = 1; k <= network.SectionCount(); ++k)
    if (network.StartNode(k) == 0) roots.push_back(k + 1);
  for (int root : roots) {
    stack.push_back({root, 0, false});
    while (!stack.empty()) {
      const DiagramRow row = stack.back();
      stack.pop_back();
      walk.push_back(row);
      // The others in ascending order, the heavy child last: pushed in reverse.
      const int heavy = HeavyChild(network, row.node);
      if (heavy != 0) stack.push_back({heavy, row.level, true});
      const std::vector<int>& children = network.Children(row.node);
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (*it + 1 != heavy) stack.push_back({*it + 1, row.level + 1, false});
    }
  }
  return walk;
}

std::vector<DiagramPage> LayOutDiagram(const Network& network, const QString& unit,
                                       const TextWidth& width, QSizeF area, int firstSheet,
                                       const DiagramStyle& style) {
  const std::vector<DiagramRow> walk = DiagramWalk(network);
  const int rows = static_cast<int>(walk.size());
  const double r = style.markerRadius;
  const double lineH = style.lineHeight;
  const double pitch = style.RowPitch();

  std::vector<NodeLabels> labels(rows);
  std::vector<int> rowOf(network.NodeCount() + 1, -1);
  const double widestContinuation =
      width(QString::number(network.NodeCount()), LabelRole::kContinuation);
  // The step must hold the number of the widest node atop a continued line.
  const double indent = std::max(style.minIndent, widestContinuation + style.labelGap);
  // Room left of the first step for a number atop a continued line, centred on it, and for the
  // widest sign: the tie-in triangle, the ring round the lowest pressure.
  const double inset = std::max({widestContinuation / 2, style.haloRadius + style.penReach,
                                 style.tieInHalf * r + style.penReach});
  // A cut line's mark, "→ лист N", right of the rightmost line a column can hold.
  const double markWidth = width(ContinuedOnText(9999), LabelRole::kContinuation);
  int deepest = 0;
  for (const DiagramRow& row : walk) deepest = std::max(deepest, row.level);
  const auto capped = [&](double w) { return std::min(w, style.maxLabelWidth); };
  double columnWidth = 0;
  // The labels' widths as set, and as they would be uncut (a wider one is elided).
  std::vector<double> sectionWidth(rows), numberWidth(rows), pressureWidth(rows);
  std::vector<double> sectionFull(rows), pressureFull(rows);
  for (int i = 0; i < rows; ++i) {
    const int node = walk[i].node;
    rowOf[node] = i;
    labels[i] = LabelsOf(network, node, unit);
    sectionFull[i] = width(labels[i].section, LabelRole::kSection);
    sectionWidth[i] = labels[i].section.isEmpty() ? 0 : capped(sectionFull[i]);
    numberWidth[i] = width(labels[i].number, LabelRole::kNode);
    pressureFull[i] = width(labels[i].pressure, labels[i].pressureRole);
    pressureWidth[i] = capped(pressureFull[i]);
    const double text =
        std::max(sectionWidth[i], numberWidth[i] + style.labelGap + pressureWidth[i]);
    columnWidth = std::max(columnWidth, inset + r + walk[i].level * indent + style.labelGap + text);
  }
  columnWidth = std::max(
      columnWidth, inset + deepest * indent + widestContinuation / 2 + style.labelGap + markWidth);

  // Columns: as many as fit side by side, spread over the width; each starts with a band for the
  // numbers of the lines that continue into it and ends with one for the mark of those cut.
  const double gap = std::max(style.columnGap, indent);
  const int perPage = std::max(1, static_cast<int>((area.width() + gap) / (columnWidth + gap)));
  const double columnPitch = (area.width() + gap) / perPage;
  const double band = lineH;
  const int rowsPerColumn = std::max(1, static_cast<int>((area.height() - 2 * band) / pitch));
  const int columnCount = (rows + rowsPerColumn - 1) / rowsPerColumn;

  std::vector<DiagramPage> pages((columnCount + perPage - 1) / perPage);
  std::vector<DiagramColumn*> columns;
  for (int c = 0; c < columnCount; ++c) {
    DiagramColumn& column = pages[c / perPage].columns.emplace_back();
    column.frame =
        QRectF((c % perPage) * columnPitch, 0, columnPitch - gap, 2 * band + rowsPerColumn * pitch);
    column.firstRow = c * rowsPerColumn;
    column.rowCount = std::min(rowsPerColumn, rows - column.firstRow);
  }
  for (DiagramPage& page : pages)
    for (DiagramColumn& column : page.columns) columns.push_back(&column);

  const auto columnOf = [&](int row) { return columns[row / rowsPerColumn]; };
  const auto rowTop = [&](int row) {
    const DiagramColumn* column = columnOf(row);
    return column->frame.top() + band + (row - column->firstRow) * pitch;
  };
  const auto markerY = [&](int row) { return rowTop(row) + 1.5 * lineH; };
  const auto nodeX = [&](int row) {
    return columnOf(row)->frame.left() + inset + walk[row].level * indent;
  };
  const auto addLabel = [&](DiagramColumn* column, double x, double top, const QString& text,
                            LabelRole role, double textWidth, double fullWidth) {
    column->labels.push_back({QRectF(x, top, textWidth, lineH), text, role, fullWidth > textWidth});
  };

  for (int i = 0; i < rows; ++i) {
    const int node = walk[i].node;
    DiagramColumn* column = columnOf(i);
    const double x = nodeX(i);
    const double top = rowTop(i);
    const double y = markerY(i);
    const double textX = x + r + style.labelGap;
    column->markers.push_back(
        {QPointF(x, y), labels[i].marker, node, node == network.LowestPressureNode()});
    if (node != 1) {
      addLabel(column, textX, top, labels[i].section, LabelRole::kSection, sectionWidth[i],
               sectionFull[i]);
    }
    addLabel(column, textX, top + lineH, labels[i].number, LabelRole::kNode, numberWidth[i],
             numberWidth[i]);
    addLabel(column, textX + numberWidth[i] + style.labelGap, top + lineH, labels[i].pressure,
             labels[i].pressureRole, pressureWidth[i], pressureFull[i]);

    const int parent = network.ParentNode(node);
    if (parent == 0 && node != 1) {
      // A section that starts at no node: a loose end above its node.
      column->lines.push_back({QLineF(x, top, x, y - r), true});
    } else if (parent != 0 && !walk[i].heavy) {
      column->lines.push_back({QLineF(x - indent, y, x - r, y), false});
    }
  }

  // Each node's line runs down to its last child, the heavy one, crossing column breaks: cut at
  // the bottom of a column and carried on at the top of the next, with the node's number.
  std::vector<double> cutRight(columns.size(), -1);  // the rightmost line cut, by column
  const double bottomBand = band;
  for (int i = 0; i < rows; ++i) {
    const int heavy = HeavyChild(network, walk[i].node);
    if (heavy == 0) continue;
    const int last = rowOf[heavy];
    for (int row = i; row <= last;) {
      const int c = row / rowsPerColumn;
      DiagramColumn* column = columns[c];
      const int columnEnd = column->firstRow + column->rowCount - 1;
      const double x = column->frame.left() + inset + walk[i].level * indent;
      double from = column->frame.top() + band;
      if (row == i) {
        from = markerY(i) + r;
      } else {
        const QString number = QString::number(walk[i].node);
        const double w = width(number, LabelRole::kContinuation);
        addLabel(column, x - w / 2, column->frame.top(), number, LabelRole::kContinuation, w, w);
      }
      const bool cut = last > columnEnd;
      const double to = cut ? column->frame.bottom() : markerY(last) - r;
      column->lines.push_back({QLineF(x, from, x, to), false});
      if (cut) cutRight[c] = std::max(cutRight[c], x);
      row = columnEnd + 1;
    }
  }
  // The marks: where a cut line goes on, where a carried one comes from.
  const auto sheetOf = [&](std::size_t c) {
    return firstSheet + static_cast<int>(c / static_cast<std::size_t>(perPage));
  };
  for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
    if (cutRight[c] < 0) continue;
    const QString on = ContinuedOnText(sheetOf(c + 1));
    const double onWidth = width(on, LabelRole::kContinuation);
    DiagramColumn* column = columns[c];
    addLabel(column, cutRight[c] + style.labelGap, column->frame.bottom() - bottomBand, on,
             LabelRole::kContinuation, onWidth, onWidth);
    const QString from = ContinuedFromText(sheetOf(c));
    const double fromWidth = width(from, LabelRole::kContinuation);
    DiagramColumn* next = columns[c + 1];
    const double x = cutRight[c] - column->frame.left() + next->frame.left();
    addLabel(next, x + widestContinuation / 2 + style.labelGap, next->frame.top(), from,
             LabelRole::kContinuation, fromWidth, fromWidth);
  }
  return pages;
}

}  // namespace norvan::report
