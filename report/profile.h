#pragma once

#include <QLineF>
#include <QRectF>
#include <QString>
#include <vector>

#include "calc/categories.h"
#include "report/network.h"

namespace norvan::report {

// A point of the pressure profile: distance from the tie-in point (m) and pressure (the
// category's unit).
struct ProfilePoint {
  double distance;
  double pressure;
  int node;
};

struct ProfileSegment {
  ProfilePoint from;
  ProfilePoint to;
  bool noPressure;  // the pressure ran out: drawn down to zero
};

// A bound of the category's pressure range, drawn across the chart.
struct PressureLimit {
  double value;  // in the category's unit
  QString label;
};

// One axis: from `low` to `high` in steps of `step`, labelled with `decimals` decimals.
struct Axis {
  double low = 0;
  double high = 1;
  double step = 1;
  int decimals = 0;
  std::vector<double> Ticks() const;
};

struct Profile {
  // From node 1 to the node of the lowest pressure reached along known lengths; empty when no
  // section has a pressure.
  std::vector<ProfilePoint> path;
  // Every section whose start has a pressure and a distance, the path's included.
  std::vector<ProfileSegment> segments;
  // The category's bounds that lie within the pressure axis.
  std::vector<PressureLimit> limits;
  Axis distanceAxis;
  Axis pressureAxis;
};

Profile MakeProfile(const Network& network, const Category* category);

// The bounds of a category's pressure range, highest first.
std::vector<PressureLimit> CategoryLimits(const Category& category);

// An axis over [low, high] with about `ticks` round steps (1, 2 or 5 times a power of ten).
Axis RoundAxis(double low, double high, int ticks);

// Places a label of each size next to its anchor (above it, below it, to a side, or at a
// corner), in the order given, the first ones being the most important: a label is left out
// when every place would meet a label placed before it or one of the lines, or leave `bounds`.
// Returns the rectangles, null ones for the labels left out.
std::vector<QRectF> PlaceLabels(const std::vector<QPointF>& anchors,
                                const std::vector<QSizeF>& sizes, double gap, QRectF bounds,
                                const std::vector<QLineF>& lines = {});

// Whether a line meets a rectangle.
bool Meets(const QLineF& line, const QRectF& rect);

}  // namespace norvan::report
