#include "report/graphics.h"

#include <algorithm>
#include <array>

#include "report/summary.h"

namespace norvan::report {
namespace {

constexpr double kLinePen = 0.25;
constexpr double kThinPen = 0.15;
const QColor kGrey(150, 150, 150);
const QColor kLightGrey(210, 210, 210);

void PaintMarker(Sheet& sheet, QPointF center, MarkerKind kind, bool lowest,
                 const DiagramStyle& style) {
  const double r = style.markerRadius;
  if (lowest) sheet.Ring(center, style.haloRadius, kLinePen);
  switch (kind) {
    case MarkerKind::kTieIn:
      sheet.Triangle(center, 1.5 * r, kThinPen);
      break;
    case MarkerKind::kComputed:
      sheet.Circle(center, r, true, kThinPen);
      break;
    case MarkerKind::kNoPressure:
      sheet.Square(center, 1.1 * r, false, kLinePen);
      sheet.Line(center + QPointF(-1.1 * r, -1.1 * r), center + QPointF(1.1 * r, 1.1 * r),
                 kThinPen);
      sheet.Line(center + QPointF(-1.1 * r, 1.1 * r), center + QPointF(1.1 * r, -1.1 * r),
                 kThinPen);
      break;
    case MarkerKind::kNotComputed:
      sheet.Circle(center, r, false, kLinePen);
      break;
  }
}

// --- the key to the diagram -----------------------------------------------------------------

enum class KeySign { kTieIn, kComputed, kLowest, kNoPressure, kNotComputed, kLoose, kSample };

struct KeyItem {
  KeySign sign;
  QString sample;  // for kSample: a label as the diagram sets it
  LabelRole sampleRole = LabelRole::kSection;
  QString text;
};

constexpr double kKeySign = 4;  // mm a sign takes
constexpr double kKeyGap = 1.2;
constexpr double kKeySpacing = 5;
constexpr double kKeyLine = 4;

QFont KeyFont() {
  return ReportFont(7.5);
}

std::vector<KeyItem> KeyItems(const QString& unit) {
  return {
      {KeySign::kTieIn, {}, LabelRole::kSection, QStringLiteral("узел 1 — точка врезки")},
      {KeySign::kComputed,
       {},
       LabelRole::kSection,
       QStringLiteral("узел: номер и давление") +
           (unit.isEmpty() ? QString() : QStringLiteral(", ") + unit)},
      {KeySign::kLowest, {}, LabelRole::kSection, QStringLiteral("наименьшее давление")},
      {KeySign::kNoPressure, {}, LabelRole::kSection, QStringLiteral("нет давления")},
      {KeySign::kNotComputed, {}, LabelRole::kSection, QStringLiteral("давление не рассчитано")},
      {KeySign::kSample, QStringLiteral("уч. 4 · Ø25 · 40 м"), LabelRole::kSection,
       QStringLiteral("над узлом — участок, который к нему ведет: номер, Dy, мм, длина")},
      {KeySign::kLoose, {}, LabelRole::kSection, QStringLiteral("участок без начального узла")},
      {KeySign::kSample, QStringLiteral("12"), LabelRole::kContinuation,
       QStringLiteral("над линией вверху колонки — узел, от которого она идет")},
  };
}

struct KeyPlace {
  QPointF at;  // top left
  double signWidth;
};

// Where each item goes, items flowing across the width; the height they take.
double PlaceKey(const Sheet& sheet, const std::vector<KeyItem>& items, double width,
                std::vector<KeyPlace>* places) {
  const QFont font = KeyFont();
  double x = 0, y = 0;
  for (const KeyItem& item : items) {
    const double sign = item.sign == KeySign::kSample
                            ? sheet.Width(item.sample, DiagramFont(item.sampleRole))
                            : kKeySign;
    const double itemWidth = sign + kKeyGap + sheet.Width(item.text, font);
    if (x > 0 && x + itemWidth > width) {
      x = 0;
      y += kKeyLine;
    }
    if (places != nullptr) places->push_back({QPointF(x, y), sign});
    x += itemWidth + kKeySpacing;
  }
  return y + kKeyLine;
}

}  // namespace

QFont DiagramFont(LabelRole role) {
  switch (role) {
    case LabelRole::kSection:
      return ReportFont(6.8);
    case LabelRole::kNode:
    case LabelRole::kPressureStrong:
      return ReportFont(7.5, true);
    case LabelRole::kPressure:
      return ReportFont(7.5);
    case LabelRole::kContinuation:
      return ReportFont(6.8, false, true);
  }
  return ReportFont(7.5);
}

namespace {

// The fonts of the label roles, indexed by role.
constexpr int kLabelRoles = static_cast<int>(LabelRole::kContinuation) + 1;
std::array<QFont, kLabelRoles> DiagramFonts() {
  std::array<QFont, kLabelRoles> fonts;
  for (int role = 0; role < kLabelRoles; ++role)
    fonts[role] = DiagramFont(static_cast<LabelRole>(role));
  return fonts;
}

}  // namespace

TextWidth DiagramTextWidth(const Sheet& sheet) {
  const std::array<QFont, kLabelRoles> fonts = DiagramFonts();
  return [&sheet, fonts](const QString& text, LabelRole role) {
    return sheet.Width(text, fonts[static_cast<int>(role)]);
  };
}

double DiagramKeyHeight(const Sheet& sheet, double width, const QString& unit) {
  return PlaceKey(sheet, KeyItems(unit), width, nullptr);
}

void PaintDiagramKey(Sheet& sheet, QRectF box, const QString& unit) {
  const std::vector<KeyItem> items = KeyItems(unit);
  std::vector<KeyPlace> places;
  PlaceKey(sheet, items, box.width(), &places);
  const QFont font = KeyFont();
  const DiagramStyle style;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const KeyItem& item = items[i];
    const QPointF at = box.topLeft() + places[i].at;
    const QPointF sign = at + QPointF(kKeySign / 2, kKeyLine / 2);
    switch (item.sign) {
      case KeySign::kTieIn:
        PaintMarker(sheet, sign, MarkerKind::kTieIn, false, style);
        break;
      case KeySign::kComputed:
        PaintMarker(sheet, sign, MarkerKind::kComputed, false, style);
        break;
      case KeySign::kLowest:
        PaintMarker(sheet, sign, MarkerKind::kComputed, true, style);
        break;
      case KeySign::kNoPressure:
        PaintMarker(sheet, sign, MarkerKind::kNoPressure, false, style);
        break;
      case KeySign::kNotComputed:
        PaintMarker(sheet, sign, MarkerKind::kNotComputed, false, style);
        break;
      case KeySign::kLoose:
        sheet.Line(sign + QPointF(0, -kKeyLine / 2 + 0.3), sign + QPointF(0, kKeyLine / 2 - 0.3),
                   kLinePen, Qt::DashLine);
        break;
      case KeySign::kSample:
        sheet.TextInBox(QRectF(at, QSizeF(places[i].signWidth, kKeyLine)), Qt::AlignLeft,
                        item.sample, DiagramFont(item.sampleRole));
        break;
    }
    sheet.TextInBox(QRectF(at.x() + places[i].signWidth + kKeyGap, at.y(), 200, kKeyLine),
                    Qt::AlignLeft, item.text, font);
  }
}

