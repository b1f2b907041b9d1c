/*
 * Builds the effect settings window from the effect control and caption tables, then adds two
 * caption labels that wait at the hiding place beside sliders 5 and 8. It watches every key in the
 * window, so pressing Alt and then T moves those sliders and labels in and out. Values are read
 * from the store's edit slot for each address. Revealed() tests only slider 5's left edge, so all
 * four widgets have to move together for it to stay true.
 */
#include "console/frmEffect.h"

#include "console/ConsoleServices.h"
#include "console/PagePanel.h"
#include "controls/MScrollBar.h"
#include "model/ParamModel.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Creates an 11-point, centred, word-wrapped 30 by 40 caption at the hiding place with top y, so
// it starts out of sight like its slider.
QLabel *LabelImage(QWidget *parent, const QString &name, const QString &text,
                   const QString &accessible, int y) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAccessibleName(accessible);
    l->setFont(PagePanel::CaptionFont(11));
    l->setStyleSheet(QStringLiteral("color: #d8d2c4; background: transparent;"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(frmEffect::kHiddenLeft, y, 30, 40);
    l->setWordWrap(true);
    return l;
}

} // namespace

frmEffect::frmEffect(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
                     QWidget *parent)
    : SettingsWindow(services, edits, console, parent) {
    setObjectName(QStringLiteral("frmEffect"));
    Build(QStringLiteral("专业设置"), QSize(kWidth, kHeight), settings_table::EffectControls(),
          settings_table::EffectCaptions());
    // The labels share the sliders' parent, so one left coordinate places a slider and its label
    // alike.
    QWidget *backdrop = MyScrollBar(5)->parentWidget();
    picture1_ = LabelImage(backdrop, QStringLiteral("Picture1"), QStringLiteral("空间"),
                           QStringLiteral("混响空间"), MyScrollBar(5)->y());
    picture2_ = LabelImage(backdrop, QStringLiteral("Picture2"), QStringLiteral("密度"),
                           QStringLiteral("混响密度"), MyScrollBar(8)->y());
    // The filter is installed on the window and on every child that exists now; children created
    // later are not watched.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
}

// The row comes from the store's edit slot for that address, not from a fixed slot.
int frmEffect::StoredValue(int addr) const {
    const ParamModel &m = s_.model;
    return m.ParamStore()[m.EditSlot(addr)][addr].Value;
}

bool frmEffect::Revealed() const {
    return MyScrollBar(5)->x() == kRevealedLeft;
}

bool frmEffect::eventFilter(QObject *watched, QEvent *event) {
    // The window watches the keyboard wherever its focus is: a key is seen
    // once, at the widget it was sent to (the focused control, else the
    // window), not again while it travels up to the window.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    QWidget *target = focusWidget() ? focusWidget() : this;
    if (key && watched == target) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Auto-repeat is dropped, so a held key counts as one press and one release.
        if (!k->isAutoRepeat()) Key(k->key(), event->type() == QEvent::KeyPress);
    }
    return SettingsWindow::eventFilter(watched, event);
}

void frmEffect::Key(int key, bool down) {
    if (!down) {
        // Releasing any key ends the Alt chord.
        altDown_ = false;
        return;
    }
    if (key == Qt::Key_Alt) {
        altDown_ = true;
        return;
    }
    if (key == Qt::Key_T && altDown_) ToggleHiddenSliders();
}

// Revealing hides each slider while it moves and takes its background at the new place. Hiding
// only moves all four widgets back to kHiddenLeft.
void frmEffect::ToggleHiddenSliders() {
    MScrollBar *space = MyScrollBar(5);
    MScrollBar *density = MyScrollBar(8);
    if (!Revealed()) {
        for (MScrollBar *s : {space, density}) {
            s->hide();
            s->move(kRevealedLeft, s->y());
            s->BkGround_Init();
            s->show();
        }
        picture1_->move(kPicture1Left, picture1_->y());
        picture2_->move(kPicture2Left, picture2_->y());
    } else {
        for (QWidget *w : {static_cast<QWidget *>(space), static_cast<QWidget *>(density),
                           static_cast<QWidget *>(picture1_), static_cast<QWidget *>(picture2_)})
            w->move(kHiddenLeft, w->y());
    }
}
