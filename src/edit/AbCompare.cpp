/*
 * Keeps two undo images, A and B, of one bass-mode slot and swaps them through
 * UndoRedo::RestoreImage, ending the comparison itself from the model's change notices. StoreB
 * fills both images from the current slot, so the sides start equal. Switch refreshes the live
 * side's image from the store before the other is written back. The switching_ flag mutes the
 * change handler during that write-back, which arrives as store changes.
 */
#include "edit/AbCompare.h"

#include "edit/UndoRedo.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

AbCompare::AbCompare(ParamModel &model, UndoRedo &undo, MessageService &messages)
    : model_(model), undo_(undo), messages_(messages), a_(std::make_unique<UndoImage>()),
      b_(std::make_unique<UndoImage>()) {
    subscription_ = model_.Subscribe([this](const ParamChange &c) { OnChange(c); });
}

AbCompare::~AbCompare() = default;

QString AbCompare::BassModeChangedText() {
    return QStringLiteral("低音模式已切换。");
}

QString AbCompare::SettingsReplacedText() {
    return QStringLiteral("参数已整体更换（从音箱读取或打开文件）。");
}

void AbCompare::StoreB() {
    slot_ = model_.BassMode;
    model_.RecordUndoImage(*b_);
    *a_ = *b_;
    live_ = Side::A;
    active_ = true;
    Changed();
}

bool AbCompare::Switch() {
    if (!active_) return true;
    UndoImage &live = live_ == Side::A ? *a_ : *b_;
    const UndoImage &other = live_ == Side::A ? *b_ : *a_;
    // Recording first keeps the edits made on the live side since the last switch, so a switch
    // back does not lose them.
    model_.RecordUndoImage(live);
    switching_ = true;
    const bool ok = undo_.RestoreImage(other);
    switching_ = false;
    if (ok) live_ = live_ == Side::A ? Side::B : Side::A;
    Changed();
    return ok;
}

void AbCompare::End(const QString &why) {
    if (!active_) return;
    active_ = false;
    live_ = Side::A;
    Changed();
    messages_.Information(QStringLiteral("A/B 比较已结束：") + why);
}

void AbCompare::Changed() const {
    if (StateChanged) StateChanged();
}

std::vector<PageDifferences> AbCompare::Differences() const {
    if (!active_) return {};
    auto live = std::make_unique<ParamTable>(model_.ParamStore());
    auto other = std::make_unique<ParamTable>(*live);
    // The other side is the non-live image laid over a copy of the current store, so only the
    // compared slot can differ.
    ParamModel::ApplyUndoImage(*other, slot_, live_ == Side::A ? *b_ : *a_);
    const bool aLive = live_ == Side::A;
    // A is always passed first and B second, whichever side is live.
    return ParamDiff::Between(aLive ? *live : *other, aLive ? *other : *live, slot_);
}

void AbCompare::OnChange(const ParamChange &change) {
    if (!active_ || switching_) return;
    if (change.scope == ParamChange::Scope::BassState) {
        // A bass-state notice that leaves the compared slot selected, such as a change of auto
        // control alone, does not end it.
        if (model_.BassMode != slot_) End(BassModeChangedText());
        return;
    }
    // Edits write one address; undo writes back one address at a time.
    if (change.scope == ParamChange::Scope::Items && change.table == ParamTableId::Store &&
        change.last > change.first)
        End(SettingsReplacedText());
}
