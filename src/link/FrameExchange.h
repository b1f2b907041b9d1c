#pragma once

#include <cstdint>
#include <span>

// The exchange behind SendCommand: transmit one request frame over the active
// transport and wait for the speaker's reply. True when a valid reply arrived.
class FrameExchange {
public:
    virtual ~FrameExchange() = default;
    virtual bool ExchangeFrame(std::span<const uint8_t> frame) = 0;
};
