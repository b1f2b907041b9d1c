// Flag button images: switches, push buttons, radio groups, page tabs.

#include "Catalog.h"

#include "controls/SkinIds.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// Built once, on the first call, and reused by every button face.
const QFont &ButtonFont() {
    static const QFont f = paint::Font(12);
    return f;
}

// A captioned button face.
void DrawTextButton(QPainter &p, QSize s, const QString &text, Look look,
                    const QColor &accent = pal::Amber) {
    const QRectF r(0, 0, s.width(), s.height());
    // The face is painted first, in the given look and accent, and the caption goes on top.
    paint::ButtonFace(p, r, look, 3, accent);
    // The caption box is one pixel short of the face and drops one pixel when pressed, following
    // the sunken face.
    const QRectF textBox = r.adjusted(0, 0, 0, -1).translated(0, look == Look::Pressed ? 1 : 0);
    switch (look) {
    case Look::Lit:
        paint::GlowCaption(p, textBox, text, accent.lighter(115), ButtonFont());
        break;
    case Look::Normal:
        paint::Caption(p, textBox, text, pal::Text, ButtonFont());
        break;
    case Look::Pressed:
        // Held down: the face sinks and the caption lights, so a held push
        // button never reads as a disabled one (dim caption, flat face).
        paint::Caption(p, textBox, text, accent, ButtonFont());
        break;
    case Look::Disabled:
        // Disabled gets a fixed grey caption on a face drawn in the disabled look.
        paint::Caption(p, textBox, text, QColor(92, 96, 103), ButtonFont());
        break;
    }
}

// A face with an indicator LED left of the caption.
void DrawLedButton(QPainter &p, QSize s, const QString &text, bool lit,
                   const QColor &colour = pal::Amber) {
    const QRectF r(0, 0, s.width(), s.height());
    // The face itself never lights; only the LED at x 9.5 and the caption, in a box from x 16,
    // show the state.
    paint::ButtonFace(p, r, Look::Normal, 3);
    paint::Led(p, QPointF(9.5, s.height() / 2.0), 3, colour, lit);
    const QRectF textBox(16, 0, s.width() - 18, s.height() - 1);
    // A lit LED also makes the caption glow in a lighter shade of the LED colour; when unlit, the
    // caption is dim.
    if (lit)
        paint::GlowCaption(p, textBox, text, colour.lighter(120), ButtonFont());
    else
        paint::Caption(p, textBox, text, pal::TextDim, ButtonFont());
}

// A two-position switch: the lit half is the position it is in.
void DrawTwoWay(QPainter &p, QSize s, const QString &left, const QString &right, bool rightLit) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::InsetBox(p, r, 4);
    // For a 44-wide switch, half is 22, so the lit face covers (22, 2, 20, 16) when on and (2, 2,
    // 20, 16) when off.
    const double half = s.width() / 2.0;
    const QRectF lit = rightLit ? QRectF(half, 2, half - 2, s.height() - 4)
                                : QRectF(2, 2, half - 2, s.height() - 4);
    // The right position lights amber and the left a cool grey.
    paint::ButtonFace(p, lit, Look::Lit, 3, rightLit ? pal::Amber : QColor(170, 176, 186));
    const QRectF l(1, 0, half - 1, s.height() - 1), rr(half, 0, half - 1, s.height() - 1);
    const QFont f = paint::Font(11);
    paint::Caption(p, l, left, rightLit ? QColor(100, 105, 112) : pal::Text, f);
    if (rightLit)
        paint::GlowCaption(p, rr, right, pal::Amber.lighter(115), f);
    else
        paint::Caption(p, rr, right, QColor(100, 105, 112), f);
}

