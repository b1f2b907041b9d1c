#pragma once

#include <QString>

#include <functional>

class MessageService;

// The check that runs before WIFI is switched on: the network stack must be
// able to open a socket. On failure the user is told to install the network
// runtime and the result is false.
namespace NetworkCheck {

inline const QString kMissingText =
    QStringLiteral("未安装网络接口运行库，请运行Net Runtime.exe后，再启用WIFI连接。");

// Opens and binds a UDP socket on the loopback interface.
bool CanOpenSocket();

bool NetworkComponentCheck(MessageService &messages,
                           const std::function<bool()> &canOpenSocket = CanOpenSocket);

} // namespace NetworkCheck
