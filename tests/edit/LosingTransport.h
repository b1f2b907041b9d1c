#pragma once

#include "link/Command.h"
#include "link/Transport.h"

// Passes everything to the speaker except WriteParam frames beyond the
// number let through (PassWrites), which are lost with their
// retransmissions: the exchange of the next WriteParam fails.
class LosingTransport : public Transport {
public:
    explicit LosingTransport(Transport &inner) : inner_(inner) {}
    bool SendBytes(const QByteArray &bytes) override {
        const bool write = bytes.size() > 4 && uint8_t(bytes[1]) == uint8_t(Command::WriteParam);
        if (write && writes_++ >= passWrites_) return true;
        return inner_.SendBytes(bytes);
    }
    // From now on, lets n more WriteParam transmissions through.
    void PassWrites(int n) {
        passWrites_ = n;
        writes_ = 0;
    }

private:
    int passWrites_ = 1 << 30;
    Transport &inner_;
    int writes_ = 0;
};
