#include "report/profile_page.h"

#include <QStringList>
#include <algorithm>

#include "report/summary.h"

namespace norvan::report {
namespace {

QString PathText(const ReportData& data, const Profile& profile) {
  const Network& network = data.Tree();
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
              .arg(data.WithUnit(tieIn), QString::number(last.node), data.WithUnit(end),
                   data.WithUnit(DecimalText(loss, 2)));
  if (first.pressure > 0)
    text += QStringLiteral(" (%1 %)").arg(DecimalText(100 * loss / first.pressure, 1));
  return text + QStringLiteral(".");
}

}  // namespace

ProfilePage::ProfilePage(const PageSetting& setting)
    : style_(setting.style),
      data_(setting.data),
      profile_(MakeProfile(setting.data.Tree(), setting.data.ChosenCategory())) {}

void ProfilePage::PaintSheet(Sheet& sheet, int, const QRectF& content) const {
  const double y = PaintHeading(sheet, style_.text, Name(), content.topLeft(), content.width());
  PaintChart(sheet, QRectF(content.left(), y, content.width(), content.bottom() - y));
}

void ProfilePage::PaintChart(Sheet& sheet, QRectF box) const {
  const ProfileStyle& s = style_.profile;
  const DrawingStyle& d = style_.drawing;
  const Profile& profile = profile_;
  const QString& unit = data_.Unit();
  const QFont body = s.text.Font();
  const QFont small = s.scale.Font();
  const QFont limitFont = s.bound.Font();
  const QFont nodeFont = s.node.Font();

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

  const QString pathText = PathText(data_, profile);
  const double pathHeight = sheet.WrappedHeight(pathText, body, box.width());
  sheet.WrappedText(QRectF(box.left(), box.bottom() - pathHeight, box.width(), pathHeight),
                    pathText, body);

  const Axis& ax = profile.distanceAxis;
  const Axis& ay = profile.pressureAxis;
  const double labelHeight = sheet.Ascent(small) + sheet.Descent(small);
  double tickWidth = 0;
  for (double t : ay.Ticks())
    tickWidth = std::max(tickWidth, sheet.Width(DecimalText(t, ay.decimals), small));
  // Above the chart the pressure axis's title; under it the distances, the distance axis's
  // title, and the text about the path.
  const QRectF chart(box.left() + tickWidth + s.chartLeft, box.top() + introHeight + s.chartTop,
                     box.width() - tickWidth - (s.chartLeft + s.chartRight),
                     box.height() - introHeight - s.chartTop - pathHeight - s.pathGap -
                         2 * labelHeight - s.titleBox);
  const auto X = [&](double v) {
    return chart.left() + (v - ax.low) / (ax.high - ax.low) * chart.width();
  };
  const auto Y = [&](double p) {
    return chart.bottom() - (p - ay.low) / (ay.high - ay.low) * chart.height();
  };
  const auto at = [&](const ProfilePoint& p) { return QPointF(X(p.distance), Y(p.pressure)); };

  // Grid and scales.
  for (double t : ay.Ticks()) {
    sheet.Line(QPointF(chart.left(), Y(t)), QPointF(chart.right(), Y(t)), d.thinPen, Qt::SolidLine,
               d.lightGrey);
    sheet.TextInBox(QRectF(box.left(), Y(t) - labelHeight / 2, tickWidth + s.scaleGap, labelHeight),
                    Qt::AlignRight, DecimalText(t, ay.decimals), small);
  }
  for (double t : ax.Ticks()) {
    sheet.Line(QPointF(X(t), chart.top()), QPointF(X(t), chart.bottom()), d.thinPen, Qt::SolidLine,
               d.lightGrey);
    sheet.TextInBox(
        QRectF(X(t) - s.numberBox / 2, chart.bottom() + s.numberDrop, s.numberBox, labelHeight),
        Qt::AlignHCenter, DecimalText(t, ax.decimals), small);
  }
  sheet.Frame(chart, d.linePen);
  sheet.TextInBox(
      QRectF(chart.left(), chart.bottom() + s.numberDrop + labelHeight, chart.width(), s.titleBox),
      Qt::AlignHCenter, QStringLiteral("Расстояние от точки врезки, м"), body);
  sheet.TextInBox(
      QRectF(box.left(), chart.top() - s.titleRise, chart.width(), s.titleBox), Qt::AlignLeft,
      unit.isEmpty() ? QStringLiteral("Давление") : QStringLiteral("Давление, ") + unit, body);

  // The category's bounds, labelled above the line unless that leaves the chart.
  for (const PressureLimit& limit : profile.limits) {
    const double y = Y(limit.value);
    sheet.Line(QPointF(chart.left(), y), QPointF(chart.right(), y), d.linePen, Qt::DashLine);
    const double h = sheet.Ascent(limitFont) + sheet.Descent(limitFont);
    const double above = y - h - s.boundGap < chart.top() ? y + s.boundGap : y - h - s.boundGap;
    sheet.TextInBox(QRectF(chart.left(), above, chart.width() - s.boundInset, h), Qt::AlignRight,
                    limit.label, limitFont);
  }

  for (const ProfileSegment& segment : profile.segments) {
    sheet.Line(at(segment.from), at(segment.to), d.thinPen,
               segment.noPressure ? Qt::DashLine : Qt::SolidLine, d.grey);
    if (segment.noPressure) {
      const QPointF c = at(segment.to);
      sheet.Line(c + QPointF(-s.cross, -s.cross), c + QPointF(s.cross, s.cross), d.linePen);
      sheet.Line(c + QPointF(-s.cross, s.cross), c + QPointF(s.cross, -s.cross), d.linePen);
    }
  }
  std::vector<QPointF> line;
  for (const ProfilePoint& point : profile.path) line.push_back(at(point));
  sheet.Polyline(line, s.pathPen);
  for (const QPointF& point : line) sheet.Circle(point, s.pointRadius, true, d.thinPen);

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
                 .arg(data_.WithUnit(Utf8(data_.Tree().PressureText(point.node))));
    anchors.push_back(at(point));
    sizes.push_back(QSizeF(sheet.Width(text, nodeFont) + s.labelPad, labelHeight));
    texts.push_back(text);
  }
  std::vector<QLineF> pathLines;
  for (std::size_t i = 1; i < line.size(); ++i) pathLines.emplace_back(line[i - 1], line[i]);
  const std::vector<QRectF> places = PlaceLabels(anchors, sizes, s.labelGap, chart, pathLines);
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].isNull()) continue;
    // On white, clear of the grid and the grey lines beneath.
    sheet.Fill(places[i], Qt::white);
    sheet.TextInBox(places[i], Qt::AlignHCenter, texts[i], nodeFont);
  }
}

}  // namespace norvan::report