void PaintDiagramPage(Sheet& sheet, const DiagramPage& page, QPointF origin,
                      const DiagramStyle& style) {
  const std::array<QFont, kLabelRoles> fonts = DiagramFonts();
  for (std::size_t c = 0; c < page.columns.size(); ++c) {
    const DiagramColumn& column = page.columns[c];
    if (c > 0) {
      // A rule midway between two columns.
      const double x = (page.columns[c - 1].frame.right() + column.frame.left()) / 2;
      sheet.Line(origin + QPointF(x, column.frame.top()),
                 origin + QPointF(x, column.frame.bottom()), kThinPen, Qt::SolidLine, kLightGrey);
    }
    for (const DiagramLine& line : column.lines) {
      sheet.Line(origin + line.line.p1(), origin + line.line.p2(), kLinePen,
                 line.dashed ? Qt::DashLine : Qt::SolidLine);
    }
    for (const DiagramMarker& marker : column.markers)
      PaintMarker(sheet, origin + marker.center, marker.kind, marker.lowest, style);
    for (const DiagramLabel& label : column.labels) {
      const QFont& font = fonts[static_cast<int>(label.role)];
      const QRectF rect = label.rect.translated(origin);
      const QString text = label.elided ? sheet.Elided(label.text, font, rect.width()) : label.text;
      sheet.TextInBox(rect, Qt::AlignLeft, text, font);
    }
  }
}

