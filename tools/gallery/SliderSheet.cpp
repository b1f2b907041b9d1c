/*
 * Draws a table of slider variants against looks: each row comes from kVariants and each column
 * from kLooks. For every cell, a new MScrollBar gets a SliderDesign built from the row and a
 * pointer to one GalleryHost that the whole table shares. ApplyLook then resets that host and sets
 * the per-look state before the widget renders itself at the cell. Because the host is shared, the
 * reset inside ApplyLook must come before each render, or mute, auto and dancing flags from one
 * cell would carry into the next.
 */
#include "SliderSheet.h"

#include "GalleryHost.h"

#include "controls/MScrollBar.h"
#include "controls/SkinDraw.h"
#include "controls/SkinSet.h"
#include "controls/SliderValueMap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Each field except name feeds the SliderDesign member of the same role; name is the row label
// drawn at the left.
struct Variant {
    const char *name;
    int type, valueType, maxValue, hScrollSize, style;
};

// One row per distinct layout: the types, the value types that change a
// horizontal slider's track, the strip styles and the mute option.
const Variant kVariants[] = {
    {"0 推子", 0, 10, 150, 0, 0},      {"1 频段条", 1, 15, 360, 0, 0},
    {"1 频段条 s1", 1, 15, 360, 0, 1}, {"2 vt0", 2, 0, 80, 0, 0},
    {"2 vt13", 2, 13, 148, 0, 0},      {"2 vt12", 2, 12, 400, 0, 0},
    {"2 vt3 静音", 2, 3, 180, 3, 0},   {"2 vt4", 2, 4, 199, 0, 0},
    {"2 vt10 静音", 2, 10, 150, 3, 0}, {"3 vt3", 3, 3, 180, 0, 0},
    {"3 vt12", 3, 12, 400, 0, 0},      {"4", 4, 0, 80, 0, 0},
    {"5 旋钮", 5, 0, 80, 0, 0},        {"6", 6, 0, 60, 0, 0},
    {"7 vt10", 7, 10, 150, 0, 0},      {"7 vt0", 7, 0, 80, 0, 0},
    {"8 推子", 8, 17, 100, 0, 0},
};

// The index into this array is the look number that ApplyLook switches on, so the order must match
// its cases.
const char *kLooks[] = {"正常", "高亮", "灰显", "禁用", "关闭/静音", "跳舞", "不可用", "输入框"};

void Click(QWidget &w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

// Sets up `s` for one look; the host is reset first.
void ApplyLook(MScrollBar &s, const Variant &v, int look, GalleryHost &host) {
    // Assigning a fresh host keeps the host's address, so the pointer the slider got from SetHost
    // stays valid.
    host = GalleryHost();
    // Starts at two thirds of the travel: a MaxValue of 150 gives position 100, which ValueOf
    // turns into a value for the slider's value type.
    s.SetValue(float(SliderValueMap::ValueOf(s.ValueType(), s.MaxValue() * 2 / 3)));
    switch (look) {
    case 1:
        s.SetForceShowFocus(true);
        break;
    case 2:
        host.autoControl = true;
        break;
    case 3:
        s.setEnabled(false);
        break;
    case 4:
        host.muted = true;
        s.SetEQdisabled(v.type == 1);
        if (v.type == 0 || v.hScrollSize == 3) s.SetValue(s.Value() + 250);
        break;
    case 5:
        host.dancing = true;
        break;
    case 6:
        s.SetTVisible(false);
        break;
    case 7:
        // A press on the frequency text opens the entry box.
        if (v.type == 1) Click(s, QPoint(20, 145 + 36 * v.style));
        break;
    default:
        break;
    }
    // Looks 0 to 7 get Q types 0, 1, 2, 0, 1, 2, 0, 1.
    s.SetQType(look % 3);
    s.Refresh();
}

} // namespace

int SliderSheet(QPainter &p, const SkinSet &skins, int top) {
    constexpr int kLabelW = 118, kCellW = 196, kHeadH = 22, kPad = 8;
    const int looks = int(std::size(kLooks));
    for (int l = 0; l < looks; ++l)
        DrawTextAt(p, QString::fromUtf8(kLooks[l]), 0xFFCCCCCC,
                   QPointF(kLabelW + l * kCellW + 4, top + 4), 0);
    int y = top + kHeadH;
    GalleryHost host;
    for (const Variant &v : kVariants) {
        int rowH = 0;
        for (int l = 0; l < looks; ++l) {
            MScrollBar s(skins);
            SliderDesign d;
            d.ScrollBarType = v.type;
            d.ValueType = v.valueType;
            d.MaxValue = v.maxValue;
            d.HScrollSize = v.hScrollSize;
            d.EQNormalStyle = v.style;
            d.LabelID = v.type == 1 ? 110 : 105;
            s.ApplyDesign(d);
            s.SetHost(&host);
            s.SetAddr(100);
            s.SetMuteRAMindex(2593);
            ApplyLook(s, v, l, host);
            const QPoint at(kLabelW + l * kCellW + 4, y + kPad / 2);
            // The page colour the console puts its sliders on.
            p.fillRect(QRect(at, s.size()).adjusted(-3, -3, 3, 3), QColor(0x1b, 0x1d, 0x21));
            // Only DrawChildren is passed, so no window background is painted and the fill above
            // shows through.
            s.render(&p, at, QRegion(), QWidget::DrawChildren);
            // Row height is the tallest cell plus kPad, so rows of mixed slider types never
            // overlap.
            rowH = std::max(rowH, s.height() + kPad);
        }
        DrawTextAt(p, QString::fromUtf8(v.name), 0xFFFFB03A, QPointF(8, y + 6), 0);
        y += rowH;
    }
    return y;
}
