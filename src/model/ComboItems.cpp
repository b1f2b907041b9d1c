/*
 * Builds the combo box item lists for a ShowType on every call; At reads one item from such a list
 * by index.
 */
#include "model/ComboItems.h"

namespace ComboItems {

QStringList Of(int showType) {
    // The five filter types of ShowType 0, reused by ShowType 7 with ButterWorth 24dB appended as
    // index 5.
    const QStringList filters{QStringLiteral("LinkWitz 48dB"), QStringLiteral("LinkWitz 24dB"),
                              QStringLiteral("ButterWorth 12dB"), QStringLiteral("Bessel 24dB"),
                              QStringLiteral("Bessel 12dB")};
    switch (showType) {
    case 0:
        return filters;
    case 1:
        return {QStringLiteral("ButterWorth 12dB"), QStringLiteral("ButterWorth 24dB")};
    case 2: {
        QStringList modes;
        // Ten items numbered 1 to 10, so index 0 shows 1.
        for (int k = 1; k <= 10; ++k) modes << QStringLiteral("模式%1").arg(k);
        return modes;
    }
    case 3:
        return {QStringLiteral("用户定义"), QStringLiteral("房间"), QStringLiteral("小厅"),
                QStringLiteral("大厅"), QStringLiteral("人声")};
    case 4:
        return {QStringLiteral("自动"), QStringLiteral("手动")};
    case 5:
        return {QStringLiteral("关"), QStringLiteral("1"), QStringLiteral("2"),
                QStringLiteral("3")};
    case 6:
        return {QStringLiteral("-6dB"), QStringLiteral("-3dB"), QStringLiteral("0dB"),
                QStringLiteral("+3dB")};
    case 7:
        return filters + QStringList{QStringLiteral("ButterWorth 24dB")};
    default:
        return {};
    }
}

QString At(int showType, int index) {
    const QStringList items = Of(showType);
    // A negative or too large index gives the empty text instead of failing: At(4, 2) is empty,
    // since ShowType 4 has two items.
    return index >= 0 && index < items.size() ? items[index] : QString();
}

} // namespace ComboItems
