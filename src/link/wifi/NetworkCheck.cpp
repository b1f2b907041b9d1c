/*
 * Tests whether a socket can be opened, warning the user when it cannot.
 */
#include "link/wifi/NetworkCheck.h"

#include "model/MessageService.h"

#include <QUdpSocket>

bool NetworkCheck::CanOpenSocket() {
    QUdpSocket socket;
    // Port 0 lets the system pick any free port.
    return socket.bind(QHostAddress::LocalHost, 0);
}

bool NetworkCheck::NetworkComponentCheck(MessageService &messages,
                                         const std::function<bool()> &canOpenSocket) {
    if (canOpenSocket()) return true;
    messages.Warning(kMissingText);
    return false;
}
