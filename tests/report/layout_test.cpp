// The diagram's layout on trees of every shape, as the report lays it out on its sheets and
// measured with the report's own fonts: every node once, no label on another, on a line or on a
// sign, every label's text within its box, each node joined to the line it hangs on; and the
// pressure profile's path, scales, bounds and labels.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "report/diagram_pages.h"
#include "report/profile.h"
#include "tests/report/calculations.h"
#include "tests/report/report_setting.h"

namespace norvan::report::test {
namespace {

QRectF Shrunk(const QRectF& rect) {
  return rect.adjusted(1e-6, 1e-6, -1e-6, -1e-6);
}

struct TreeCase {
  const char* name;
  int sections;
  int reach;  // 0: every section starts at node 1
  bool loose;
  unsigned seed;
  bool starved = false;  // every 13th section takes more gas than its pipe can carry
};

void PrintTo(const TreeCase& c, std::ostream* os) {
  *os << c.name;
}

// A section's line with its flow replaced.
std::string WithFlow(const std::string& line, const std::string& flow) {
  const auto start = line.find(';', line.find(';') + 1) + 1;
  return line.substr(0, start) + flow + line.substr(line.find(';', start));
}

std::string Lines(const TreeCase& c) {
  if (c.reach > 0) {
    const std::string tree = RandomTree(c.sections, c.seed, c.reach, c.loose);
    if (!c.starved) return tree;
    std::string lines;
    std::istringstream in(tree);
    int k = 1;
    for (std::string line; std::getline(in, line); ++k)
      lines += (k % 13 == 0 ? WithFlow(line, "400") : line) + "\n";
    return lines;
  }
  std::string lines;
  for (int k = 1; k <= c.sections; ++k)
    lines += "1;" + std::to_string(k + 1) + ";0,5;" + std::to_string(10 + k % 90) + ";сталь;50\n";
  return lines;
}

using DiagramLayoutTest = testing::TestWithParam<TreeCase>;

TEST_P(DiagramLayoutTest, LabelsMeetNothingAndEveryNodeHangsOnItsLine) {
  const TreeCase& c = GetParam();
  const Calculation calculation = Computed("low", "3000", Lines(c));
  const Network network(calculation);
  // The diagram as the report lays it out, on sheets after a title and a table.
  const ReportSetting setting(calculation);
  const DiagramPages diagram(setting.At(3));
  const DiagramStyle& style = setting.Style().diagram;
  const QRectF area(QPointF(0, 0), diagram.DrawingArea());
  const std::vector<DiagramPage>& pages = diagram.Layout();
  const TextWidth width = DiagramTextWidth(setting.At(3).sheet, style);

  // A path turns right at most log2(nodes) times.
  int widest = 0;
  for (const DiagramRow& row : DiagramWalk(network)) widest = std::max(widest, row.level);
  EXPECT_LE(widest, static_cast<int>(std::log2(network.NodeCount())));

  std::map<int, int> seen;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    std::vector<const DiagramLabel*> labels;
    std::vector<const DiagramLine*> lines;
    std::vector<const DiagramMarker*> markers;
    for (const DiagramColumn& column : pages[p].columns) {
      for (const DiagramLabel& label : column.labels) labels.push_back(&label);
      for (const DiagramLine& line : column.lines) lines.push_back(&line);
      for (const DiagramMarker& marker : column.markers) markers.push_back(&marker);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const QRectF a = Shrunk(labels[i]->rect);
      EXPECT_TRUE(area.contains(a)) << labels[i]->text.toStdString();
      // The text fits its box, or is marked to be cut to it because it is wider.
      const double textWidth = width(labels[i]->text, labels[i]->role);
      EXPECT_EQ(labels[i]->elided, textWidth > labels[i]->rect.width() + 1e-9)
          << labels[i]->text.toStdString() << ": " << textWidth << " mm in "
          << labels[i]->rect.width() << " mm";
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(a.intersects(labels[j]->rect))
            << labels[i]->text.toStdString() << " / " << labels[j]->text.toStdString();
      for (const DiagramLine* line : lines)
        EXPECT_FALSE(Meets(line->line, a)) << labels[i]->text.toStdString();
      for (const DiagramMarker* marker : markers) {
        const double h = style.haloRadius;
        const QRectF sign(marker->center - QPointF(h, h), QSizeF(2 * h, 2 * h));
        EXPECT_FALSE(a.intersects(sign))
            << labels[i]->text.toStdString() << " / node " << marker->node;
      }
    }
    for (const DiagramMarker* marker : markers) {
      ++seen[marker->node];
      if (marker->node == 1) continue;
      // A line ends at the sign: from the left (a branch), from above (the straight line or a
      // section without a start node).
      const double r = style.markerRadius;
      const QPointF left = marker->center - QPointF(r, 0);
      const QPointF above = marker->center - QPointF(0, r);
      const bool joined = std::any_of(lines.begin(), lines.end(), [&](const DiagramLine* line) {
        const QPointF end = line->line.p2();
        const bool dashed = network.ParentNode(marker->node) == 0;
        return line->dashed == dashed &&
               (QLineF(end, left).length() < 1e-6 || QLineF(end, above).length() < 1e-6);
      });
      EXPECT_TRUE(joined) << "node " << marker->node;
    }
  }
  EXPECT_EQ(static_cast<int>(seen.size()), network.NodeCount());
  for (const auto& [node, count] : seen) EXPECT_EQ(count, 1) << "node " << node;
}

TEST_P(DiagramLayoutTest, LineCarriedIntoAColumnIsNamedAtItsTop) {
  const TreeCase& c = GetParam();
  const Calculation calculation = Computed("low", "3000", Lines(c));
  const ReportSetting setting(calculation);
  const DiagramPages diagram(setting.At(3));
  const DiagramStyle& style = setting.Style().diagram;
  for (const DiagramPage& page : diagram.Layout()) {
    for (const DiagramColumn& column : page.columns) {
      const double top = column.frame.top() + style.lineHeight;
      for (const DiagramLine& line : column.lines) {
        if (std::abs(line.line.p1().y() - top) > 1e-9) continue;
        const bool named =
            std::any_of(column.labels.begin(), column.labels.end(), [&](const DiagramLabel& l) {
              return l.role == LabelRole::kContinuation &&
                     std::abs(l.rect.center().x() - line.line.p1().x()) < 1e-6;
            });
        EXPECT_TRUE(named) << "line at x = " << line.line.p1().x();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, DiagramLayoutTest,
                         testing::Values(TreeCase{"Random300", 300, 300, false, 1},
                                         TreeCase{"Random300Again", 300, 300, false, 2},
                                         TreeCase{"Bushy300", 300, 8, false, 3},
                                         TreeCase{"Chain300", 300, 1, false, 4},
                                         TreeCase{"Star300", 300, 0, false, 5},
                                         TreeCase{"LooseAndIncomplete300", 300, 40, true, 6},
                                         TreeCase{"PressureRunsOut300", 300, 300, false, 8, true},
                                         TreeCase{"Random1000", 1000, 1000, false, 7}),
                         [](const testing::TestParamInfo<TreeCase>& info) {
                           return std::string(info.param.name);
                         });

// --- the pressure profile -------------------------------------------------------------------

TEST(ProfileTest, PathRunsFromTheTieInPointToTheLowestPressure) {
  for (unsigned seed : {1u, 2u, 3u}) {
    const Calculation calculation = Computed("low", "3000", RandomTree(300, seed, 300, true));
    const Network network(calculation);
    const Profile profile = MakeProfile(network, calculation.ChosenCategory());
    ASSERT_FALSE(profile.path.empty());
    EXPECT_EQ(profile.path.front().node, 1);
    EXPECT_EQ(profile.path.front().distance, 0.0);
    EXPECT_EQ(profile.path.back().node, network.LowestPressureNode());
    const double lowest = profile.path.back().pressure;
    for (int node = 2; node <= network.NodeCount(); ++node)
      if (network.Pressure(node)) {
        EXPECT_GE(*network.Pressure(node), lowest);
      }
    for (std::size_t i = 1; i < profile.path.size(); ++i) {
      EXPECT_EQ(network.ParentNode(profile.path[i].node), profile.path[i - 1].node);
      EXPECT_EQ(profile.path[i].distance,
                profile.path[i - 1].distance + *network.Length(profile.path[i].node - 1));
    }
  }
}

TEST(ProfileTest, SectionWithoutPressureFallsToZero) {
  const Calculation calculation =
      Computed("low", "2500", "1;2;1;40;сталь;50\n2;3;400;300;сталь;25\n2;4;1;30;сталь;50\n");
  const Profile profile = MakeProfile(Network(calculation), calculation.ChosenCategory());
  ASSERT_EQ(profile.segments.size(), 3u);
  EXPECT_TRUE(profile.segments[1].noPressure);
  EXPECT_EQ(profile.segments[1].to.pressure, 0.0);
  EXPECT_EQ(profile.segments[1].to.distance, 340.0);
  EXPECT_EQ(profile.pressureAxis.low, 0.0);
  EXPECT_EQ(profile.path.back().node, 4);
}

TEST(ProfileTest, NothingComputedNoPath) {
  const Calculation calculation = Computed("low", "2500", "1;2;1;40;сталь;\n");
  const Profile profile = MakeProfile(Network(calculation), calculation.ChosenCategory());
  EXPECT_TRUE(profile.path.empty());
  EXPECT_TRUE(profile.segments.empty());
}

TEST(ProfileTest, CategoryBoundsOnTheScaleAreDrawnAndNoOthers) {
  const struct {
    const char* name;
    const char* category;
    const char* tieIn;
    bool highestDrawn;  // the category's highest bound, its tie-in limit
  } cases[] = {
      {"high, fed at its limit", "high", "1,2", true},
      {"medium, fed at its limit", "medium", "0,3", true},
      {"low, fed at its limit", "low", "5000", true},
      {"low, fed at half its limit", "low", "2500", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Calculation calculation =
        Computed(c.category, c.tieIn, "1;2;10;100;сталь;50\n2;3;10;100;сталь;50\n");
    const Category& category = *calculation.ChosenCategory();
    const Profile profile = MakeProfile(Network(calculation), &category);
    const Axis& scale = profile.pressureAxis;
    // A bound at an end of the scale is on it, whatever the rounding of the steps.
    const double slack = scale.step * 1e-6;
    std::vector<double> onScale;
    for (const PressureLimit& bound : CategoryLimits(category))
      if (bound.value >= scale.low - slack && bound.value <= scale.high + slack)
        onScale.push_back(bound.value);
    std::vector<double> drawn;
    for (const PressureLimit& bound : profile.limits) {
      drawn.push_back(bound.value);
      EXPECT_FALSE(bound.label.isEmpty()) << bound.value;
    }
    EXPECT_EQ(drawn, onScale) << "scale " << scale.low << " .. " << scale.high;
    EXPECT_EQ(!drawn.empty() && drawn.front() == category.bounds.front().value, c.highestDrawn);
  }
}

TEST(ProfileTest, RoundAxesCoverTheirRangeInRoundSteps) {
  const struct {
    double low, high;
  } ranges[] = {{0, 180}, {2176.05, 3000}, {0, 0.004}, {0.55, 0.59}, {5, 5}, {0, 12345}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(std::to_string(r.low) + " .. " + std::to_string(r.high));
    const Axis axis = RoundAxis(r.low, r.high, 6);
    EXPECT_LE(axis.low, r.low);
    EXPECT_GE(axis.high, r.high);
    const double mantissa = axis.step / std::pow(10.0, std::floor(std::log10(axis.step)));
    EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                std::abs(mantissa - 5) < 1e-9)
        << axis.step;
    const std::vector<double> ticks = axis.Ticks();
    EXPECT_GE(ticks.size(), 3u);
    EXPECT_LE(ticks.size(), 13u);
    // Each tick written with the axis's decimals reads back as itself.
    for (double t : ticks) {
      const double scale = std::pow(10.0, axis.decimals);
      EXPECT_NEAR(std::round(t * scale) / scale, t, 1e-9 * std::max(1.0, std::abs(t)));
    }
  }
}

TEST(ProfileTest, PlacedLabelsMeetNeitherEachOtherNorTheLines) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> x(0, 200), y(0, 120);
  std::vector<QPointF> anchors;
  for (int i = 0; i < 80; ++i) anchors.emplace_back(x(random), y(random));
  std::vector<QLineF> lines;
  for (std::size_t i = 1; i < anchors.size(); ++i) lines.emplace_back(anchors[i - 1], anchors[i]);
  const std::vector<QSizeF> sizes(anchors.size(), QSizeF(8, 3));
  const QRectF bounds(0, 0, 200, 120);
  const std::vector<QRectF> placed = PlaceLabels(anchors, sizes, 1.2, bounds, lines);
  int shown = 0;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (placed[i].isNull()) continue;
    ++shown;
    EXPECT_TRUE(bounds.contains(placed[i]));
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i].intersects(placed[j]));
    for (const QLineF& line : lines) EXPECT_FALSE(Meets(line, placed[i]));
  }
  EXPECT_GT(shown, 10);
}

}  // namespace
}  // namespace norvan::report::test
