// tav_slider_gallery OUT.png
// Draws every slider layout (types, value-type variants, strip styles) in
// its looks — normal, highlighted, greyed, disabled, band off, muted, dancing
// slot — into one sheet, so that skin placement can be checked by eye.
#include "controls/MScrollBar.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "controls/SliderHost.h"
#include "controls/SliderValueMap.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cstdio>
#include <map>

namespace {

// Test host for the sliders. Render sets its three public flags to fit each look, and PerBassMode
// returns -1 for every index.
class GalleryHost final : public SliderHost {
public:
    bool BassAutoControlOn() const override { return autoControl; }
    bool DancingSlot() const override { return dancing; }
    int16_t PerBassMode(int) const override { return -1; }
    bool MuteOn(int) const override { return muted; }
    bool autoControl = false;
    bool dancing = false;
    bool muted = false;
};

// One row of the sheet. Render copies type, valueType, maxValue, hScrollSize and style into the
// matching SliderDesign fields: ScrollBarType, ValueType, MaxValue, HScrollSize and EQNormalStyle.
struct Variant {
    const char *name;
    int type, valueType, maxValue, hScrollSize, style;
};

const Variant kVariants[] = {
    {"0 fader", 0, 10, 150, 0, 0},
    {"1 strip", 1, 15, 360, 0, 0},
    {"1 strip s1", 1, 15, 360, 0, 1},
    {"2 vt0", 2, 0, 80, 0, 0},
    {"2 vt13", 2, 13, 148, 0, 0},
    {"2 vt2", 2, 2, 400, 0, 0},
    {"2 vt3 mute", 2, 3, 180, 3, 0},
    {"2 vt4", 2, 4, 199, 0, 0},
    {"2 vt10 mute", 2, 10, 150, 3, 0},
    {"3 vt3", 3, 3, 180, 0, 0},
    {"4", 4, 0, 80, 0, 0},
    {"5 knob", 5, 0, 80, 0, 0},
    {"6", 6, 0, 60, 0, 0},
    {"7 vt10", 7, 10, 150, 0, 0},
    {"7 vt0", 7, 0, 80, 0, 0},
    {"8 fader", 8, 17, 100, 0, 0},
};

// Column headings. A heading's index is the look number that Render's switch acts on, so this
// order and the case numbers must stay in step.
const char *kLooks[] = {"normal",    "focus",   "greyed",   "disabled",
                        "off/muted", "dancing", "inactive", "entry open"};

// Builds a new slider for each cell, applies the variant's design, puts it into one look and
// returns a grab of its widget.
QImage Render(const Variant &v, int look, GalleryHost &host) {
    // main passes the same host to every cell, so it is reset here; otherwise a flag set for one
    // look, such as muted, would carry into the next cell.
    host = GalleryHost();
    MScrollBar s(LoadSkins());
    SliderDesign d;
    d.ScrollBarType = v.type;
    d.ValueType = v.valueType;
    d.MaxValue = v.maxValue;
    d.HScrollSize = v.hScrollSize;
    d.EQNormalStyle = v.style;
    d.LabelID = v.type == 1 ? 110 : 105;
    s.ApplyDesign(d);
    // Stand in for the dark panel the console places sliders on.
    QPalette pal = s.palette();
    pal.setColor(QPalette::Window, QColor(0x18, 0x1a, 0x1e));
    s.setPalette(pal);
    s.SetHost(&host);
    s.SetAddr(100);
    s.SetMuteRAMindex(2593);
    // Starts at the value mapped from two thirds of the maximum, using integer division. For
    // example, MaxValue 150 gives 100 and MaxValue 360 gives 240, which are then passed through
    // ValueOf.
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
        // Only type 0 variants and those with hScrollSize 3 have their value raised by 250 in this
        // look.
        if (v.type == 0 || v.hScrollSize == 3) s.SetValue(s.Value() + 250);
        break;
    case 5:
        host.dancing = true;
        break;
    case 6:
        s.SetTVisible(false);
        break;
    case 7:
        if (v.type == 1) { // a press on the frequency text opens the entry box
            // The press point moves down 36 pixels per strip style: (20,145) for style 0 and
            // (20,181) for style 1.
            const QPoint at(20, 145 + 36 * v.style);
            QMouseEvent press(QEvent::MouseButtonPress, at, s.mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&s, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, s.mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&s, &release);
        }
        break;
    default:
        break;
    }
    // Cycles the Q type through 0, 1 and 2 across the columns. For example, look 4 gives 1 and
    // look 7 gives 1.
    s.SetQType(look % 3);
    s.Refresh();
    return s.grab().toImage();
}

} // namespace

// The sheet size follows from the tables. With 8 looks and 16 variants it is 90 + 8·200 = 1690
// pixels wide and 20 + 16·250 = 4020 pixels high.
int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSkinFonts();
    // The argument count is checked only after the application exists, because the widget code
    // needs one. A usage error returns 2, and a failed save returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tav_slider_gallery OUT.png\n");
        return 2;
    }
    constexpr int kCellW = 200, kCellH = 250, kLabelW = 90, kHeadH = 20;
    const int looks = int(std::size(kLooks));
    QImage sheet(kLabelW + looks * kCellW, kHeadH + int(std::size(kVariants)) * kCellH,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0x30, 0x33, 0x38));
    QPainter p(&sheet);
    p.setPen(Qt::white);
    for (int l = 0; l < looks; ++l) p.drawText(kLabelW + l * kCellW + 4, 14, kLooks[l]);
    GalleryHost host;
    int row = 0;
    for (const Variant &v : kVariants) {
        const int y = kHeadH + row * kCellH;
        p.drawText(4, y + 14, v.name);
        for (int l = 0; l < looks; ++l)
            p.drawImage(kLabelW + l * kCellW + 4, y + 4, Render(v, l, host));
        ++row;
    }
    p.end();
    // No format is given, so QImage picks one from the file name's suffix.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
