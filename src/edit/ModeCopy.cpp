/*
 * Carries out the two copy commands: ask, copy inside ParamModel, then, only while online, send
 * the changed addresses one WriteParam at a time. Send is the shared step, and each loop returns
 * at its first false, which also skips "完成!". CopyMicSettings touches only the kinds' shared menu
 * items. CopyBassModeData also switches the bass mode, shows it, writes it into the store, clears
 * the undo history and refreshes every control before sending.
 */
#include "edit/ModeCopy.h"

#include "edit/BulkEditHost.h"
#include "edit/UndoRedo.h"
#include "link/CommandSender.h"
#include "link/ConnectionManager.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

ModeCopy::ModeCopy(ParamModel &model, CommandSender &sender, ConnectionManager &link,
                   MessageService &messages, BulkEditHost &host, UndoRedo &undo)
    : model_(model), sender_(sender), link_(link), messages_(messages), host_(host), undo_(undo) {}

QString ModeCopy::DoneText() {
    return QStringLiteral("完成!");
}

QString ModeCopy::AutoControlRefusal() {
    return QStringLiteral("超低音自动控制时, 唱歌模式不可以切换!");
}

QString ModeCopy::MicToMic3Question() {
    return QStringLiteral("确认要将话筒1,2的设置复制到话筒3吗？");
}

QString ModeCopy::Mic3ToMicQuestion() {
    return QStringLiteral("确认要将话筒3的设置复制到话筒1,2吗？");
}

QString ModeCopy::SingingToDancingQuestion() {
    return QStringLiteral("确认要将当前唱歌模式数据复制到劲舞模式吗？");
}

QString ModeCopy::DancingToSingingQuestion() {
    return QStringLiteral("确认要将当前劲舞模式数据复制到唱歌模式吗？");
}

bool ModeCopy::Send(int addr) {
    // BassMode is read at send time, so after CopyBassModeData's switch each WriteParam goes to
    // the destination slot.
    return sender_.SendCommand(Command::WriteParam, model_.BassMode, addr);
}

void ModeCopy::CopyMicSettings(int currentPage) {
    if (currentPage != kMicPage && currentPage != kMic3Page) return;
    const bool toMic3 = currentPage == kMicPage;
    if (!messages_.Ask(toMic3 ? MicToMic3Question() : Mic3ToMicQuestion(), MessageIcon::None))
        return;
    const int source = toMic3 ? 1 : 2;
    const int dest = toMic3 ? 2 : 1;
    // CopyKindItems returns how many items it copied. If it returns 21 and MenuStart[dest] is S,
    // addresses S to S + 20 are sent.
    const int count = model_.CopyKindItems(source, dest);
    if (link_.Online()) {
        const int first = model_.MenuStart[dest];
        for (int m = 0; m < count; ++m)
            if (!Send(first + m)) return;
    }
    messages_.Warning(DoneText());
}

void ModeCopy::CopyBassModeData() {
    // The refusal comes before the question, so no box is shown while auto control is on.
    if (model_.BassAutoControl == 1) {
        messages_.Warning(AutoControlRefusal());
        return;
    }
    // Any non-zero BassMode counts as dancing, so source and dest are always 0 and 1 in one order
    // or the other.
    const bool fromDancing = model_.BassMode != 0;
    if (!messages_.Ask(fromDancing ? DancingToSingingQuestion() : SingingToDancingQuestion(),
                       MessageIcon::None))
        return;
    const int source = fromDancing ? 1 : 0;
    const int dest = 1 - source;
    model_.CopyBassModeSlot(source, dest);

    model_.SetBassMode(uint8_t(dest));
    host_.ShowBassState(model_.BassMode, model_.BassAutoControl);
    model_.StoreWrite(ParamModel::kBassModeAddr, ParamField::Value, model_.BassMode);
    // Clearing the history here leaves no undo step for the copy or the mode switch.
    undo_.UndoClear();
    host_.RefreshAllControls();
    host_.HighlightSelectedSlider();

    if (link_.Online()) {
        // The bass-mode address goes out first, then each address whose row-0 entry has
        // PerBassMode -1, in ascending order.
        if (!Send(ParamModel::kBassModeAddr)) return;
        const ParamTable &t = model_.ParamStore();
        for (int a = 0; a < kAddrCount; ++a)
            if (t[0][a].PerBassMode == -1 && !Send(a)) return;
    }
    messages_.Warning(DoneText());
}
