/*
 * Tests that CommandSender builds a frame with FrameCodec, hands it to a FrameExchange and returns
 * the exchange's result. It also checks that a frame the codec refuses is never handed over, with
 * the reason kept in LastRefusal.
 */
#include "link/CommandSender.h"
#include "ModelSetup.h"
#include "link/FrameCodec.h"
#include "link/FrameExchange.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

namespace {

// Records every frame it is given and answers with reply, so the test can choose the sender's
// result.
class RecordingExchange : public FrameExchange {
public:
    bool reply = true;
    std::vector<std::vector<uint8_t>> sent;

    bool ExchangeFrame(std::span<const uint8_t> frame) override {
        sent.emplace_back(frame.begin(), frame.end());
        return reply;
    }
};

class CommandSenderTest : public ::testing::Test {
protected:
    ParamModel model;
    FrameCodec codec{model};
    RecordingExchange exchange;
    CommandSender sender{codec, exchange};
};

TEST_F(CommandSenderTest, TransmitsTheBuiltFrameAndReturnsTheExchangeResult) {
    for (bool reply : {true, false}) {
        exchange.reply = reply;
        EXPECT_EQ(sender.SendCommand(Command::SaveToMode, 2, 0), reply);
        EXPECT_EQ(sender.LastRefusal(), FrameRefusal::None);
    }
    ASSERT_EQ(exchange.sent.size(), 2u);
    EXPECT_EQ(exchange.sent[0],
              (std::vector<uint8_t>{0xFE, 0x03, 0x02, 0x00, 0x00, 0x09, 0x23, 0x23, 0x52}));
}

TEST_F(CommandSenderTest, RefusedFrameIsNotTransmitted) {
    model_setup::PokeStore(model, 0, 1, ParamField::Value, 62500);
    // The override is set before the refused send, and the test expects it back at 0 afterwards
    // even though nothing was sent.
    sender.Codec().ModeOverride = 3;
    EXPECT_FALSE(sender.SendCommand(Command::WriteParam, 0, 1));
    EXPECT_EQ(sender.LastRefusal(), FrameRefusal::ValueOutOfRange);
    EXPECT_TRUE(exchange.sent.empty());
    EXPECT_EQ(codec.ModeOverride, 0);

    // A later accepted send resets LastRefusal to None.
    EXPECT_TRUE(sender.SendCommand(Command::ReadCurrentMode, 0, 0));
    EXPECT_EQ(sender.LastRefusal(), FrameRefusal::None);
    EXPECT_EQ(exchange.sent.size(), 1u);
}

} // namespace
