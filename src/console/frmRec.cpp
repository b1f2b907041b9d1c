/*
 * Sets up the recording level window from the shared settings tables and disables the two delay
 * sliders, 16 and 17, when the link reports device variant 0.
 */
#include "console/frmRec.h"

#include "console/ConsoleServices.h"
#include "controls/MScrollBar.h"
#include "link/DeviceLink.h"

frmRec::frmRec(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
               QWidget *parent)
    : SettingsWindow(services, edits, console, parent) {
    setObjectName(QStringLiteral("frmRec"));
    Build(QStringLiteral("录音调节"), QSize(kWidth, kHeight), settings_table::RecordControls(),
          settings_table::RecordCaptions());
    // The first speakers have no recording delay.
    const bool delays = services.device.Link().DeviceVariant() != 0;
    MyScrollBar(16)->setEnabled(delays);
    MyScrollBar(17)->setEnabled(delays);
}
