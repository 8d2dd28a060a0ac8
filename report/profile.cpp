#include "report/profile.h"

#include <algorithm>
#include <cmath>

namespace norvan::report {

std::vector<double> Axis::Ticks() const {
  std::vector<double> ticks;
  const int count = static_cast<int>(std::lround((high - low) / step));
  for (int i = 0; i <= count; ++i) ticks.push_back(low + i * step);
  return ticks;
}

Axis RoundAxis(double low, double high, int ticks) {
  if (!(high > low)) high = low + (low == 0 ? 1.0 : std::abs(low) * 0.1);
  const double raw = (high - low) / std::max(ticks, 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double norm = raw / magnitude;
  const double step = (norm <= 1 ? 1 : norm <= 2 ? 2 : norm <= 5 ? 5 : 10) * magnitude;
  Axis axis;
  axis.step = step;
  // The small allowances keep a value that is a whole number of steps from gaining a step.
  axis.low = std::floor(low / step + 1e-9) * step;
  axis.high = std::ceil(high / step - 1e-9) * step;
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return axis;
}

std::vector<PressureLimit> CategoryLimits(const Category& category) {
  std::vector<PressureLimit> limits;
  for (const PressureBound& bound : category.bounds)
    limits.push_back({bound.value, QString::fromUtf8(bound.label.data(),
                                                     static_cast<qsizetype>(bound.label.size()))});
  return limits;
}

Profile MakeProfile(const Network& network, const Category* category) {
  Profile profile;
  double maxDistance = 0;
  double maxPressure = 0;
  double minPressure = 0;
  bool any = false;
  const auto take = [&](const ProfilePoint& point) {
    maxDistance = std::max(maxDistance, point.distance);
    maxPressure = any ? std::max(maxPressure, point.pressure) : point.pressure;
    minPressure = any ? std::min(minPressure, point.pressure) : point.pressure;
    any = true;
  };
  for (int k = 1; k <= network.SectionCount(); ++k) {
    const int start = network.StartNode(k);
    const int end = k + 1;
    if (start == 0 || !network.Pressure(start) || !network.Distance(start) ||
        !network.Distance(end))
      continue;
    const bool noPressure = network.HasNoPressure(end);
    if (!noPressure && !network.Pressure(end)) continue;
    const ProfilePoint from{*network.Distance(start), *network.Pressure(start), start};
    const ProfilePoint to{*network.Distance(end), noPressure ? 0.0 : *network.Pressure(end), end};
    profile.segments.push_back({from, to, noPressure});
    take(from);
    take(to);
  }
  if (const int lowest = network.LowestReachableNode(); lowest != 0) {
    for (int node : network.PathFromTieIn(lowest))
      if (network.Distance(node) && network.Pressure(node))
        profile.path.push_back({*network.Distance(node), *network.Pressure(node), node});
  }
  if (!any) return profile;

  profile.distanceAxis = RoundAxis(0, maxDistance, 8);
  // From zero while the pressure falls a good part of the way; otherwise the fall would be a
  // flat line at the top.
  const double pad = std::max(0.15 * (maxPressure - minPressure), 0.02 * maxPressure);
  const double low = minPressure < 0.3 * maxPressure ? 0 : std::max(0.0, minPressure - pad);
  profile.pressureAxis = RoundAxis(low, maxPressure, 6);
  if (category != nullptr) {
    // A bound on the end of the scale counts as on it, whatever the rounding of the steps.
    const double slack = profile.pressureAxis.step * 1e-6;
    for (const PressureLimit& limit : CategoryLimits(*category))
      if (limit.value >= profile.pressureAxis.low - slack &&
          limit.value <= profile.pressureAxis.high + slack)
        profile.limits.push_back(limit);
  }
  return profile;
}

bool Meets(const QLineF& line, const QRectF& rect) {
  if (rect.contains(line.p1()) || rect.contains(line.p2())) return true;
  const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                          {rect.topRight(), rect.bottomRight()},
                          {rect.bottomRight(), rect.bottomLeft()},
                          {rect.bottomLeft(), rect.topLeft()}};
  for (const QLineF& edge : edges)
    if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection) return true;
  return false;
}

