#pragma once

#include "link/ConnectionSettings.h"

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The frame's menus, named as the handlers know them:
//
//   "连接类型"          Cmd_USB "USB连接", Cmd_WIFI "WIFI连接", cmdSep23,
//                       cmdSetIP "WIFI IP地址设置"
//   "程序管理"          CmdProgramSetup (a command of the bar itself)
//   "开机设置"          CmdStartupSettings
//   "权限与密码管理"    CmdPrePassManager
//   "变调菜单"          cmdSetTone, not in the bar: cmdToneID 0 ... 10 "Key: -5" ...
//                       "Key: +5", which the console window pops up from its key button
//
// The two transport items carry the check mark of the active transport; it
// follows ShowTransport, never the click itself.
class MainMenus : public QObject {
    Q_OBJECT
public:
    static constexpr int kToneItems = 11;

    // Builds the menus into bar; parent owns the key menu.
    MainMenus(QMenuBar &bar, QWidget &parent);

    void ShowTransport(ConnectionSettings::TransportType type);

    QMenu *ConnectionMenu() const { return connection_; }
    QAction *Cmd_USB() const { return usb_; }
    QAction *Cmd_WIFI() const { return wifi_; }
    QAction *cmdSetIP() const { return setIP_; }
    QAction *CmdProgramSetup() const { return programSetup_; }
    QAction *CmdStartupSettings() const { return startupSettings_; }
    QAction *CmdPrePassManager() const { return passManager_; }
    QMenu *cmdSetTone() const { return tone_; }
    QAction *cmdToneID(int index) const { return toneItems_.at(size_t(index)); }

    // "Key: -5" ... "Key: 0" ... "Key: +5".
    static QString ToneCaption(int index);
    // The menus' dark look, for the console's other menus.
    static QString StyleSheet();

signals:
    void ToneChosen(int index);

private:
    QMenu *connection_;
    QAction *usb_;
    QAction *wifi_;
    QAction *setIP_;
    QAction *programSetup_;
    QAction *startupSettings_;
    QAction *passManager_;
    QMenu *tone_;
    std::array<QAction *, kToneItems> toneItems_{};
};
