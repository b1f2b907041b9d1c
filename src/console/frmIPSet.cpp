#include "console/frmIPSet.h"

#include "link/ConnectionManager.h"
#include "link/ConnectionSettings.h"
#include "link/IpSetCheck.h"
#include "link/wifi/TCPFrm.h"
#include "model/MessageService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

frmIPSet::frmIPSet(ConnectionSettings &settings, MessageService &messages, TCPFrm *wifi,
                   ConnectionManager *link, QWidget *parent)
    : QDialog(parent), settings_(settings), messages_(messages), wifi_(wifi), link_(link),
      txtIP_(new QLineEdit(this)), txtPort_(new QLineEdit(this)),
      cmdOK_(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("WIFI IP 设置"));
    setModal(true);

    // Typing and pasting alike: digits and dots in the address, digits in the port.
    txtIP_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txtIP_));
    txtPort_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtPort_));
    txtIP_->setText(settings_.Address());
    txtPort_->setText(QString::number(settings_.Port()));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("输入IP地址："), this), 0, 0);
    grid->addWidget(txtIP_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("输入端口号："), this), 1, 0);
    grid->addWidget(txtPort_, 1, 1);
    grid->addWidget(cmdOK_, 2, 1, Qt::AlignRight);
    // Wide enough for the longest address; the dialog keeps its natural size.
    txtIP_->setMinimumWidth(
        txtIP_->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")) +
        txtIP_->fontMetrics().averageCharWidth() * 4);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &frmIPSet::cmdOK_Click);
}

void frmIPSet::cmdOK_Click() {
    const IpSetCheck::Result r = IpSetCheck::Check(txtIP_->text(), txtPort_->text());
    if (r.failure != IpSetCheck::Failure::None) {
        messages_.Warning(r.Message());
        QLineEdit *box = r.failure == IpSetCheck::Failure::Address ? txtIP_ : txtPort_;
        box->setFocus();
        box->selectAll();
        return;
    }
    // The link is dropped only when the client would really go elsewhere.
    // Both comparisons matter for a speaker found by broadcast: the saved
    // address is 127.0.0.1 and the client's another one, so confirming
    // 127.0.0.1 again, or typing the address the speaker was found at, keeps
    // that link.
    const bool changed = r.address != settings_.Address() || r.port != settings_.Port();
    if (!settings_.SetAddress(r.address) || !settings_.SetPort(r.port)) {
        // Not saved, so not applied either: the dialog stays for another try.
        messages_.Warning(ConnectionSettings::kSaveFailedText);
        return;
    }
    if (wifi_ && changed && (r.address != wifi_->RemoteHost() || r.port != wifi_->RemotePort())) {
        wifi_->SetRemote(r.address, r.port);
        if (link_) link_->DropLink();
    }
    accept();
}
