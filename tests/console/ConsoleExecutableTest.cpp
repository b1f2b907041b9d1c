// Runs the built console as a user's script would, against the speaker
// simulator over loopback, with an isolated settings file.

#include "link/Command.h"
#include "link/ConnectionSettings.h"
#include "link/FrameCodec.h"
#include "model/ParamModel.h"

#include "SpeakerProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kLimitMs = 60000; // only matters when something hangs
const QString kSpeakerAddress = QStringLiteral("127.0.0.2");

struct Outcome {
    int code = -1;
    QByteArray out, err;
};

Outcome RunConsole(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral(TAVIMORA_CONSOLE_PATH), args);
    Outcome r;
    if (!p.waitForStarted(kLimitMs) || !p.waitForFinished(kLimitMs)) {
        p.kill();
        p.waitForFinished(kLimitMs);
        r.err = "tavimora did not finish";
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

TEST(ConsoleExecutableTest, HelpAndVersion) {
    const Outcome help = RunConsole({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains("--screenshot")) << help.out.toStdString();
    const Outcome version = RunConsole({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("tavimora ")) << version.out.toStdString();
    const Outcome bad = RunConsole({"--page", "12"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains("--page")) << bad.err.toStdString();
}

// The console comes up over WIFI, finds the speaker, reads its current mode,
// writes the screenshot and ends through the normal shutdown with code 0.
TEST(ConsoleExecutableTest, ScreenshotOnlineAgainstTheSimulator) {
    SpeakerProcess speaker(QStringLiteral(TAVIMORA_SPEAKER_PATH), kSpeakerAddress);
    ASSERT_TRUE(speaker.Start({"--verbose"}));
    QTemporaryDir dir;
    {
        ConnectionSettings settings(dir.filePath("settings.ini"));
        ASSERT_TRUE(speaker.PointConsoleAt(settings));
    }
    const QString shot = dir.filePath("page3.png");
    const Outcome run = RunConsole({"--settings", dir.filePath("settings.ini"), "--page", "3",
                                    "--screenshot", shot, "--quit-after", "2500"});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("模式库文件夹")) << run.out.toStdString();
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 970);
    EXPECT_GE(image.height(), 520);

    // The start sync asked for the current mode: the link came up.
    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    FrameCodec codec(*model);
    QByteArray frame;
    for (uint8_t b : codec.Build(Command::ReadCurrentMode, 0, 0).bytes) frame.append(char(b));
    EXPECT_TRUE(speaker.Log().contains(QString::fromLatin1(frame.toHex(' '))))
        << speaker.Log().toStdString();
}

} // namespace
