#include "table/section_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/passes.h"
#include "table_rows.h"

namespace norvan {
namespace {

using testing::Column;

// A cleared table grown by appends to the given row count, as the window grows it.
SectionTable GrownTable(int rowCount) {
  SectionTable table;
  table.WriteHeaders();
  table.ClearTable();
  while (table.RowCount() < rowCount) {
    const int last = table.RowCount() - 1;
    table.SetCell(kColEndPressure, last, "0,50");
    EXPECT_TRUE(table.AppendRowIfDue());
  }
  return table;
}

// The row feeding each of rows 1 .. the last, in order.
std::vector<int> FeedingRows(SectionTable& table) {
  std::vector<int> rows;
  for (int row = 1; row < table.RowCount(); ++row) rows.push_back(table.FeedingRow(row));
  return rows;
}

TEST(SectionTableTest, HeadersUseLatinLettersForQuantities) {
  const std::vector<std::string> expected = {"№",         "№ н.уч.", "№ к.уч.", "Q,м3/ч", "L,м",
                                             "Мат.трубы", "Dy,мм",   "Pн,Па",   "Pк,Па"};
  SectionTable table;
  table.WriteHeaders();
  for (int col = 0; col < kColCount; ++col) EXPECT_EQ(table.Cell(col, 0), expected[col]);
  // A Cyrillic "Р" would look the same on screen; the quantities are ASCII letters.
  for (int col : {kColFlow, kColLength, kColDiameter, kColStartPressure, kColEndPressure}) {
    EXPECT_LT(static_cast<unsigned char>(table.Cell(col, 0)[0]), 0x80) << "column " << col;
  }
  EXPECT_EQ(table.Cell(kColDiameter, 0).substr(0, 2), "Dy");
}

TEST(SectionTableTest, ClearingTwelveRowsLeavesTheFirstRowOnly) {
  SectionTable table = GrownTable(12);
  for (int row = 1; row < table.RowCount(); ++row) {
    for (int col = kColStartNode; col <= kColEndPressure; ++col) table.SetCell(col, row, "x");
  }
  table.ClearTable();

  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.NodeCounter(), 2);
  EXPECT_EQ(table.Cell(kColFlow, 0), "Q,м3/ч");  // the header row is kept
  const std::vector<std::string> row1 = {"1", "1", "2", "", "", "", "", "", ""};
  for (int col = 0; col < kColCount; ++col) EXPECT_EQ(table.Cell(col, 1), row1[col]) << col;

  // The next row appended where row 2 stood holds only its number and end node.
  table.SetCell(kColEndPressure, 1, "0,59");
  ASSERT_TRUE(table.AppendRowIfDue());
  const std::vector<std::string> row2 = {"2", "", "3", "", "", "", "", "", ""};
  for (int col = 0; col < kColCount; ++col) EXPECT_EQ(table.Cell(col, 2), row2[col]) << col;
  EXPECT_EQ(table.NodeCounter(), 3);
}

struct AppendCase {
  const char* name;
  int rowCount;
  int col, row;  // the cell written before the rule runs
  const char* text;
  bool appends;
};

TEST(SectionTableTest, AppendRule) {
  const AppendCase cases[] = {
      {"end pressure of last row 5", 6, kColEndPressure, 5, "0,59", true},
      {"no-pressure marker appends too", 6, kColEndPressure, 5, "нет давления", true},
      {"a blank is a text", 6, kColEndPressure, 5, " ", true},
      {"row 3 of 5", 6, kColEndPressure, 3, "0,59", false},
      {"empty end pressure", 6, kColEndPressure, 5, "", false},
      {"start pressure of last row", 6, kColStartPressure, 5, "0,59", false},
  };
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    SectionTable table = GrownTable(6);
    table.SetRowCount(c.rowCount);
    table.SetNodeCounter(c.rowCount);
    table.SetCell(c.col, c.row, c.text);
    EXPECT_EQ(table.AppendRowIfDue(), c.appends);
    if (!c.appends) {
      EXPECT_EQ(table.RowCount(), c.rowCount);
      EXPECT_EQ(table.NodeCounter(), c.rowCount);
      continue;
    }
    const int added = c.rowCount;
    EXPECT_EQ(table.RowCount(), c.rowCount + 1);
    EXPECT_EQ(table.NodeCounter(), c.rowCount + 1);
    EXPECT_EQ(table.Cell(kColNumber, added), std::to_string(added));
    EXPECT_EQ(table.Cell(kColEndNode, added), std::to_string(added + 1));
    for (int col : {kColStartNode, kColFlow, kColLength, kColMaterial, kColDiameter,
                    kColStartPressure, kColEndPressure}) {
      EXPECT_EQ(table.Cell(col, added), "") << col;
    }
  }
}