// A page tab: rounded on top; the current one is lighter, amber-topped
// and open towards the page below.
void DrawTab(QPainter &p, QSize s, const QString &text, bool on) {
    p.setRenderHint(QPainter::Antialiasing);
    // The rect keeps the full height so that the sides run to the bottom edge.
    const QRectF r(0.5, 0.5, s.width() - 1, s.height());
    QPainterPath path;
    const double rad = 5;
    // The path is left open at the bottom: the fill still closes it, but the outline draws no
    // bottom line.
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + rad);
    // Each corner is a quadratic curve with its control point on the corner, radius 5.
    path.quadTo(r.topLeft(), QPointF(r.left() + rad, r.top()));
    path.lineTo(r.right() - rad, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + rad));
    path.lineTo(r.bottomRight());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if (on) {
        g.setColorAt(0, QColor(62, 66, 74));
        g.setColorAt(1, pal::PanelHi);
    } else {
        g.setColorAt(0, QColor(40, 43, 49));
        g.setColorAt(1, QColor(27, 29, 33));
    }
    // The current tab gets a faint white outline and the others the edge colour.
    p.setPen(QPen(on ? QColor(255, 255, 255, 30) : pal::Edge, 1));
    p.setBrush(g);
    p.drawPath(path);
    if (on) {
        p.setPen(Qt::NoPen);
        // Lays a 6-pixel amber band along the top that fades to clear.
        QLinearGradient bar(r.topLeft(), r.topLeft() + QPointF(0, 6));
        bar.setColorAt(0, pal::Amber);
        bar.setColorAt(1, paint::Alpha(pal::Amber, 0));
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(r.left() + 1, r.top() + 0.5, r.width() - 2, 6), 3, 3);
        // The caption box starts 2 pixels down, clearing the amber band.
        paint::GlowCaption(p, r.adjusted(0, 2, 0, 0), text, QColor(255, 214, 150),
                           paint::Font(13, true));
    } else {
        // Only off tabs draw a line along their bottom edge.
        p.setPen(QPen(pal::Edge, 1));
        p.drawLine(QPointF(0, s.height() - 0.5), QPointF(s.width(), s.height() - 0.5));
        paint::Caption(p, r.adjusted(0, 2, 0, -1), text, pal::TextDim, paint::Font(13));
    }
}

// The A/B switch: which tuning of a comparison is live, A in the accent,
// B in a cool blue; "A/B" on a disabled face while no comparison runs.
void DrawAbSwitch(QPainter &p, QSize s, int live) {
    // live 0 is idle, 2 lights B, and any other value lights A.
    if (live == 0) {
        DrawTextButton(p, s, QStringLiteral("A/B"), Look::Disabled);
        return;
    }
    const QColor colourB(80, 186, 255);
    const QRectF r(0, 0, s.width(), s.height());
    paint::InsetBox(p, r, 4);
    const double half = s.width() / 2.0;
    const bool b = live == 2;
    const QRectF lit =
        b ? QRectF(half, 2, half - 2, s.height() - 4) : QRectF(2, 2, half - 2, s.height() - 4);
    // The lit half uses the same geometry as DrawTwoWay, and only the caption on the lit half
    // glows.
    paint::ButtonFace(p, lit, Look::Lit, 3, b ? colourB : pal::Amber);
    const QFont f = paint::Font(12, true);
    const QRectF boxA(1, 0, half - 1, s.height() - 1), boxB(half, 0, half - 1, s.height() - 1);
    const QColor unlit(100, 105, 112);
    if (b) {
        paint::Caption(p, boxA, QStringLiteral("A"), unlit, f);
        paint::GlowCaption(p, boxB, QStringLiteral("B"), colourB.lighter(115), f);
    } else {
        paint::GlowCaption(p, boxA, QStringLiteral("A"), pal::Amber.lighter(115), f);
        paint::Caption(p, boxB, QStringLiteral("B"), unlit, f);
    }
}

