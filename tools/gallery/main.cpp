// gallery: the skinned controls in their states on one sheet.
//
//   gallery OUT.png
//
// Top: a mock-up of the console window; then the flag buttons, combo boxes
// (with an open list) and progress bar in their states; then every slider
// layout in every look; then the secondary windows. Every control on the
// sheet is the real widget, drawing itself.

#include "GalleryHost.h"
#include "SliderSheet.h"

#include "controls/C_ProgressBar.h"
#include "controls/ComboList.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "controls/SkinLayouts.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"
#include "plot/PlotRenderer.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cstdio>

namespace {

constexpr QRgb kCaption = 0xFFAAAAAA;

// Paints a 24-pixel dark strip across the whole target image, with the heading text 12 pixels in
// and 6 down.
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
    // The image id list is comma separated, and value selects among those images: ControlStates
    // walks values 0 to 10 over an eleven-id list.
    b->SetPNGIndexStr(ids);
    b->move(at);
    b->BkGround_Init();
    b->setEnabled(enabled);
    b->SetValue(value);
    return b;
}

// A slider placed on `canvas` with the given design and device value.
MScrollBar *Slider(const SkinSet &skins, QWidget *canvas, const SliderHost &host, QPoint at,
                   int type, int valueType, int maxValue, float value) {
    auto *s = new MScrollBar(skins, canvas);
    SliderDesign d;
    d.ScrollBarType = type;
    d.ValueType = valueType;
    d.MaxValue = maxValue;
    s->ApplyDesign(d);
    s->SetHost(&host);
    s->SetAddr(100);
    s->move(at);
    s->SetValue(value);
    return s;
}

// A band strip: position p (240 = 0 dB), band shape, frequency and Q.
MScrollBar *Strip(const SkinSet &skins, QWidget *canvas, const SliderHost &host, QPoint at,
                  int position, int shape, float hz, float q) {
    // Uses type 1, value type 15 and travel 360, and the slider value is position + 10, so the
    // first band's gain of 270 becomes 280. The same Q index goes to both SetQ and SetSQ.
    auto *s = Slider(skins, canvas, host, at, 1, 15, 360, float(position + 10));
    s->SetQType(shape);
    s->SetFreq(ValueTables::FreqIndexOf(hz));
    s->SetQ(ValueTables::QIndexOf(q));
    s->SetSQ(ValueTables::QIndexOf(q));
    return s;
}

