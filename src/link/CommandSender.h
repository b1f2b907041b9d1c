#pragma once

#include "link/Command.h"
#include "link/FrameBuild.h"

class FrameCodec;
class FrameExchange;

// The one way to send a request: build its frame and run the exchange with
// the speaker.
class CommandSender {
public:
    CommandSender(FrameCodec &codec, FrameExchange &exchange)
        : codec_(codec), exchange_(exchange) {}

    // True when a valid reply arrived. A frame the codec refuses is not
    // transmitted and gives false; LastRefusal() then says why.
    bool SendCommand(Command command, int mode, int addr);

    // Why the last SendCommand built no frame (None when it was transmitted).
    FrameRefusal LastRefusal() const { return lastRefusal_; }

    FrameCodec &Codec() { return codec_; }

private:
    FrameCodec &codec_;
    FrameExchange &exchange_;
    FrameRefusal lastRefusal_ = FrameRefusal::None;
};
