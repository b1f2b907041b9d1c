#pragma once

#include "model/ParamChange.h"
#include "model/ParamDiff.h"
#include "model/UndoImage.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MessageService;
class ParamModel;
class UndoRedo;

// A/B comparison of two tunings of the current bass mode, for installers
// who tune by ear: "存为B" keeps the current settings of the edit slot as B
// while A stays live; "A/B" keeps what the live side holds now (edits made
// on it count) and writes the other side back through the undo-restore path
// (UndoRedo::RestoreImage: window disabled, only the addresses that differ
// written and, while online, sent; the first failed send stops it). A switch
// is not an edit: the undo history does not grow.
//
// The comparison ends, with a one-line notice through the message service,
// when the bass mode changes or the settings are replaced as a whole (a read
// from the speaker, an opened file, a copy: any change of more than one
// address of the store that is not a switch's own write-back). End() ends it
// from outside with a reason of the caller's.
//
// Images cover addresses 0 ... 2047 of one slot, as undo does: the globals
// are the same for A and B.
class AbCompare {
public:
    enum class Side { A, B };

    // Everything handed in outlives this object.
    AbCompare(ParamModel &model, UndoRedo &undo, MessageService &messages);
    ~AbCompare();

    // "存为B": B = the current settings of the edit slot; A is live.
    void StoreB();

    // "A/B" (also Space on the plot): swaps the live side. Nothing happens
    // while no comparison runs. False when a send failed: the store then
    // holds part of the other side, and the side that was live stays live
    // with what the store now holds.
    bool Switch();

    bool Active() const { return active_; }
    Side Live() const { return live_; }
    // The bass-mode slot being compared.
    int Slot() const { return slot_; }
    // The images of A and B; the live one as it was at the last switch.
    const UndoImage &Image(Side side) const { return side == Side::A ? *a_ : *b_; }

    // Ends a running comparison and shows "A/B 比较已结束：" + why.
    void End(const QString &why);

    // What differs between A and B as the speaker would run them: the live
    // side is the store as it is now (its edits since the switch count), the
    // other its image in the compared slot (ParamDiff, that slot only).
    // Empty while no comparison runs.
    std::vector<PageDifferences> Differences() const;

    // Called after Active() or Live() changed (StoreB, a switch, an end),
    // so that the window can show which side is live. May be empty.
    std::function<void()> StateChanged;

    // The notice's texts for the automatic ends.
    static QString BassModeChangedText();
    static QString SettingsReplacedText();

private:
    void OnChange(const ParamChange &change);
    void Changed() const;

    ParamModel &model_;
    UndoRedo &undo_;
    MessageService &messages_;
    std::unique_ptr<UndoImage> a_, b_;
    ParamSubscription subscription_;
    bool active_ = false;
    bool switching_ = false;
    Side live_ = Side::A;
    int slot_ = 0;
};
