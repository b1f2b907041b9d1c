#pragma once

#include "ConsoleUnderTest.h"
#include "InProcessSpeaker.h"
#include "SpeakerDevice.h"
#include "clock/ManualClock.h"

#include <gtest/gtest.h>

// The console's link and transfer against the in-process speaker, on virtual
// time.
class SpeakerLinkFixture : public ::testing::Test, public ConsoleUnderTest<ManualClock> {
public:
    // A request the speaker saw: command, mode byte, kind.
    struct Request {
        int command, mode, kind;
        bool operator==(const Request &) const = default;
    };

protected:
    explicit SpeakerLinkFixture(SpeakerOptions options = {}) : device(options) {
        UseTransport(speaker);
    }

    // Lets the speaker answer a search; the start sync request is left set.
    void GoOnline() {
        clock.Advance(ConnectionManager::kBaseTickMs * ConnectionManager::kSearchEveryTicks + 1);
        ASSERT_TRUE(link.Online());
    }

    std::vector<Request> RequestsSeen() const {
        std::vector<Request> r;
        for (const QByteArray &f : device.Requests())
            r.push_back({uint8_t(f[1]), uint8_t(f[2]), uint8_t(f[3])});
        return r;
    }

    SpeakerDevice device;
    InProcessSpeaker speaker{device, clock};
};

inline void PrintTo(const SpeakerLinkFixture::Request &r, std::ostream *os) {
    *os << "{cmd " << r.command << ", mode " << r.mode << ", kind " << r.kind << "}";
}
