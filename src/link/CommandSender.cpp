/*
 * Builds a request frame, keeps its refusal reason, and transmits only frames the codec accepted.
 */
#include "link/CommandSender.h"

#include "link/FrameCodec.h"
#include "link/FrameExchange.h"

bool CommandSender::SendCommand(Command command, int mode, int addr) {
    const FrameBuild frame = codec_.Build(command, mode, addr);
    lastRefusal_ = frame.refusal;
    if (!frame.ok()) return false;
    return exchange_.ExchangeFrame(frame.bytes);
}
