/*
 * Checks the check on a typed IP address and port. A table gives each input pair the expected
 * failure; for accepted pairs it also gives the written-out address with leading zeros dropped and
 * the port number. A second test pins the warning text of each failure kind.
 */
#include "link/IpSetCheck.h"

#include <gtest/gtest.h>

namespace {

using IpSetCheck::Failure;

struct CheckCase {
    const char *address;
    const char *port;
    Failure failure;
    // canonical and portValue are read only for rows whose failure is None, so rejected rows leave
    // them at their defaults.
    const char *canonical = "";
    uint16_t portValue = 0;
};

TEST(IpSetCheckTest, AddressThenPortInThatOrder) {
    const CheckCase cases[] = {
        {"192.168.4.1", "333", Failure::None, "192.168.4.1", 333},
        {"0.0.0.0", "1", Failure::None, "0.0.0.0", 1},
        {"255.255.255.255", "65535", Failure::None, "255.255.255.255", 65535},
        {"010.001.000.9", "0080", Failure::None, "10.1.0.9", 80},
        {"192.168.4", "333", Failure::Address},     // three parts
        {"192.168..1", "333", Failure::Address},    // empty part
        {"192.168.4.256", "333", Failure::Address}, // part beyond 255
        {"192.168.4.1.", "333", Failure::Address},  // five parts
        {"", "333", Failure::Address},              // nothing typed
        {"1.2.3.99999999999999", "333", Failure::Address},
        {"1.2.3.-4", "333", Failure::Address},
        {"1.2.3.4", "0", Failure::Port},
        {"1.2.3.4", "70000", Failure::Port},
        {"1.2.3.4", "", Failure::Port},
        {"1.2.3.4", "65536", Failure::Port},
        {"1.2.3.4", "3 3", Failure::Port},
        {"1.2.3", "0", Failure::Address}, // address is checked first
    };
    for (const CheckCase &c : cases) {
        const auto r = IpSetCheck::Check(QString::fromUtf8(c.address), QString::fromUtf8(c.port));
        // The streamed address and port name the failing row in the test output.
        EXPECT_EQ(r.failure, c.failure) << c.address << " : " << c.port;
        if (c.failure == Failure::None) {
            EXPECT_EQ(r.address, QString::fromUtf8(c.canonical));
            EXPECT_EQ(r.port, c.portValue);
            // An accepted pair carries no warning text.
            EXPECT_TRUE(r.Message().isEmpty());
        }
    }
}

TEST(IpSetCheckTest, FailuresCarryTheirWarnings) {
    // A malformed address and an out-of-range port each give their own fixed warning.
    EXPECT_EQ(IpSetCheck::Check("1.2.3", "1").Message(),
              QStringLiteral("IP格式：  X.X.X.X （X=0-255）"));
    EXPECT_EQ(IpSetCheck::Check("1.2.3.4", "0").Message(), QStringLiteral("端口数值： 1-65535"));
}

} // namespace
