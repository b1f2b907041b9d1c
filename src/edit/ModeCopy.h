#pragma once

#include <QString>

class BulkEditHost;
class CommandSender;
class ConnectionManager;
class MessageService;
class ParamModel;
class UndoRedo;

// The console's two copy commands, which copy groups of parameters inside
// the store and then send the result.
//
// CopyMicSettings (MBtnFlag3) copies microphones 1 and 2 (kind 1) to
// microphone 3 (kind 2) on page 1, or back on page 2. Only the menu
// addresses the two kinds share take part (0 ... 20): kind 1's items 21 and
// 22 have no counterpart in kind 2, so a copy to microphone 3 leaves them
// out and a copy from microphone 3 leaves them as they were. No undo
// snapshot, no history clear, no refresh (the page on view is the source).
//
// CopyBassModeData (cmdModeCopy) copies every per-bass-mode parameter of the
// current bass mode into the other one and switches the console to it; it
// is refused while the subwoofer auto control is on. The undo history is
// emptied. Globals never change.
//
// Both ask first (a Yes/No box without an icon); online they then send one
// WriteParam per address in ascending order, each waiting for its exchange,
// with the console window enabled. The first failed send ends the copy
// silently (the exchange has reported it; the store keeps the copy). A copy
// that ran to its end says "完成!" (exclamation icon), offline too.
class ModeCopy {
public:
    static constexpr int kMicPage = 1;  // microphones 1 and 2, kind 1
    static constexpr int kMic3Page = 2; // microphone 3, kind 2

    ModeCopy(ParamModel &model, CommandSender &sender, ConnectionManager &link,
             MessageService &messages, BulkEditHost &host, UndoRedo &undo);

    // Does nothing on pages other than 1 and 2.
    void CopyMicSettings(int currentPage);
    void CopyBassModeData();

    static QString DoneText();           // "完成!"
    static QString AutoControlRefusal(); // "超低音自动控制时, 唱歌模式不可以切换!"
    static QString MicToMic3Question();  // page 1
    static QString Mic3ToMicQuestion();  // page 2
    static QString SingingToDancingQuestion();
    static QString DancingToSingingQuestion();

private:
    // One WriteParam for addr while online; false when it failed.
    bool Send(int addr);

    ParamModel &model_;
    CommandSender &sender_;
    ConnectionManager &link_;
    MessageService &messages_;
    BulkEditHost &host_;
    UndoRedo &undo_;
};
