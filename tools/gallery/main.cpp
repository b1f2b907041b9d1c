// gallery: the skinned controls in their states on one sheet.
//
//   gallery OUT.png
//
// Top: a mock of the console window built from the skin set; then the flag
// buttons, combo boxes and progress bar as real widgets in their states;
// then slider looks and the secondary windows' backgrounds.

#include "SliderPreview.h"

#include "controls/C_ProgressBar.h"
#include "controls/ComboList.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "controls/SkinLayouts.h"
#include "controls/SkinSet.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

#include <cstdio>

namespace {

using preview::State;

constexpr QRgb kCaption = 0xFFAAAAAA;

void Heading(QPainter &p, int y, const QString &text) {
    p.fillRect(0, y, p.device()->width(), 24, QColor(20, 22, 26));
    DrawTextAt(p, text, 0xFFFFB03A, QPointF(12, y + 6), 0);
}

// A flag button placed on `canvas`, drawn with the given value.
MBtnFlag *Button(const SkinSet &skins, QWidget *canvas, QPoint at, const QString &ids, int value,
                 bool enabled = true) {
    auto *b = new MBtnFlag(skins, canvas);
    b->SetActionType(MBtnFlag::ClickOnly);
    b->SetSpecialFeature(QStringLiteral("DisabledRefresh"));
    b->SetPNGIndexStr(ids);
    b->move(at);
    b->BkGround_Init();
    b->SetEnabled(enabled);
    b->SetValue(value);
    return b;
}

void ConsoleMock(QPainter &p, const SkinSet &skins, QPoint origin) {
    p.save();
    p.translate(origin);
    p.fillRect(0, 0, 970, 520, QColor(14, 15, 18));
    DrawSkin(skins, p, skin::HeaderBar, 0, 0);
    QWidget canvas;
    canvas.resize(970, 520);
    Button(skins, &canvas, {8, 6}, "197", 0);
    Button(skins, &canvas, {660, 8}, "198,199,200", 1);
    Button(skins, &canvas, {756, 8}, "239,240,241,242,243,244,245,246,247,248,249", 7);
    Button(skins, &canvas, {920, 8}, "195,196", 0);
    Button(skins, &canvas, {944, 8}, "180,181", 0);
    const int tabs[] = {158, 160, 162, 164, 166, 170, 168, 174, 172};
    for (int i = 0; i < 9; ++i)
        Button(skins, &canvas, {7 + i * 98, 38},
               QStringLiteral("%1,%2").arg(tabs[i]).arg(tabs[i] + 1), i == 0 ? 1 : 0);
    // The page: band strips, then the filter and compressor sliders.
    DrawSkin(skins, p, skin::PagePanel, 7, 66);
    const char *freqs[] = {"25",   "40",   "63",   "100",  "160",  "250",   "400",  "630",
                           "1000", "1600", "2500", "4000", "6300", "10000", "16000"};
    const int gains[] = {270, 262, 250, 238, 240, 240, 225, 240, 246, 254, 240, 240, 262, 276, 290};
    for (int n = 0; n < 15; ++n)
        preview::Strip(p, skins, {42 + int(50.3 * n), 76}, 0, gains[n],
                       n == 0    ? 1
                       : n == 14 ? 2
                                 : 0,
                       n == 11, n == 4 ? State::Focused : State::Normal, freqs[n],
                       n == 0 || n == 14 ? "0.71" : "1.41");
    DrawSkin(skins, p, skin::SectionFirst + 1, 800, 80);
    preview::TallSlider(p, skins, {800, 100}, 0.3, 37, "80.3", State::Normal);
    DrawSkin(skins, p, skin::SectionFirst + 2, 800, 146);
    preview::TallSlider(p, skins, {800, 166}, 1.0, 37, "OFF", State::Normal);
    DrawSkin(skins, p, skin::SectionFirst, 800, 212);
    preview::Slider(p, skins, {790, 232}, 0.7, "-12.0", State::Normal);
    preview::Slider(p, skins, {790, 262}, 0.2, "3.0", State::Normal);
    Button(skins, &canvas, {800, 292}, "250,251", 1);
    Button(skins, &canvas, {858, 292}, "252,253", 0);
    // The plot with a few markers and a combined curve.
    DrawSkin(skins, p, skin::PlotBackground, 7, 322, 0, 955, 165);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(128, 128, 128, 64), 1));
    for (int d = 0; d < 7; ++d) p.drawLine(47, 340 + d * 20, 957, 340 + d * 20);
    QPainterPath curve;
    curve.moveTo(47, 380);
    curve.cubicTo(200, 340, 300, 420, 480, 400);
    curve.cubicTo(650, 380, 760, 370, 957, 350);
    p.setPen(QPen(QColor(255, 200, 0), 2));
    p.drawPath(curve);
    for (int t : {0, 1, 2, 3, 5, 6, 7, 9, 12, 15, 16})
        DrawSkin(skins, p, skin::MarkerFirst + t, 90 + t * 52 - 8, 370 + (t % 4) * 12 - 8);
    DrawSkin(skins, p, skin::MarkerSelectedFirst + 4, 298 - 16, 395 - 16);
    DrawSkin(skins, p, skin::MarkerDisabled, 662 - 6, 380 - 6);
    DrawTextAt(p, "160Hz", 0xB0FFFFFF, QPointF(313, 379), 0);
    DrawTextAt(p, "0.0dB", 0xB0FFFFFF, QPointF(313, 391), 0);
    DrawSkin(skins, p, skin::BottomBar, 7, 489);
    const std::pair<int, const char *> bar[] = {
        {12, "127,128"},  {66, "153,154"},  {120, "155,156"}, {174, "176,177"}, {740, "147,148"},
        {810, "119,120"}, {848, "121,122"}, {886, "123,124"}, {924, "125,126"}, {230, "256,257"}};
    for (auto [x, ids] : bar) Button(skins, &canvas, {x, 491}, ids, x == 810 || x == 886 ? 1 : 0);
    canvas.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
}