// --- the pressure profile ---------------------------------------------------------------------

namespace {

QString PathText(const Network& network, const Profile& profile, const QString& unit) {
  const std::vector<ProfilePoint>& path = profile.path;
  const ProfilePoint& first = path.front();
  const ProfilePoint& last = path.back();
  // A long path names its first and last nodes only.
  constexpr std::size_t kShown = 30;
  QStringList nodes;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path.size() > 2 * kShown && i == kShown) nodes << QStringLiteral("…");
    if (path.size() > 2 * kShown && i >= kShown && i < path.size() - kShown) continue;
    nodes << QString::number(path[i].node);
  }
  std::vector<int> sections;
  for (std::size_t i = 1; i < path.size(); ++i) sections.push_back(path[i].node - 1);
  QString text =
      QStringLiteral("Путь: узлы %1 (%2 %3). Длина пути %4 м.")
          .arg(nodes.join(QStringLiteral(" → ")),
               sections.size() == 1 ? QStringLiteral("участок") : QStringLiteral("участки"),
               NumberRanges(sections), ShortNumber(last.distance));
  const QString tieIn = Utf8(network.PressureText(first.node));
  const QString end = Utf8(network.PressureText(last.node));
  const double loss = first.pressure - last.pressure;
  text += QStringLiteral(" Давление в точке врезки %1, в узле %2 — %3; потери давления %4")
              .arg(WithUnit(tieIn, unit), QString::number(last.node), WithUnit(end, unit),
                   WithUnit(DecimalText(loss, 2), unit));
  if (first.pressure > 0)
    text += QStringLiteral(" (%1 %)").arg(DecimalText(100 * loss / first.pressure, 1));
  return text + QStringLiteral(".");
}

}  // namespace

