// How the console window shows the page's curve points on its sliders.

#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/MScrollBar.h"
#include "curves/CurvePoint.h"

namespace {

// A band strip takes the band's fields; a cut-off slider the index.
void ShowPointOn(MScrollBar &s, const CurvePoint &point) {
    if (point.PointKind == CurvePointKind::Band) {
        s.SetFreq(point.Freq);
        s.SetQ(point.Q);
        s.SetSQ(point.SQ);
        s.SetQType(point.QType);
        s.SetEQdisabled(point.BandOff != 0);
        s.SetValue(float(point.GainOrType));
    } else {
        s.SetValue(float(point.Freq));
    }
}

} // namespace

void frmEQ::PointsUnbound() {
    for (MScrollBar *s : sliders_)
        if (s) s->SetEQindex(QString());
}

void frmEQ::PointBound(int point, int addr, const CurvePoint &values) {
    // The first slider of the address shows the point.
    MScrollBar *s = MyScrollBar(bindings_.SliderAt(addr));
    if (!s) return;
    s->SetEQindex(QString::number(point));
    ShowPointOn(*s, values);
}

void frmEQ::PointValuesChanged(int, int addr, const CurvePoint &values) {
    if (MScrollBar *s = MyScrollBar(bindings_.SliderAt(addr))) ShowPointOn(*s, values);
}

void frmEQ::PointHighlighted(int, int addr, bool selected) {
    if (MScrollBar *s = MyScrollBar(bindings_.SliderAt(addr))) s->SetForceShowFocus(selected);
}
