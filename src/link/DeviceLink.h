#pragma once

#include "link/CommandSender.h"
#include "link/ConnectionManager.h"
#include "link/FrameCodec.h"
#include "link/ModeTransfer.h"

// The console's end of the link, assembled once: the connection manager, the
// frame codec with its command sender, and the mode transfer, over one clock,
// message service, parameter model and transfer host. Whoever builds the
// program (console, command-line tool, tests) creates one and attaches the
// transports.
class DeviceLink {
public:
    DeviceLink(Clock &clock, MessageService &messages, ParamModel &model, TransferHost &host)
        : link_(clock, messages, model), codec_(model), sender_(codec_, link_),
          transfer_(model, sender_, link_, messages, host) {}

    ConnectionManager &Link() { return link_; }
    FrameCodec &Codec() { return codec_; }
    CommandSender &Sender() { return sender_; }
    ModeTransfer &Transfer() { return transfer_; }

    // The one way to send a request (see CommandSender).
    bool SendCommand(Command command, int mode, int addr) {
        return sender_.SendCommand(command, mode, addr);
    }

private:
    ConnectionManager link_;
    FrameCodec codec_;
    CommandSender sender_;
    ModeTransfer transfer_;
};
