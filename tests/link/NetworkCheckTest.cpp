/*
 * Checks that NetworkComponentCheck passes without posting anything when a socket can be opened.
 * It also checks that when the socket probe passed as its second argument returns false, the check
 * fails and posts exactly one warning.
 */
#include "link/wifi/NetworkCheck.h"
#include "model/RecordingMessageService.h"

#include <gtest/gtest.h>

namespace {

TEST(NetworkCheckTest, PassesSilentlyWhenASocketOpens) {
    RecordingMessageService messages;
    // This test needs a machine where a socket really opens.
    EXPECT_TRUE(NetworkCheck::CanOpenSocket());
    EXPECT_TRUE(NetworkCheck::NetworkComponentCheck(messages));
    EXPECT_TRUE(messages.Messages().isEmpty());
}

TEST(NetworkCheckTest, MissingNetworkStackIsReportedAndRefused) {
    RecordingMessageService messages;
    EXPECT_FALSE(NetworkCheck::NetworkComponentCheck(messages, [] { return false; }));
    ASSERT_EQ(messages.Texts(),
              QStringList{QStringLiteral(
                  "未安装网络接口运行库，请运行Net Runtime.exe后，再启用WIFI连接。")});
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Warning);
}

} // namespace
