/*
 * Builds a fixed-size skinned top-level window from a settings table, binds each slider to a store
 * address parsed from its tag and each combo box to the address its tag spells, and routes edits
 * to overridable handlers. Build runs from a subclass before the accessors return anything: it
 * creates the backdrop, then the controls on it, then the captions, rebuilds the backdrop, loads
 * values from the store and finally rescales for screens not at 96 dpi. Slider edits reach the
 * shared ParamEditor through WriteSlider, with the slider disabled meanwhile; combo choices go to
 * ComboChosen. Skin backgrounds are re-initialised on each show and each activation.
 */
#include "console/SettingsWindow.h"

#include "console/ConsoleServices.h"
#include "console/PagePanel.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SkinIds.h"
#include "controls/SliderDesign.h"
#include "controls/WindowIcon.h"
#include "curves/ParamEditor.h"
#include "model/Conversions.h"
#include "model/MenuCatalogue.h"
#include "model/ParamModel.h"

#include <QEvent>
#include <QScreen>

#include <cmath>

using settings_table::Kind;

namespace {

QString U(const char *utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Qt::Window makes the widget a separate top-level window even though it has a parent; the slider
// host is bound to the shared model for every slider built later.
SettingsWindow::SettingsWindow(ConsoleServices &services, ParamEditor &edits,
                               ConsoleWindow &console, QWidget *parent)
    : QWidget(parent, Qt::Window), s_(services), edits_(edits), console_(console),
      sliderHost_(services.model) {}

// Returns null for a negative index, an index past the array, and a slot the table never filled,
// since Build leaves such gaps as nullptr.
MScrollBar *SettingsWindow::MyScrollBar(int i) const {
    return i >= 0 && i < int(sliders_.size()) ? sliders_[i] : nullptr;
}

MComboBox *SettingsWindow::MComboBox1(int i) const {
    return i >= 0 && i < int(combos_.size()) ? combos_[i] : nullptr;
}

void SettingsWindow::Build(const QString &caption, QSize size,
                           std::span<const settings_table::Control> table,
                           std::span<const settings_table::Caption> captions) {
    setWindowTitle(caption);
    SetWindowIcon(*this, s_.skins);
    setFixedSize(size);
    auto *backdrop = new PagePanel(s_.skins, skin::PagePanel, this);
    backdrop->setObjectName(QStringLiteral("BkGround"));
    backdrop->setGeometry(rect());
    backdrop_ = backdrop;

    // Sizes each array to the largest index of its kind plus one; the conditional picks which
    // counter to update. For the power-on table, slider indices 0 to 5 give six slots and combo
    // indices 0 to 3 give four, independently.
    int sliders = 0, combos = 0;
    for (const auto &c : table)
        (c.kind == Kind::Slider ? sliders : combos) =
            std::max(c.kind == Kind::Slider ? sliders : combos, c.index + 1);
    sliders_.assign(sliders, nullptr);
    combos_.assign(combos, nullptr);
    // -1 marks a combo slot without an address, which LoadValues then skips.
    comboAddr_.assign(combos, -1);

    for (const auto &c : table) {
        QWidget *w = nullptr;
        if (c.kind == Kind::Slider) {
            auto *s = new MScrollBar(s_.skins, backdrop, &s_.clock);
            SliderDesign d;
            d.ScrollBarType = c.scrollBarType;
            d.ValueType = c.valueType;
            d.MaxValue = c.maxValue;
            d.LabelID = c.labelId;
            d.TVisible = c.tVisible;
            s->ApplyDesign(d);
            s->SetHost(&sliderHost_);
            s->setObjectName(QStringLiteral("MyScrollBar_%1").arg(c.index));
            // Binding by tag: Addr = kind * 256 + menu address.
            s->SetAddr(Conversions::AddrFromTag(U(c.tag)));
            // A slider without a label takes the menu catalogue's name for its address as its
            // accessible name; simplified collapses the whitespace.
            QString name = c.label ? U(c.label) : MenuCatalogue::NameOfAddr(s->Addr());
            s->setAccessibleName(name.simplified());
            // The lambda captures the slider so the virtual SliderEdited gets this exact control,
            // and a subclass override decides how its value is written.
            connect(s, &MScrollBar::Edited, this, [this, s] { SliderEdited(*s); });
            // at() would throw on an index outside the array; the arrays were sized from this same
            // table, so every index fits.
            sliders_.at(c.index) = s;
            w = s;
        } else {
            auto *b = new MComboBox(s_.skins, backdrop);
            b->SetShowType(c.showType);
            b->setObjectName(QStringLiteral("MComboBox1_%1").arg(c.index));
            b->setAccessibleName(U(c.label));
            b->setEnabled(c.enabled);
            // The one-field tag is the store address itself; Addr stays -1.
            const int addr = U(c.tag).startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
                                 ? U(c.tag).mid(2).toInt(nullptr, 16)
                                 : U(c.tag).toInt();
            // The parse strips "&H" in any case and reads hex, so "&H10" gives 16; other tags are
            // read as decimal, so "20" gives 20, and text that is no number gives 0.
            comboAddr_.at(c.index) = addr;
            // The address is captured by value, so the handler receives it although the combo
            // itself carries no Addr.
            connect(b, &MComboBox::Edited, this, [this, b, addr] { ComboChosen(*b, addr); });
            combos_.at(c.index) = b;
            w = b;
        }
        // Every control keeps its raw tag as the "Tag" property alongside the parsed address.
        w->setProperty("Tag", U(c.tag));
        w->move(c.x, c.y);
        if (c.label) {
            // The label sits centred above its control on the backdrop.
            const QRect box(c.x - 30, c.y - 18, w->width() + 60, 16);
            // The box overhangs the control by 30 pixels each side and sits 18 above it: a
            // 150-pixel-wide slider at (300, 38) gets the box (270, 20, 210, 16), leaving room for
            // labels wider than the control.
            backdrop->AddCaption(box, U(c.label), Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }
    // Table captions come after the control labels; heading ones become group frames, the rest
    // centred text.
    for (const auto &t : captions) {
        const QRect box(t.x, t.y, t.w, t.h);
        if (t.heading)
            backdrop->AddGroup(box, U(t.text));
        else
            backdrop->AddCaption(box, U(t.text), Qt::AlignCenter);
    }
    // Rebuild runs once every caption is registered, and LoadValues only after every control is
    // bound, since it reads each slider's Addr.
    backdrop->Rebuild();
    LoadValues();
    // Other display densities: keep the controls on their places of the
    // pixel-sized backdrop.
    const QScreen *screen = this->screen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // The factor is 96 over the screen's logical dpi, applied only when the two differ by more
    // than half a dot; with no screen the window assumes 96 and leaves places alone. At 120 dpi
    // the factor is 0.8, so a control at x 300 moves to 240.
    if (dpi > 0 && std::abs(dpi - 96.0) > 0.5) ScaleControls(96.0 / dpi);
}

void SettingsWindow::LoadValues() {
    const ParamModel &m = s_.model;
    // Sliders read through the virtual StoredValue, so subclasses may pick another slot, while
    // combos always read slot 0 of the store directly; empty slots and addresses outside 0 to
    // kAddrCount - 1 are skipped.
    for (MScrollBar *s : sliders_)
        if (s && s->Addr() >= 0 && s->Addr() < kAddrCount)
            s->SetValue(float(StoredValue(s->Addr())));
    for (size_t i = 0; i < combos_.size(); ++i) {
        const int addr = comboAddr_[i];
        if (combos_[i] && addr >= 0 && addr < kAddrCount)
            combos_[i]->SetValue(m.ParamStore()[0][addr].Value);
    }
}

// Slot 0 only; callers have already checked addr against kAddrCount.
int SettingsWindow::StoredValue(int addr) const {
    return s_.model.ParamStore()[0][addr].Value;
}

void SettingsWindow::SliderEdited(MScrollBar &slider) {
    WriteSlider(slider, false);
}

void SettingsWindow::WriteSlider(MScrollBar &slider, bool undoable) {
    const int addr = slider.Addr();
    // An unbound or out-of-range slider returns before being disabled, so it is never left
    // disabled.
    if (addr < 0 || addr >= kAddrCount) return;
    // Disabled while the edit is queued, as the console's sliders are.
    slider.setEnabled(false);
    // BeginEdit, WriteRounded and EndEdit run in this order for one address; undoable picks
    // Gesture or None for the undo record.
    edits_.BeginEdit(addr, undoable ? EditUndo::Gesture : EditUndo::None);
    edits_.WriteRounded(ParamField::Value, double(slider.Value()));
    edits_.EndEdit();
    slider.setEnabled(true);
}

void SettingsWindow::ScaleControls(double factor) {
    // lround rounds half away from zero: at factor 0.8 a width of 75 becomes 60 and 37 becomes 30
    // (from 29.6).
    auto scaled = [factor](int v) { return int(std::lround(v * factor)); };
    // Only the backdrop's direct children are moved and resized, not widgets nested inside them;
    // the backdrop itself keeps the window's size.
    for (QWidget *w : backdrop_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        const QSize wanted(scaled(g.width()), scaled(g.height()));
        // Controls of a fixed size refuse a new size and only move.
        const bool fixed = w->minimumSize() == w->maximumSize();
        w->setGeometry(QRect(QPoint(scaled(g.x()), scaled(g.y())), fixed ? g.size() : wanted));
    }
}

void SettingsWindow::InitBackgrounds() {
    for (MScrollBar *s : sliders_)
        if (s) s->BkGround_Init();
    for (MComboBox *c : combos_)
        if (c) c->BkGround_Init();
}

void SettingsWindow::changeEvent(QEvent *event) {
    // ActivationChange also fires when the window loses focus; isActiveWindow limits the
    // re-initialisation to gaining it, and the base handler still runs for every change.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) InitBackgrounds();
    QWidget::changeEvent(event);
}

void SettingsWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Runs after the base handler, so the controls are re-initialised once the window is being
    // shown.
    InitBackgrounds();
}
