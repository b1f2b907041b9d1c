#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// SlotFiles of the program manager: for each device row (modes 1 ... 10,
// rows 0 ... 9) the library file, by base name, that the next batch upload
// writes into that mode; empty for none. The table has 100 entries, of which
// the ten rows are used. No widgets: the window passes its selection in and
// redraws the rows from here.
class SlotAssignments {
public:
    static constexpr int kRows = 10;
    static constexpr int kEntries = 100;

    // Which device rows are selected, row 0 first.
    using RowSet = std::array<bool, kRows>;

    const QString &File(int row) const { return SlotFiles.at(size_t(row)); }
    void SetFile(int row, const QString &base) { SlotFiles.at(size_t(row)) = base; }
    bool AnyAssigned() const;

    // "<<": each selected file (indexes into files, in increasing order)
    // goes to the first empty eligible row; eligible are the selected rows,
    // or every row when none is selected. A file with no such row left is
    // skipped. Returns the rows that changed.
    QList<int> AssignFiles(const QList<int> &selectedFiles, const QStringList &files,
                           const RowSet &selectedRows);

    // "上移": walking from the top, every selected row exchanges its file
    // with the row above. Nothing happens (nullopt) when no row is selected or
    // row 0 is; otherwise returns the rows to select afterwards (each moved
    // row's new place).
    std::optional<RowSet> MoveUp(const RowSet &selected);
    // "下移": the mirror image, from the bottom; row 9 selected stops it.
    std::optional<RowSet> MoveDown(const RowSet &selected);

    // "移除": empties the selected rows.
    void Remove(const RowSet &selected);
    // "清空": empties every entry.
    void Clear();

private:
    std::array<QString, kEntries> SlotFiles{};
};
