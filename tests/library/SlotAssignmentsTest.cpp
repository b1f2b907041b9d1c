/*
 * Tests SlotAssignments, a column of kRows file names in which an empty string marks a free row.
 * AssignFiles fills free rows in order, limited to the selected rows when any are selected. MoveUp
 * and MoveDown shift each selected row one step and return the new selection. They return nothing
 * when a selected row sits at the edge or none is selected. Remove empties the selected rows and
 * Clear empties all of them.
 */
#include "library/SlotAssignments.h"

#include <gtest/gtest.h>

namespace {

using RowSet = SlotAssignments::RowSet;

// Builds a RowSet with the given rows marked true; an empty list gives no selection.
RowSet Rows(std::initializer_list<int> rows) {
    RowSet set{};
    for (int r : rows) set[size_t(r)] = true;
    return set;
}

// Row r holds "fr" (f0 ... f9).
SlotAssignments Filled() {
    SlotAssignments s;
    for (int r = 0; r < SlotAssignments::kRows; ++r) s.SetFile(r, QStringLiteral("f%1").arg(r));
    return s;
}

// Reads every row's file in order, so whole columns can be compared at once.
QStringList Column(const SlotAssignments &s) {
    QStringList c;
    for (int r = 0; r < SlotAssignments::kRows; ++r) c << s.File(r);
    return c;
}

const QStringList kFiles = {"a", "b", "c", "d"};

} // namespace

TEST(SlotAssignments, FilesGoToTheFirstEmptyEligibleRows) {
    SlotAssignments s;
    s.SetFile(1, "x");
    // No row selected: every row is eligible, files in increasing order.
    EXPECT_EQ(s.AssignFiles({2, 0, 3}, kFiles, {}), (QList<int>{0, 2, 3}));
    EXPECT_EQ(Column(s), (QStringList{"a", "x", "c", "d", "", "", "", "", "", ""}));

    // Rows 5 and 7 selected: only they receive files; a third file is ignored.
    SlotAssignments t;
    EXPECT_EQ(t.AssignFiles({0, 1, 2}, kFiles, Rows({5, 7})), (QList<int>{5, 7}));
    EXPECT_EQ(Column(t), (QStringList{"", "", "", "", "", "a", "", "b", "", ""}));

    // A selected row that is taken stays as it is.
    EXPECT_TRUE(t.AssignFiles({3}, kFiles, Rows({5, 7})).isEmpty());
    EXPECT_EQ(t.File(5), "a");
}

TEST(SlotAssignments, MovesShiftSelectedBlocksAndStopAtTheEdges) {
    const struct {
        const char *what;
        bool up;
        std::initializer_list<int> selected;
        bool moves;
        std::initializer_list<int> selectedAfter;
        QStringList column;
    } cases[] = {
        {"block up",
         true,
         {3, 4},
         true,
         {2, 3},
         {"f0", "f1", "f3", "f4", "f2", "f5", "f6", "f7", "f8", "f9"}},
        {"gap up",
         true,
         {3, 5},
         true,
         {2, 4},
         {"f0", "f1", "f3", "f2", "f5", "f4", "f6", "f7", "f8", "f9"}},
        {"block down",
         false,
         {6, 7},
         true,
         {7, 8},
         {"f0", "f1", "f2", "f3", "f4", "f5", "f8", "f6", "f7", "f9"}},
        {"row 0 stops up", true, {0, 4}, false, {}, {}},
        {"row 9 stops down", false, {9, 2}, false, {}, {}},
        {"nothing selected up", true, {}, false, {}, {}},
        {"nothing selected down", false, {}, false, {}, {}},
        {"row 9 moves up",
         true,
         {9},
         true,
         {8},
         {"f0", "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f9", "f8"}},
    };
    for (const auto &c : cases) {
        SlotAssignments s = Filled();
        // In "gap up", rows 3 and 5 each swap with the row above, so f2 ends in row 3 and f4 in
        // row 5. In "block up", rows 3 and 4 move as one, pushing f2 below the block.
        const auto after = c.up ? s.MoveUp(Rows(c.selected)) : s.MoveDown(Rows(c.selected));
        ASSERT_EQ(after.has_value(), c.moves) << c.what;
        // A refused move leaves the column unchanged, even when only one of the selected rows is
        // at the edge.
        if (!c.moves) {
            EXPECT_EQ(Column(s), Column(Filled())) << c.what;
            continue;
        }
        EXPECT_EQ(*after, Rows(c.selectedAfter)) << c.what;
        EXPECT_EQ(Column(s), c.column) << c.what;
    }
}

TEST(SlotAssignments, RemoveEmptiesSelectedRowsAndClearEveryRow) {
    SlotAssignments s = Filled();
    s.Remove(Rows({1, 8}));
    EXPECT_EQ(Column(s), (QStringList{"f0", "", "f2", "f3", "f4", "f5", "f6", "f7", "", "f9"}));
    EXPECT_TRUE(s.AnyAssigned());
    s.Clear();
    EXPECT_FALSE(s.AnyAssigned());
}