namespace {

// The lines and the labels placed so far, filed by the cells of a grid over the bounds they are
// placed in, so a place is tested only against what lies in its cells: a long path would
// otherwise cost every label a test against every line. Anything that touches a rectangle shares
// a cell with it (a cell range takes both ends by floor, and what lies outside the bounds is
// filed in the cells at their edge), so the answers are those of testing everything.
class PlacementGrid {
 public:
  explicit PlacementGrid(const QRectF& bounds) : bounds_(bounds) {
    cellWidth_ = bounds.width() > 0 ? bounds.width() / kCells : 1;
    cellHeight_ = bounds.height() > 0 ? bounds.height() / kCells : 1;
    lineCells_.resize(kCount);
    rectCells_.resize(kCount);
  }

  void AddLine(const QLineF& line) {
    const int index = static_cast<int>(lines_.size());
    lines_.push_back(line);
    ForEachCell(QRectF(line.p1(), line.p2()).normalized(),
                [&](int cell) { lineCells_[cell].push_back(index); });
  }
  void AddRect(const QRectF& rect) {
    const int index = static_cast<int>(rects_.size());
    rects_.push_back(rect);
    ForEachCell(rect, [&](int cell) { rectCells_[cell].push_back(index); });
  }

  bool MeetsAnyLine(const QRectF& rect) const {
    bool met = false;
    ForEachCell(rect, [&](int cell) {
      for (int index : lineCells_[cell]) met = met || Meets(lines_[index], rect);
    });
    return met;
  }
  bool MeetsAnyRect(const QRectF& rect) const {
    bool met = false;
    ForEachCell(rect, [&](int cell) {
      for (int index : rectCells_[cell]) met = met || rects_[index].intersects(rect);
    });
    return met;
  }

 private:
  static constexpr int kCells = 64;  // per side; one more takes the far edges
  static constexpr int kCount = (kCells + 1) * (kCells + 1);

  int Column(double x) const { return CellOf((x - bounds_.left()) / cellWidth_); }
  int RowOf(double y) const { return CellOf((y - bounds_.top()) / cellHeight_); }
  // Clamped before the conversion, which a value far outside would overflow.
  static int CellOf(double position) {
    const double cell = std::floor(position);
    if (!(cell > 0)) return 0;
    return cell >= kCells ? kCells : static_cast<int>(cell);
  }
  template <class F>
  void ForEachCell(const QRectF& rect, F&& f) const {
    const int lastColumn = Column(rect.right());
    const int lastRow = RowOf(rect.bottom());
    for (int row = RowOf(rect.top()); row <= lastRow; ++row)
      for (int column = Column(rect.left()); column <= lastColumn; ++column)
        f(row * (kCells + 1) + column);
  }

  QRectF bounds_;
  double cellWidth_;
  double cellHeight_;
  std::vector<QLineF> lines_;
  std::vector<QRectF> rects_;
  std::vector<std::vector<int>> lineCells_;
  std::vector<std::vector<int>> rectCells_;
};

}  // namespace

std::vector<QRectF> PlaceLabels(const std::vector<QPointF>& anchors,
                                const std::vector<QSizeF>& sizes, double gap, QRectF bounds,
                                const std::vector<QLineF>& lines) {
  std::vector<QRectF> placed(anchors.size());
  PlacementGrid grid(bounds);
  for (const QLineF& line : lines) grid.AddLine(line);
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    const QPointF a = anchors[i];
    const double w = sizes[i].width();
    const double h = sizes[i].height();
    const QRectF candidates[] = {
        QRectF(a.x() - w / 2, a.y() - gap - h, w, h),    // above
        QRectF(a.x() - w / 2, a.y() + gap, w, h),        // below
        QRectF(a.x() + gap, a.y() - h / 2, w, h),        // right
        QRectF(a.x() - gap - w, a.y() - h / 2, w, h),    // left
        QRectF(a.x() + gap, a.y() - gap - h, w, h),      // above right
        QRectF(a.x() + gap, a.y() + gap, w, h),          // below right
        QRectF(a.x() - gap - w, a.y() - gap - h, w, h),  // above left
        QRectF(a.x() - gap - w, a.y() + gap, w, h),      // below left
    };
    for (const QRectF& candidate : candidates) {
      if (!bounds.contains(candidate)) continue;
      if (grid.MeetsAnyRect(candidate) || grid.MeetsAnyLine(candidate)) continue;
      placed[i] = candidate;
      grid.AddRect(candidate);
      break;
    }
  }
  return placed;
}

}  // namespace norvan::report
