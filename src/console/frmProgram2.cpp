#include "console/frmProgram2.h"

#include "console/ConsoleServices.h"
#include "console/RightsPanel.h"
#include "controls/WindowIcon.h"
#include "link/DeviceLink.h"

#include <QCloseEvent>
#include <QVBoxLayout>

frmProgram2::frmProgram2(ConsoleServices &services, QWidget *parent)
    : QWidget(parent, Qt::Window), link_(services.device.Link()),
      panel_(new RightsPanel(services, this)) {
    setObjectName(QStringLiteral("frmProgram2"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    SetWindowIcon(*this, services.skins);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmProgram2::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The load runs once; showing again after a minimise is no new opening.
    if (loaded_) return;
    loaded_ = true;
    panel_->WindowOpened();
}

void frmProgram2::closeEvent(QCloseEvent *event) {
    // Like a disabled window, it stays during a transfer; at the program's
    // end it goes anyway.
    if (loaded_ && panel_->Logic().TransferRunning() && !link_.Closing()) {
        event->ignore();
        return;
    }
    if (loaded_) panel_->WindowClosing();
    loaded_ = false;
    event->accept();
}