void PaintProfile(Sheet& sheet, const Network& network, const Profile& profile, const QString& unit,
                  QRectF box) {
  const QFont body = ReportFont(9);
  const QFont small = ReportFont(7.5);
  const QFont limitFont = ReportFont(7, false, true);
  const QFont nodeFont = ReportFont(7.5, true);

  if (profile.segments.empty() || profile.path.empty()) {
    sheet.WrappedText(box,
                      QStringLiteral("Профиль не построен: ни у одного участка, "
                                     "связанного с точкой врезки, нет давления в конце."),
                      body);
    return;
  }
  const int target = profile.path.back().node;
  const QString intro =
      QStringLiteral(
          "Давление по пути от точки врезки (узел 1) до узла %1, где давление "
          "наименьшее, — жирная линия; тонкие серые линии — остальные участки сети, "
          "пунктир до нуля — участок, в конце которого нет давления.")
          .arg(target);
  const double introHeight = sheet.WrappedHeight(intro, body, box.width());
  sheet.WrappedText(QRectF(box.left(), box.top(), box.width(), introHeight), intro, body);

  const QString pathText = PathText(network, profile, unit);
  const double pathHeight = sheet.WrappedHeight(pathText, body, box.width());
  sheet.WrappedText(QRectF(box.left(), box.bottom() - pathHeight, box.width(), pathHeight),
                    pathText, body);

  const Axis& ax = profile.distanceAxis;
  const Axis& ay = profile.pressureAxis;
  const double labelHeight = sheet.Ascent(small) + sheet.Descent(small);
  double tickWidth = 0;
  for (double t : ay.Ticks())
    tickWidth = std::max(tickWidth, sheet.Width(DecimalText(t, ay.decimals), small));
  const QRectF chart(box.left() + tickWidth + 3, box.top() + introHeight + 9,
                     box.width() - tickWidth - 6,
                     box.height() - introHeight - 9 - pathHeight - 4 - 2 * labelHeight - 5);
  const auto X = [&](double d) {
    return chart.left() + (d - ax.low) / (ax.high - ax.low) * chart.width();
  };
  const auto Y = [&](double p) {
    return chart.bottom() - (p - ay.low) / (ay.high - ay.low) * chart.height();
  };
  const auto at = [&](const ProfilePoint& p) { return QPointF(X(p.distance), Y(p.pressure)); };

  // Grid and scales.
  for (double t : ay.Ticks()) {
    sheet.Line(QPointF(chart.left(), Y(t)), QPointF(chart.right(), Y(t)), kThinPen, Qt::SolidLine,
               kLightGrey);
    sheet.TextInBox(QRectF(box.left(), Y(t) - labelHeight / 2, tickWidth + 1.5, labelHeight),
                    Qt::AlignRight, DecimalText(t, ay.decimals), small);
  }
  for (double t : ax.Ticks()) {
    sheet.Line(QPointF(X(t), chart.top()), QPointF(X(t), chart.bottom()), kThinPen, Qt::SolidLine,
               kLightGrey);
    sheet.TextInBox(QRectF(X(t) - 15, chart.bottom() + 1, 30, labelHeight), Qt::AlignHCenter,
                    DecimalText(t, ax.decimals), small);
  }
  sheet.Frame(chart, kLinePen);
  sheet.TextInBox(QRectF(chart.left(), chart.bottom() + 1 + labelHeight, chart.width(), 5),
                  Qt::AlignHCenter, QStringLiteral("Расстояние от точки врезки, м"), body);
  sheet.TextInBox(QRectF(box.left(), chart.top() - 6, chart.width(), 5), Qt::AlignLeft,
                  unit.isEmpty() ? QStringLiteral("Давление") : QStringLiteral("Давление, ") + unit,
                  body);

  // The category's bounds.
  for (const PressureLimit& limit : profile.limits) {
    const double y = Y(limit.value);
    sheet.Line(QPointF(chart.left(), y), QPointF(chart.right(), y), kLinePen, Qt::DashLine);
    const double h = sheet.Ascent(limitFont) + sheet.Descent(limitFont);
    const double above = y - h - 0.3 < chart.top() ? y + 0.3 : y - h - 0.3;
    sheet.TextInBox(QRectF(chart.left(), above, chart.width() - 1.5, h), Qt::AlignRight,
                    limit.label, limitFont);
  }

  for (const ProfileSegment& segment : profile.segments) {
    sheet.Line(at(segment.from), at(segment.to), kThinPen,
               segment.noPressure ? Qt::DashLine : Qt::SolidLine, kGrey);
    if (segment.noPressure) {
      const QPointF c = at(segment.to);
      sheet.Line(c + QPointF(-0.8, -0.8), c + QPointF(0.8, 0.8), kLinePen);
      sheet.Line(c + QPointF(-0.8, 0.8), c + QPointF(0.8, -0.8), kLinePen);
    }
  }
  std::vector<QPointF> line;
  for (const ProfilePoint& point : profile.path) line.push_back(at(point));
  sheet.Polyline(line, 0.5);
  for (const QPointF& point : line) sheet.Circle(point, 0.7, true, kThinPen);

  // Node numbers where they fit: the lowest node first, then the tie-in point, then the rest.
  std::vector<std::size_t> order = {profile.path.size() - 1};
  if (profile.path.size() > 1) order.push_back(0);
  for (std::size_t i = 1; i + 1 < profile.path.size(); ++i) order.push_back(i);
  std::vector<QPointF> anchors;
  std::vector<QSizeF> sizes;
  std::vector<QString> texts;
  for (std::size_t i : order) {
    const ProfilePoint& point = profile.path[i];
    QString text = QString::number(point.node);
    if (i + 1 == profile.path.size() && i > 0)
      text = QStringLiteral("узел %1: %2")
                 .arg(point.node)
                 .arg(WithUnit(Utf8(network.PressureText(point.node)), unit));
    anchors.push_back(at(point));
    sizes.push_back(QSizeF(sheet.Width(text, nodeFont) + 0.4, labelHeight));
    texts.push_back(text);
  }
  std::vector<QLineF> pathLines;
  for (std::size_t i = 1; i < line.size(); ++i) pathLines.emplace_back(line[i - 1], line[i]);
  const std::vector<QRectF> places = PlaceLabels(anchors, sizes, 1.2, chart, pathLines);
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].isNull()) continue;
    // On white, clear of the grid and the grey lines beneath.
    sheet.Fill(places[i], Qt::white);
    sheet.TextInBox(places[i], Qt::AlignHCenter, texts[i], nodeFont);
  }
}

}  // namespace norvan::report
