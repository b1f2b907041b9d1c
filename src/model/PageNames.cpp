/*
 * Maps kind, effects-group and bass-mode slot numbers to their Chinese display names, returning an
 * empty string for any number outside each list.
 */
#include "model/PageNames.h"

#include <array>

namespace PageNames {

QString KindName(int kind) {
    static const std::array<const char *, 11> names = {
        "音乐输入", "话筒1/2",    "话筒3",  "效果",   "主输出", "辅助输出",
        "中置输出", "超低音输出", "录音左", "录音右", "系统"};
    // Kinds 0 ... 10 index the array directly; anything else gives an empty name.
    if (kind < 0 || kind >= static_cast<int>(names.size())) return {};
    return QString::fromUtf8(names[static_cast<size_t>(kind)]);
}

QString EffectsGroupName(int group) {
    switch (group) {
    case 0:
        return QStringLiteral("回声EQ");
    case 1:
        return QStringLiteral("混响EQ");
    case 2:
        return QStringLiteral("效果EQ");
    default:
        return {};
    }
}

QString PageName(int page, int effectEqGroup) {
    constexpr int kEffectsPage = 3;
    // Only kind 3, the effects page, gets its group appended; a group outside 0 ... 2 leaves the
    // kind name followed by a bare space.
    if (page != kEffectsPage) return KindName(page);
    return KindName(page) + QLatin1Char(' ') + EffectsGroupName(effectEqGroup);
}

QString SlotName(int slot) {
    switch (slot) {
    case 0:
        return QStringLiteral("唱歌");
    case 1:
        return QStringLiteral("劲舞");
    case 2:
        return QStringLiteral("默认");
    default:
        return {};
    }
}

} // namespace PageNames