void DrawGlyph(QPainter &p, QSize s, Look look, bool exit) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::ButtonFace(p, r, look, 3, exit ? pal::Red : pal::Amber);
    p.setRenderHint(QPainter::Antialiasing);
    // The glyph drops one pixel when pressed, like the caption in DrawTextButton, and takes the
    // accent colour only then.
    const QPointF c = r.center() + QPointF(0, look == Look::Pressed ? 1 : 0);
    const QColor accent = exit ? pal::Red : pal::Amber;
    p.setPen(QPen(look == Look::Pressed ? accent : pal::Text, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Exit is an 8 by 8 cross; minimise is a 10-wide bar 3 pixels below the centre.
    if (exit) {
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    } else {
        p.drawLine(c + QPointF(-5, 3), c + QPointF(5, 3));
    }
}

void DrawKeyShift(QPainter &p, QSize s, int key) {
    // Zero reads Key: 0. Positive keys get a plus sign, so 3 becomes Key: +3, while -2 already
    // carries its minus from arg.
    const QString text = key == 0 ? QStringLiteral("Key: 0")
                                  : QStringLiteral("Key: %1%2").arg(key > 0 ? "+" : "").arg(key);
    const QRectF r(0, 0, s.width(), s.height());
    // A nonzero shift lights the face, the glyph and the caption.
    paint::ButtonFace(p, r, key == 0 ? Look::Normal : Look::Lit, 3);
    // A note glyph marks the key shift.
    const QColor c = key == 0 ? pal::TextDim : pal::Amber;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, 1.3));
    p.setBrush(c);
    // The note's head, stem and flag are placed at fixed coordinates for a 20-high button.
    p.drawEllipse(QPointF(9, 13.5), 2.6, 2);
    p.drawLine(QPointF(11.3, 13.3), QPointF(11.3, 4.5));
    p.drawLine(QPointF(11.3, 4.5), QPointF(14.5, 6.5));
    const QRectF box(16, 0, s.width() - 18, s.height() - 1);
    if (key == 0)
        paint::Caption(p, box, text, pal::Text, paint::Font(11, true));
    else
        paint::GlowCaption(p, box, text, pal::Amber.lighter(115), paint::Font(11, true));
}

