#pragma once

#include <QString>

// The names installers know the console's pages and the two bass-mode slots
// by, for command-line arguments, exports and summaries.
namespace PageNames {

// Name of a menu kind: pages 0 ... 7 ("音乐输入" ... "超低音输出"), and the
// page-less kinds 8 ... 10 ("录音左", "录音右", "系统"); empty otherwise.
QString KindName(int kind);

// The effects page's EQ groups: "回声EQ", "混响EQ", "效果EQ".
QString EffectsGroupName(int group);

// A page as shown: its kind name, on the effects page followed by the EQ group.
QString PageName(int page, int effectEqGroup);

// "唱歌" for slot 0, "劲舞" for slot 1, "默认" for slot 2; empty otherwise.
QString SlotName(int slot);

} // namespace PageNames
