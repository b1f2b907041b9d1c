#pragma once

#include <QDialog>

class ConnectionManager;
class ConnectionSettings;
class MessageService;
class QLineEdit;
class QPushButton;
class TCPFrm;

// "WIFI IP 设置": edits the saved speaker address and port. The checks run in
// a fixed order (address, then port) and stop at the first failure with the
// focus back in the offending box. When WIFI is the transport (wifi not null)
// and the address or port really changed, the link is dropped and the client
// is pointed at the new address; the reconnect timer connects within 2 s.
class frmIPSet : public QDialog {
    Q_OBJECT

public:
    frmIPSet(ConnectionSettings &settings, MessageService &messages, TCPFrm *wifi,
             ConnectionManager *link, QWidget *parent = nullptr);

    QLineEdit *txtIP() const { return txtIP_; }
    QLineEdit *txtPort() const { return txtPort_; }
    QPushButton *cmdOK() const { return cmdOK_; }

private:
    void cmdOK_Click();

    ConnectionSettings &settings_;
    MessageService &messages_;
    TCPFrm *wifi_;
    ConnectionManager *link_;
    QLineEdit *txtIP_;
    QLineEdit *txtPort_;
    QPushButton *cmdOK_;
};