// Skin images are painted straight onto p. The buttons, strips and sliders live on an unshown
// canvas of the same 970 by 520 size, which is rendered last at the translated origin, so widgets
// land over the skins at the coordinates given here. save and restore keep the translate from
// reaching later sections.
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
    // Tab i uses images tabs[i] and tabs[i] + 1 and sits at x = 7 + 98 i; only the first tab is
    // drawn selected.
    const int tabs[] = {158, 160, 162, 164, 166, 170, 168, 174, 172};
    for (int i = 0; i < 9; ++i)
        Button(skins, &canvas, {7 + i * 98, 38},
               QStringLiteral("%1,%2").arg(tabs[i]).arg(tabs[i] + 1), i == 0 ? 1 : 0);
    // The page: band strips, then the filter and compressor sliders.
    DrawSkin(skins, p, skin::PagePanel, 7, 66);
    GalleryHost host;
    const float freqs[] = {25,   40,   63,   100,  160,  250,   400,  630,
                           1000, 1600, 2500, 4000, 6300, 10000, 16000};
    const int gains[] = {270, 262, 250, 238, 240, 240, 225, 240, 246, 254, 240, 240, 262, 276, 290};
    for (int n = 0; n < 15; ++n) {
        // The outer bands, 0 and 14, get shapes 1 and 2 and Q 0.71; inner bands get shape 0 and Q
        // 1.41. Strip x is 42 + int(50.3 n), so band 14 sits at 746.
        const bool edge = n == 0 || n == 14;
        auto *s = Strip(skins, &canvas, host, {42 + int(50.3 * n), 76}, gains[n],
                        n == 0    ? 1
                        : n == 14 ? 2
                                  : 0,
                        freqs[n], edge ? 0.71f : 1.41f);
        // Band 11 shows the disabled look and band 4 the focused one.
        s->SetEQdisabled(n == 11);
        s->SetForceShowFocus(n == 4);
    }
    DrawSkin(skins, p, skin::SectionFirst + 1, 800, 80);
    Slider(skins, &canvas, host, {800, 100}, 2, 13, 148, 44);
    DrawSkin(skins, p, skin::SectionFirst + 2, 800, 146);
    Slider(skins, &canvas, host, {800, 166}, 2, 13, 148, 0);
    DrawSkin(skins, p, skin::SectionFirst, 800, 212);
    Slider(skins, &canvas, host, {792, 228}, 2, 12, 400, 280);
    Slider(skins, &canvas, host, {792, 268}, 2, 4, 199, 40);
    Button(skins, &canvas, {800, 299}, "250,251", 1);
    Button(skins, &canvas, {858, 299}, "252,253", 0);
    // The real plot of the music page's default curves, band 5 selected.
    ParamModel model;
    model.BuildDefaults();
    PageCurves curves(model);
    curves.Resize(955);
    PlotRenderer plot(model, curves, skins);
    plot.Resize(955, 165);
    curves.DrawPageWave(0, 0, true);
    curves.UpdatePoint(4);
    plot.DrawOtherCurves();
    // The plot is drawn into p here, before the canvas render, so a widget placed over y 322 to
    // 487 would cover it.
    plot.DrawPlot(PlotLook{FadePhase::SelectedCurve, PlotLook::kMaxFadeLevel, false});
    p.drawImage(7, 322, plot.FinalLayer());
    DrawSkin(skins, p, skin::BottomBar, 7, 489);
    const std::pair<int, const char *> bar[] = {
        {12, "127,128"},  {66, "153,154"},  {120, "155,156"}, {174, "176,177"}, {740, "147,148"},
        {810, "119,120"}, {848, "121,122"}, {886, "123,124"}, {924, "125,126"}};
    // Only the buttons at x 810 and 886 are drawn with value 1.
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
        // Each column advances by its off button's width plus 14, so lists of different widths
        // pack without overlap. The value-1 copy sits 26 pixels below.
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
    // Lays out eight show types in two columns 470 apart and four rows 30 apart. Each type gets
    // three boxes with values t % 3 + s, so type 7 shows 1, 2 and 3.
    for (int t = 0; t <= 7; ++t) {
        const int col = t % 2, row = t / 2;
        const QPoint at(12 + col * 470, y + row * 30);
        for (int s = 0; s < 3; ++s) {
            auto *box = new MComboBox(skins, &canvas);
            box->SetShowType(t);
            box->SetValue(t % 3 + s);
            box->move(at + QPoint(s * (box->width() + 8), 0));
            box->BkGround_Init();
            box->setEnabled(s != 2);
            // The middle box gets a press at (3, 3) through QTest so that it renders pressed; the
            // third box is disabled.
            if (s == 1) QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
        }
    }
    // This box is never pressed; its list is rendered by hand after the canvas.
    auto *open = new MComboBox(skins, &canvas);
    open->SetShowType(7);
    open->SetValue(2);
    open->move(960, 140);
    open->BkGround_Init();
    auto *bar = new C_ProgressBar(&canvas);
    bar->setGeometry(960, 270, 420, 22);
    bar->SetValue(30);
    // The canvas goes first so that the list, painted next, covers whatever lies under the open
    // box.
    canvas.render(&p, QPoint(0, top), QRegion(), QWidget::DrawChildren);
    // The open list, as it shows below its box.
    ComboList *list = open->List();
    // The list takes its size from the box's ListGeometry and is placed 2 pixels right of and 21
    // below the box's canvas position, with row 4 current.
    list->resize(open->ListGeometry().size());
    list->SetCurrentRow(4);
    list->render(&p, QPoint(962, top + 161));
    // The section height is a fixed 320, not the canvas's 430.
    return top + 320;
}