void DrawTitlePlate(QPainter &p, QSize s) {
    const QRectF r(0, 0, s.width(), s.height());
    paint::Brushed(p, r, QColor(40, 43, 49), 197, false, 4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Grip dots say "drag here".
    p.setPen(Qt::NoPen);
    // Two columns by three rows; each dot is a dark disc with a smaller light one offset by 0.6,
    // which reads as embossed.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            p.setBrush(QColor(0, 0, 0, 140));
            p.drawEllipse(QPointF(9 + 4 * j, 8 + 5 * i), 1.2, 1.2);
            p.setBrush(QColor(255, 255, 255, 40));
            p.drawEllipse(QPointF(9.6 + 4 * j, 8.6 + 5 * i), 1, 1);
        }
    // Stylised level bars as the mark.
    const double heights[] = {6, 11, 15, 9, 13};
    // Bars are 2.6 wide at a 4-pixel pitch from x 22, all standing on y 20.
    for (int i = 0; i < 5; ++i) {
        QLinearGradient g(0, 20, 0, 4);
        g.setColorAt(0, pal::AmberDeep);
        g.setColorAt(1, pal::Amber);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(22 + i * 4, 20 - heights[i], 2.6, heights[i]), 1, 1);
    }
    // The name fills x 46 to 136, and the subtitle starts at 136.
    paint::GlowCaption(p, QRectF(46, 0, 90, s.height() - 1), QStringLiteral("Tavimora"),
                       QColor(236, 238, 242), paint::Font(15, true),
                       Qt::AlignLeft | Qt::AlignVCenter);
    paint::Caption(p, QRectF(136, 0, s.width() - 142, s.height() - 1), QStringLiteral("数字调音台"),
                   pal::TextDim, paint::Font(12), Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

void AddButtonSkins(Catalog &cat) {
    using namespace skin;
    // Toggles and pairs: image 0 off, image 1 on.
    struct Toggle {
        // Id of the off or up image; the other image is always off + 1, so SkinIds must keep each
        // pair adjacent.
        int off;
        QSize size;
        QString text;
        // Used for the lit toggle image. Push entries leave it empty, since their pressed image
        // uses the default accent.
        QColor accent;
    };
    const std::initializer_list<Toggle> toggles{
        {ChannelMuteOff, {40, 20}, QStringLiteral("静音"), pal::Red},
        {SingOff, {36, 20}, QStringLiteral("唱歌"), pal::Amber},
        {DanceOff, {36, 20}, QStringLiteral("跳舞"), pal::Violet},
        {AutoCtlManualOff, {36, 20}, QStringLiteral("手动"), pal::Amber},
        {AutoCtlAutoOff, {36, 20}, QStringLiteral("自动"), pal::Amber},
        {BypassOff, {50, 20}, QStringLiteral("直通"), pal::Red},
        {EqGroupEchoOff, {66, 20}, QStringLiteral("回声EQ"), pal::Amber},
        {EqGroupReverbOff, {66, 20}, QStringLiteral("混响EQ"), pal::Amber},
        {EqGroupEffectOff, {66, 20}, QStringLiteral("效果EQ"), pal::Amber},
    };
    for (const Toggle &t : toggles) {
        cat.Add(t.off, t.size,
                [t](QPainter &p, QSize s) { DrawTextButton(p, s, t.text, Look::Normal); });
        // The lit toggle takes the entry's accent, so mute and bypass glow red and dance glows
        // violet.
        cat.Add(t.off + 1, t.size,
                [t](QPainter &p, QSize s) { DrawTextButton(p, s, t.text, Look::Lit, t.accent); });
    }
    // Push buttons: image 0 up, image 1 held down.
    const std::initializer_list<Toggle> pushes{
        {ResetUp, {50, 20}, QStringLiteral("复位"), {}},
        {UndoUp, {50, 20}, QStringLiteral("撤销"), {}},
        {RedoUp, {50, 20}, QStringLiteral("重做"), {}},
        {ModeCopyUp, {66, 20}, QStringLiteral("唱跳复制"), {}},
        {MicCopyUp, {66, 20}, QStringLiteral("话筒复制"), {}},
        {StoreBUp, {50, 20}, QStringLiteral("存为B"), {}},
        {DiffUp, {50, 20}, QStringLiteral("差异"), {}},
    };
    for (const Toggle &t : pushes) {
        cat.Add(t.off, t.size,
                [t](QPainter &p, QSize s) { DrawTextButton(p, s, t.text, Look::Normal); });
        // Push buttons show Pressed, not Lit, for their second image.
        cat.Add(t.off + 1, t.size,
                [t](QPainter &p, QSize s) { DrawTextButton(p, s, t.text, Look::Pressed); });
    }
    cat.Add(EffectSettings, {66, 20}, [](QPainter &p, QSize s) {
        DrawTextButton(p, s, QStringLiteral("专业设置"), Look::Normal);
    });
    cat.Add(EffectSettingsDisabled, {66, 20}, [](QPainter &p, QSize s) {
        DrawTextButton(p, s, QStringLiteral("专业设置"), Look::Disabled);
    });
    // AbIdle, AbIdle + 1 and AbIdle + 2 draw live 0, 1 and 2: idle, A and B.
    for (int live = 0; live < 3; ++live)
        cat.Add(AbIdle + live, {56, 20},
                [live](QPainter &p, QSize s) { DrawAbSwitch(p, s, live); });
    cat.Add(ExitUp, {22, 20}, [](QPainter &p, QSize s) { DrawGlyph(p, s, Look::Normal, true); });
    cat.Add(ExitDown, {22, 20}, [](QPainter &p, QSize s) { DrawGlyph(p, s, Look::Pressed, true); });
    cat.Add(MinimiseUp, {22, 20},
            [](QPainter &p, QSize s) { DrawGlyph(p, s, Look::Normal, false); });
    cat.Add(MinimiseDown, {22, 20},
            [](QPainter &p, QSize s) { DrawGlyph(p, s, Look::Pressed, false); });

    // LED toggles and radio groups.
    struct LedPair {
        int off;
        QSize size;
        QString text;
    };
    const std::initializer_list<LedPair> leds{
        {TargetMusicOff, {66, 20}, QStringLiteral("音乐")},
        {TargetMainOff, {66, 20}, QStringLiteral("主输出")},
        {TargetAuxOff, {66, 20}, QStringLiteral("辅助")},
        {TargetCentreOff, {66, 20}, QStringLiteral("中置")},
        {TargetSubOff, {66, 20}, QStringLiteral("超低音")},
        {SubAutoControlOff, {120, 20}, QStringLiteral("超低音自动控制")},
        {InputOneOff, {56, 20}, QStringLiteral("输入1")},
        {InputTwoOff, {56, 20}, QStringLiteral("输入2")},
        {InputThreeOff, {56, 20}, QStringLiteral("输入3")},
        {FbxFirst, {56, 20}, QStringLiteral("FBX 关")},
        {FbxFirst + 2, {56, 20}, QStringLiteral("FBX 1")},
        {FbxFirst + 4, {56, 20}, QStringLiteral("FBX 2")},
        {FbxFirst + 6, {56, 20}, QStringLiteral("FBX 3")},
    };
    // Each entry fills off and off + 1, unlit then lit; the FBX entries step by two so that their
    // pairs do not collide.
    for (const LedPair &l : leds) {
        cat.Add(l.off, l.size, [l](QPainter &p, QSize s) { DrawLedButton(p, s, l.text, false); });
        cat.Add(l.off + 1, l.size,
                [l](QPainter &p, QSize s) { DrawLedButton(p, s, l.text, true); });
    }
    // All three link images light their LED; only the colour and the text tell the states apart.
    cat.Add(LinkOffline, {88, 20}, [](QPainter &p, QSize s) {
        DrawLedButton(p, s, QStringLiteral("未联机"), true, pal::Amber);
    });
    cat.Add(LinkOnline, {88, 20}, [](QPainter &p, QSize s) {
        DrawLedButton(p, s, QStringLiteral("已联机"), true, pal::Green);
    });
    cat.Add(LinkSwitchedOff, {88, 20}, [](QPainter &p, QSize s) {
        DrawLedButton(p, s, QStringLiteral("已断开"), true, pal::Red);
    });

    // Both switch pairs share DrawTwoWay, with the lit half marking the position.
    cat.Add(SwitchOff, {44, 20}, [](QPainter &p, QSize s) { DrawTwoWay(p, s, "关", "开", false); });
    cat.Add(SwitchOn, {44, 20}, [](QPainter &p, QSize s) { DrawTwoWay(p, s, "关", "开", true); });
    cat.Add(PhaseNormal, {60, 20},
            [](QPainter &p, QSize s) { DrawTwoWay(p, s, "0°", "180°", false); });
    cat.Add(PhaseInverted, {60, 20},
            [](QPainter &p, QSize s) { DrawTwoWay(p, s, "0°", "180°", true); });

    const std::initializer_list<std::pair<int, QString>> tabs{
        {TabMusicOff, QStringLiteral("音乐输入")}, {TabMic12Off, QStringLiteral("话筒1/2")},
        {TabMic3Off, QStringLiteral("话筒3")},     {TabEffectsOff, QStringLiteral("效果")},
        {TabMainOff, QStringLiteral("主输出")},    {TabCentreOff, QStringLiteral("中置输出")},
        {TabAuxOff, QStringLiteral("辅助输出")},   {TabRecordOff, QStringLiteral("录音调节")},
        {TabSubOff, QStringLiteral("超低音")}};
    for (auto [off, text] : tabs) {
        // Tabs are 96 by 28; off is the unselected tab and off + 1 the selected one.
        cat.Add(off, {96, 28}, [text = text](QPainter &p, QSize s) { DrawTab(p, s, text, false); });
        cat.Add(off + 1, {96, 28}, [text = text](QPainter &p, QSize s) { DrawTab(p, s, text, true); });
    }

    // Eleven images, with KeyShiftFirst + k drawing shift k - 5, so the range is -5 to +5 with 0
    // at KeyShiftFirst + 5.
    for (int k = 0; k <= 10; ++k)
        cat.Add(KeyShiftFirst + k, {80, 20},
                [k](QPainter &p, QSize s) { DrawKeyShift(p, s, k - 5); });

    for (auto [first, size] : std::initializer_list<std::pair<int, QSize>>{
             {Blank36First, {36, 20}}, {Blank66First, {66, 20}}, {Blank50First, {50, 20}}}) {
        // Each blank size gets four faces without text at first + 0 to 3, in the order Normal,
        // Lit, Pressed, Disabled.
        const Look looks[] = {Look::Normal, Look::Lit, Look::Pressed, Look::Disabled};
        for (int i = 0; i < 4; ++i)
            cat.Add(first + i, size, [look = looks[i]](QPainter &p, QSize s) {
                paint::ButtonFace(p, QRectF(0, 0, s.width(), s.height()), look, 3);
            });
    }
    const std::initializer_list<std::pair<int, QColor>> ledIds{
        {LedGreen, pal::Green}, {LedAmber, pal::Amber}, {LedRed, pal::Red}};
    // The off LED is a larger, grey, unlit disc; the lit colours use radius 3.6 at the same
    // centre.
    cat.Add(LedOff, {12, 12}, [](QPainter &p, QSize) {
        paint::Led(p, {6, 6}, 4, pal::Grey, false);
    });
    for (auto [id, colour] : ledIds)
        cat.Add(id, {12, 12}, [colour = colour](QPainter &p, QSize) {
            paint::Led(p, {6, 6}, 3.6, colour, true);
        });

    // The title plate's function is passed directly, since it needs nothing captured.
    cat.Add(TitlePlate, {220, 26}, DrawTitlePlate);
}
