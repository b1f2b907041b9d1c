#pragma once

#include <QString>

#include <array>
#include <optional>

class DeviceLink;
class MessageService;

// The names of the speaker's 11 stored modes (index = mode number 0 ... 10),
// read with one ReadModeNames request: 12 bytes each in the speaker's GBK,
// ending at the first zero byte.
using ModeNameList = std::array<QString, 11>;

// nullopt after a failed exchange (the connection manager has reported it)
// or a reply of the wrong length (reported here as a warning).
std::optional<ModeNameList> ReadDeviceModeNames(DeviceLink &link, MessageService &messages);