// Flag buttons in both values, combo boxes in their states, the list.
int ControlStates(QPainter &p, const SkinSet &skins, int top) {
    QWidget canvas;
    canvas.resize(1400, 430);
    const char *lists[] = {"142,143", "145,146", "117,118", "176,177", "183,184", "193,194",
                           "201,202", "250,251", "256,257", "127,128", "147,148", "178,179"};
    int x = 12, y = 10;
    for (const char *ids : lists) {
        const auto *off = Button(skins, &canvas, {x, y}, ids, 0);
        Button(skins, &canvas, {x, y + 26}, ids, 1);
        x += off->width() + 14;
    }
    x = 12;
    y = 72;
    for (int v = 0; v < 11; ++v)
        Button(skins, &canvas, {x + v * 86, y}, "239,240,241,242,243,244,245,246,247,248,249", v);
    Button(skins, &canvas, {12, y + 28}, "198,199,200", 0);
    Button(skins, &canvas, {106, y + 28}, "198,199,200", 1);
    Button(skins, &canvas, {200, y + 28}, "198,199,200", 2);
    Button(skins, &canvas, {300, y + 28}, "312", 0, true);
    Button(skins, &canvas, {372, y + 28}, "312", 0, false);
    // Combo boxes: each list closed, pressed and disabled.
    y = 140;
    for (int t = 0; t <= 7; ++t) {
        const int col = t % 2, row = t / 2;
        const QPoint at(12 + col * 470, y + row * 30);
        for (int s = 0; s < 3; ++s) {
            auto *box = new MComboBox(skins, &canvas);
            box->SetShowType(t);
            box->SetValue(t % 3 + s);
            box->move(at + QPoint(s * (box->width() + 8), 0));
            box->BkGround_Init();
            box->SetEnabled(s != 2);
            if (s == 1) QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
        }
    }
    auto *open = new MComboBox(skins, &canvas);
    open->SetShowType(7);
    open->SetValue(2);
    open->move(960, 140);
    open->BkGround_Init();
    auto *bar = new C_ProgressBar(&canvas);
    bar->setGeometry(960, 270, 420, 22);
    bar->SetValue(30);
    canvas.render(&p, QPoint(0, top), QRegion(), QWidget::DrawChildren);
    // The open list, as it shows below its box.
    ComboList *list = open->List();
    list->resize(open->ListGeometry().size());
    list->SetCurrentRow(4);
    list->render(&p, QPoint(962, top + 161));
    return top + 320;
}

