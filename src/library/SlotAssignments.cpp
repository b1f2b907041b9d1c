/*
 * Keeps the table of library files assigned to device rows and edits it from the selection the
 * window passes in. Assigning fills empty rows in order, the moves swap neighbouring rows, and
 * Remove and Clear empty entries. AnyAssigned, AssignFiles and the moves only touch the first
 * kRows entries; Clear empties all kEntries.
 */
#include "library/SlotAssignments.h"

#include <algorithm>
#include <utility>

namespace {

bool Any(const SlotAssignments::RowSet &rows) {
    return std::any_of(rows.begin(), rows.end(), [](bool b) { return b; });
}

} // namespace

bool SlotAssignments::AnyAssigned() const {
    return std::any_of(SlotFiles.begin(), SlotFiles.begin() + kRows,
                       [](const QString &f) { return !f.isEmpty(); });
}

QList<int> SlotAssignments::AssignFiles(const QList<int> &selectedFiles, const QStringList &files,
                                        const RowSet &selectedRows) {
    QList<int> changed;
    const bool onlySelected = Any(selectedRows);
    QList<int> sorted = selectedFiles;
    // Sorting makes files land in list order whatever order the selection came in. For example,
    // files {3, 1} with rows 0 and 1 empty put file 1 in row 0 and file 3 in row 1.
    std::sort(sorted.begin(), sorted.end());
    for (int k : sorted) {
        if (k < 0 || k >= files.size()) continue;
        for (int r = 0; r < kRows; ++r) {
            if (onlySelected && !selectedRows[size_t(r)]) continue;
            if (!SlotFiles[size_t(r)].isEmpty()) continue;
            SlotFiles[size_t(r)] = files[k];
            changed << r;
            break;
        }
    }
    return changed;
}

std::optional<SlotAssignments::RowSet> SlotAssignments::MoveUp(const RowSet &selected) {
    if (!Any(selected) || selected[0]) return std::nullopt;
    RowSet moved{};
    // A selected row swaps only after the selected row above it has already moved. So selected
    // rows 2 and 3 move together to rows 1 and 2, and the old file of row 1 ends up in row 3.
    for (int r = 1; r < kRows; ++r) {
        if (!selected[size_t(r)]) continue;
        std::swap(SlotFiles[size_t(r - 1)], SlotFiles[size_t(r)]);
        moved[size_t(r - 1)] = true;
    }
    return moved;
}

std::optional<SlotAssignments::RowSet> SlotAssignments::MoveDown(const RowSet &selected) {
    if (!Any(selected) || selected[kRows - 1]) return std::nullopt;
    RowSet moved{};
    for (int r = kRows - 2; r >= 0; --r) {
        if (!selected[size_t(r)]) continue;
        std::swap(SlotFiles[size_t(r + 1)], SlotFiles[size_t(r)]);
        moved[size_t(r + 1)] = true;
    }
    return moved;
}

void SlotAssignments::Remove(const RowSet &selected) {
    for (int r = 0; r < kRows; ++r)
        if (selected[size_t(r)]) SlotFiles[size_t(r)].clear();
}

void SlotAssignments::Clear() {
    for (QString &f : SlotFiles) f.clear();
}