TEST(SectionTableTest, TheRuleRunTwiceAppendsOnce) {
  SectionTable table = GrownTable(6);
  table.SetCell(kColEndPressure, 5, "0,59");
  EXPECT_TRUE(table.AppendRowIfDue());
  EXPECT_FALSE(table.AppendRowIfDue());
  EXPECT_EQ(table.RowCount(), 7);
  EXPECT_EQ(table.Cell(kColEndNode, 6), "7");
  EXPECT_EQ(table.NodeCounter(), 7);
}

// The rows are found by their end node whatever the end nodes hold: numbered as the program
// numbers them, or not, or repeated; the lookup follows every change.
TEST(SectionTableTest, FeedingRowFollowsEndNodes) {
  SectionTable table = testing::MakeTable({testing::Nodes("1", "2"), testing::Nodes("2", "3"),
                                           testing::Nodes("3", "4"), testing::Nodes("5", "5")});
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 1, 2, 4}));
  table.SetCell(kColEndNode, 1, "5");  // two rows end at node 5 now; the later one up to row 4
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 0, 2, 4}));
  table.SetCell(kColEndNode, 4, "9");
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 0, 2, 1}));
  table.SetCell(kColEndPressure, 4, "0,59");
  ASSERT_TRUE(table.AppendRowIfDue());  // row 5 ends at node 6
  table.SetCell(kColStartNode, 5, "9");
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 0, 2, 1, 4}));
  table.SetRowCount(3);
  table.SetRowCount(5);  // the rows come back empty: they end at "" and start at ""
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 0, 3, 4}));
  EXPECT_EQ(Column(table, kColEndNode), (std::vector<std::string>{"5", "3", "", ""}));
}

TEST(SectionTableTest, FeedingRowFollowsNodeChanges) {
  SectionTable table = testing::MakeTable({testing::Nodes("1", "2"), testing::Nodes("2", "3"),
                                           testing::Nodes("2", "2"), testing::Nodes("2", "5")});
  // Row 3 ends where it starts, so it feeds itself and the rows below it.
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 1, 3, 3}));
  table.SetCell(kColStartNode, 4, "3");
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 1, 3, 2}));
  table.SetCell(kColEndNode, 3, "9");
  EXPECT_EQ(FeedingRows(table), (std::vector<int>{0, 1, 1, 2}));
}

// The rows a follower must read again after each step: those written since its mark, by an edit,
// a pass or an append; every row of a table that was replaced.
TEST(SectionTableTest, RowsChangedSinceAMark) {
  SectionTable table = testing::MakeTable({{"1", "2", "1", "50", "полиэтилен", "25", "3000"},
                                           {"2", "3", "1", "50", "полиэтилен", "25"},
                                           {"1", "4", "1", "50", "сталь", ""}});
  const auto changedSince = [&table](const SectionTable::Mark& mark) {
    std::vector<int> rows;
    for (int row = 1; row < table.RowCount(); ++row)
      if (table.RowChangedSince(row, mark)) rows.push_back(row);
    return rows;
  };
  SectionTable::Mark mark = table.TakeMark();
  EXPECT_EQ(changedSince(mark), std::vector<int>{});

  table.SetCell(kColLength, 2, "50");  // the same text: no write
  EXPECT_EQ(changedSince(mark), std::vector<int>{});
  table.SetCell(kColLength, 2, "60");
  EXPECT_EQ(changedSince(mark), std::vector<int>{2});

  // The passes write end pressures into rows 1 and 2, and the carried start pressures of 2 and 3.
  mark = table.TakeMark();
  RunRecalculationPass(table, PressureFormula::kLow);
  EXPECT_EQ(changedSince(mark), (std::vector<int>{1, 2, 3}));
  mark = table.TakeMark();
  RunRecalculationPass(table, PressureFormula::kLow);
  EXPECT_EQ(changedSince(mark), std::vector<int>{});

  // The append rule adds a row; growing the table adds the rows grown.
  table.SetCell(kColDiameter, 3, "25");
  RunRecalculationPass(table, PressureFormula::kLow);
  mark = table.TakeMark();
  EXPECT_TRUE(table.AppendRowIfDue());
  EXPECT_EQ(changedSince(mark), std::vector<int>{4});
  mark = table.TakeMark();
  table.SetRowCount(7);
  EXPECT_EQ(changedSince(mark), (std::vector<int>{5, 6}));

  // Another table's content, copied or moved in, is new in every row.
  mark = table.TakeMark();
  EXPECT_FALSE(table.ReplacedSince(mark));
  SectionTable copy = table;
  EXPECT_TRUE(copy.ReplacedSince(mark));
  table = std::move(copy);
  EXPECT_TRUE(table.ReplacedSince(mark));
  EXPECT_EQ(changedSince(mark), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace norvan
