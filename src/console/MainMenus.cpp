/*
 * Builds the connection menu and three bar-level commands into the given menu bar, plus a separate
 * key menu owned by the parent window, and names each action so handlers can look it up. Key items
 * emit ToneChosen with their own index; the transport check marks change only through
 * ShowTransport.
 */
#include "console/MainMenus.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Dark, as the console below them, with the console's amber for the item
// under the pointer.
const char *const kMenuStyle = R"(
QMenuBar { background: #1c1e22; color: #d6d6d6; border-bottom: 1px solid #2e3136; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #2e3136; color: #ffb03a; }
QMenuBar::item:disabled { color: #6a6d72; }
QMenu { background: #23262b; color: #d6d6d6; border: 1px solid #3a3e44; padding: 3px 0; }
QMenu::item { padding: 4px 22px 4px 24px; }
QMenu::item:selected { background: #3a3e44; color: #ffb03a; }
QMenu::separator { height: 1px; background: #3a3e44; margin: 3px 6px; }
QMenu::indicator { width: 12px; height: 12px; left: 6px; }
)";

// Returns the action so that naming can wrap each add call.
QAction *Named(QAction *action, const char *name) {
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

MainMenus::MainMenus(QMenuBar &bar, QWidget &parent) : QObject(&parent) {
    bar.setStyleSheet(QString::fromLatin1(kMenuStyle));
    connection_ = bar.addMenu(QStringLiteral("连接类型"));
    connection_->setObjectName(QStringLiteral("mnuConnection"));
    usb_ = Named(connection_->addAction(QStringLiteral("USB连接")), "Cmd_USB");
    wifi_ = Named(connection_->addAction(QStringLiteral("WIFI连接")), "Cmd_WIFI");
    // The separator is an action too and gets a name of its own.
    Named(connection_->addSeparator(), "cmdSep23");
    setIP_ = Named(connection_->addAction(QStringLiteral("WIFI IP地址设置")), "cmdSetIP");
    usb_->setCheckable(true);
    wifi_->setCheckable(true);

    programSetup_ = Named(bar.addAction(QStringLiteral("程序管理")), "CmdProgramSetup");
    startupSettings_ = Named(bar.addAction(QStringLiteral("开机设置")), "CmdStartupSettings");
    passManager_ = Named(bar.addAction(QStringLiteral("权限与密码管理")), "CmdPrePassManager");

    tone_ = new QMenu(QStringLiteral("变调菜单"), &parent);
    tone_->setObjectName(QStringLiteral("cmdSetTone"));
    // The key menu is not in the bar, so it needs the style sheet set separately.
    tone_->setStyleSheet(QString::fromLatin1(kMenuStyle));
    for (int i = 0; i < kToneItems; ++i) {
        QAction *item = tone_->addAction(ToneCaption(i));
        item->setObjectName(QStringLiteral("cmdToneID_%1").arg(i));
        // i is captured by value, so each item emits its own index.
        connect(item, &QAction::triggered, this, [this, i] { emit ToneChosen(i); });
        toneItems_[size_t(i)] = item;
    }
}

QString MainMenus::StyleSheet() {
    return QString::fromLatin1(kMenuStyle);
}

QString MainMenus::ToneCaption(int index) {
    // kToneItems / 2 is 5, so index 0 gives "Key: -5", index 5 gives "Key: 0" and index 10 gives
    // "Key: +5"; only positive shifts get an explicit plus sign.
    const int shift = index - kToneItems / 2;
    if (shift > 0) return QStringLiteral("Key: +%1").arg(shift);
    return QStringLiteral("Key: %1").arg(shift);
}

void MainMenus::ShowTransport(ConnectionSettings::TransportType type) {
    // Any transport other than Usb counts as WiFi, and exactly one of the two items ends up
    // checked.
    const bool wifi = type != ConnectionSettings::TransportType::Usb;
    wifi_->setChecked(wifi);
    usb_->setChecked(!wifi);
}
