/*
 * Sends one ReadModeNames request and splits the reply's payload into 11 fixed-width names; a
 * payload of any other length is warned about and discarded, so a short reply never yields partial
 * names.
 */
#include "link/DeviceModeNames.h"

#include "link/DeviceLink.h"
#include "model/Conversions.h"
#include "model/MessageService.h"

#include <span>

std::optional<ModeNameList> ReadDeviceModeNames(DeviceLink &link, MessageService &messages) {
    if (!link.SendCommand(Command::ReadModeNames, 0, 0)) return std::nullopt;
    const ConnectionManager &manager = link.Link();
    ModeNameList names;
    // With 12-byte names this expects 11 × 12 = 132 bytes.
    const int expected = int(names.size()) * Conversions::kModeNameBytes;
    if (manager.Parser().LastPayloadLength() != expected) {
        messages.Warning(QStringLiteral("模式名称的回复长度不符: %1 字节, 应为 %2 字节。")
                             .arg(manager.Parser().LastPayloadLength())
                             .arg(expected));
        return std::nullopt;
    }
    const auto payload = std::span(manager.ReceiveData()).first(size_t(expected));
    for (size_t m = 0; m < names.size(); ++m)
        names[m] = Conversions::NameFromBytes(payload, qsizetype(m) * Conversions::kModeNameBytes);
    return names;
}
