#pragma once

#include <QStringList>

// The item texts of the combo boxes by ShowType, index 0 first: filter types
// (0, 1, 7), modes (2), reverb modes (3), save mode (4), levels (5, 6). Any
// other ShowType has no items. The stored value of a combo parameter is the
// index of its item.
namespace ComboItems {

QStringList Of(int showType);

// The item at an index, or empty when the list has none there.
QString At(int showType, int index);

} // namespace ComboItems