int SliderLooks(QPainter &p, const SkinSet &skins, int top) {
    int x = 12;
    const State states[] = {State::Normal, State::Focused, State::Greyed};
    for (int i = 0; i < 3; ++i, x += 84)
        preview::Fader(p, skins, {x, top}, 40 + 45 * i, i == 2, states[i]);
    const State strip[] = {State::Normal, State::Focused, State::Greyed, State::Dancing,
                           State::Normal};
    for (int i = 0; i < 5; ++i, x += 50)
        preview::Strip(p, skins, {x, top}, 0, 120 + 50 * i, i % 3, i == 4, strip[i], "1000",
                       "1.41");
    for (int i = 0; i < 3; ++i, x += 50)
        preview::Strip(p, skins, {x, top}, 1, 200 + 60 * i, i, false, strip[i], "63", "0.71");
    for (int i = 0; i < 3; ++i, x += 132) preview::Knob(p, skins, {x, top}, i * 40, i == 2);
    const int y = top + 240;
    preview::TallSlider(p, skins, {12, y}, 0.25, 66, "20", State::Normal);
    preview::TallSlider(p, skins, {172, y}, 0.6, 37, "1000", State::Dancing);
    preview::TallSlider(p, skins, {332, y}, 0.8, 37, "12000", State::Greyed);
    preview::Slider(p, skins, {500, y + 6}, 0.5, "-20.0", State::Normal);
    preview::Slider(p, skins, {680, y + 6}, 0.3, "3.5", State::Dancing);
    preview::LevelSlider(p, skins, {860, y + 6}, 0.6, false, "36");
    preview::LevelSlider(p, skins, {1060, y + 6}, 0.4, true, "24");
    return y + 60;
}

int Windows(QPainter &p, const SkinSet &skins, int top) {
    DrawSkin(skins, p, skin::SetWindowBack, 12, top);
    QWidget canvas;
    canvas.resize(740, 239);
    for (int i = 0; i < 4; ++i) {
        auto *box = new MComboBox(skins, &canvas);
        const int types[] = {2, 4, 5, 6};
        box->SetShowType(types[i]);
        box->move(layout::set::Combo[i].x, layout::set::Combo[i].y);
        box->BkGround_Init();
        box->SetEnabled(i != 3);
    }
    canvas.render(&p, QPoint(12, top), QRegion(), QWidget::DrawChildren);
    for (int i = 0; i < 6; ++i)
        preview::TallSlider(p, skins,
                            {12 + layout::set::Slider[i].x, top + layout::set::Slider[i].y},
                            0.2 + 0.1 * i, 66, QString::number(16 + 8 * i), State::Normal);
    DrawSkin(skins, p, skin::EffectWindowBack, 12, top + 250);
    for (int i = 0; i < 5; ++i)
        preview::TallSlider(
            p, skins, {12 + layout::effect::Slider[i].x, top + 250 + layout::effect::Slider[i].y},
            0.5, i < 3 ? 37 : 66, i < 3 ? "8000" : "40", State::Normal);
    const int recTop = top + 500;
    DrawSkin(skins, p, skin::RecWindowBack, 12, recTop);
    for (int row = 0; row < 2; ++row) {
        const int y = recTop + layout::rec::RowTop[row];
        for (int i = 0; i < 7; ++i)
            preview::Fader(p, skins,
                           {12 + int(layout::rec::FaderLeft + layout::rec::FaderPitch * i), y},
                           60 + 12 * i, false, State::Normal);
        preview::Fader(p, skins, {12 + layout::rec::DelayLeft, y}, 30, false, State::Normal);
        preview::Knob(p, skins, {12 + layout::rec::KnobLeft, y}, 50 + 10 * row, false);
    }
    return recTop + 640;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSkinFonts();
    if (argc != 2) {
        std::fprintf(stderr, "usage: gallery OUT.png\n");
        return 1;
    }
    const SkinSet &skins = LoadSkins();
    QImage sheet(1400, 2480, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(33, 36, 42));
    QPainter p(&sheet);
    Heading(p, 0, QStringLiteral("控制台 (mock-up from the skin set)"));
    ConsoleMock(p, skins, {12, 30});
    Heading(p, 560, QStringLiteral("MBtnFlag / MComboBox / C_ProgressBar"));
    int y = ControlStates(p, skins, 590);
    Heading(p, y, QStringLiteral("Slider looks: fader, band strips, knob, horizontal sliders"));
    y = SliderLooks(p, skins, y + 34);
    Heading(p, y, QStringLiteral("开机设置 / 专业设置 / 录音调节"));
    Windows(p, skins, y + 30);
    DrawTextAt(p, QStringLiteral("Tavimora skin gallery"), kCaption, QPointF(1220, 6), 0);
    p.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