// Three window backgrounds are painted at top, top + 250 and top + 500, and the canvas is rendered
// once at (12, top). Layout coordinates therefore add 250 for the effect window and recTop for the
// recorder rows so they land on their own backgrounds. The returned top + 1140 matches the canvas
// height.
int Windows(QPainter &p, const SkinSet &skins, int top) {
    GalleryHost host;
    QWidget canvas;
    canvas.resize(1060, 1140);
    DrawSkin(skins, p, skin::SetWindowBack, 12, top);
    for (int i = 0; i < 4; ++i) {
        auto *box = new MComboBox(skins, &canvas);
        const int types[] = {2, 4, 5, 6};
        box->SetShowType(types[i]);
        box->move(layout::set::Combo[i].x, layout::set::Combo[i].y);
        box->BkGround_Init();
        box->setEnabled(i != 3);
    }
    for (int i = 0; i < 6; ++i)
        Slider(skins, &canvas, host, {layout::set::Slider[i].x, layout::set::Slider[i].y}, 2, 0, 80,
               float(16 + 8 * i));
    DrawSkin(skins, p, skin::EffectWindowBack, 12, top + 250);
    for (int i = 0; i < 5; ++i)
        Slider(skins, &canvas, host,
               {layout::effect::Slider[i].x, 250 + layout::effect::Slider[i].y}, 2, i < 3 ? 6 : 0,
               i < 3 ? 63 : 80, i < 3 ? 340.0f : 40.0f);
    const int recTop = 500;
    DrawSkin(skins, p, skin::RecWindowBack, 12, top + recTop);
    for (int row = 0; row < 2; ++row) {
        const int y = recTop + layout::rec::RowTop[row];
        for (int i = 0; i < 7; ++i)
            Slider(skins, &canvas, host,
                   {int(layout::rec::FaderLeft + layout::rec::FaderPitch * i), y}, 0, 10, 150,
                   float(60 + 12 * i + (i == 3 ? 250 : 0)));
        // The delay slider is enabled only in the first row; the knob reads 50, then 60.
        Slider(skins, &canvas, host, {layout::rec::DelayLeft, y}, 8, 17, 100, 30)
            ->setEnabled(row == 0);
        Slider(skins, &canvas, host, {layout::rec::KnobLeft, y}, 5, 0, 80, float(50 + 10 * row));
    }
    canvas.render(&p, QPoint(12, top), QRegion(), QWidget::DrawChildren);
    return top + recTop + 640;
}

// The offscreen platform reports every window feature it lacks (raise,
// keyboard grab) when the combo list and entry box open; those notes say
// nothing about the sheet.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext &, const QString &message) {
    // Matching notes are dropped, other non-debug messages go to stderr, and debug messages are
    // dropped.
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (type != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv) {
    // A platform the user has chosen wins; otherwise offscreen is used. This must be set before
    // QApplication is built, because the platform plugin is picked then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication so that notes raised during start-up also pass through the
    // filter.
    qInstallMessageHandler(QuietPlatformNotes);
    QApplication app(argc, argv);
    InstallSkinFonts();
    // arg stays empty unless exactly one argument is given, so the checks below only ever see a
    // lone argument.
    const QString arg = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
        std::printf("usage: gallery OUT.png\n"
                    "Draws every skinned control in its states, the console window and the\n"
                    "secondary windows on one sheet and writes it to OUT.png.\n");
        return 0;
    }
    if (arg == QLatin1String("--version")) {
        std::printf("gallery %s\n", TAVIMORA_VERSION);
        return 0;
    }
    // No argument, several arguments or an unknown option is a usage error with exit status 1.
    if (argc != 2 || arg.startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: gallery OUT.png   (gallery --help for more)\n");
        return 1;
    }
    const SkinSet &skins = LoadSkins();
    // Tall enough for every section; it is cropped to the final y before saving.
    QImage sheet(1700, 4200, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(33, 36, 42));
    QPainter p(&sheet);
    Heading(p, 0, QStringLiteral("控制台"));
    // The first two sections sit at fixed y; each later one starts from the y the previous one
    // returns.
    ConsoleMock(p, skins, {12, 30});
    Heading(p, 560, QStringLiteral("MBtnFlag / MComboBox / C_ProgressBar"));
    int y = ControlStates(p, skins, 590);
    Heading(p, y, QStringLiteral("MScrollBar: 全部类型与状态"));
    y = SliderSheet(p, skins, y + 30);
    Heading(p, y + 8, QStringLiteral("开机设置 / 专业设置 / 录音调节"));
    y = Windows(p, skins, y + 38);
    DrawTextAt(p, QStringLiteral("Tavimora"), kCaption, QPointF(1600, 6), 0);
    // The painter is ended before the image is cropped and saved.
    p.end();
    sheet = sheet.copy(0, 0, sheet.width(), y);
    // A failed write reports the path and returns 1.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
