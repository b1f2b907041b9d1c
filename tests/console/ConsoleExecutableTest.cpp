// Runs the built console as a user's script would, against the speaker
// simulator over loopback, with an isolated settings file.

#include "link/Command.h"
#include "link/ConnectionSettings.h"
#include "link/FrameCodec.h"
#include "model/ParamModel.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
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

// tavimora-speaker on a free loopback port, logging what it receives.
class SpeakerProcess {
public:
    bool Start() {
        process_.setStandardErrorFile(log_.fileName());
        process_.start(
            QStringLiteral(TAVIMORA_SPEAKER_PATH),
            {"--address", kSpeakerAddress, "--port", "0", "--discovery-port", "0", "--verbose"});
        if (!process_.waitForStarted(kLimitMs)) return false;
        static const QRegularExpression listening("listening on [0-9.]+:([0-9]+)");
        QByteArray out;
        while (!out.contains('\n') && process_.waitForReadyRead(kLimitMs))
            out += process_.readAllStandardOutput();
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(out));
        port = m.hasMatch() ? m.captured(1).toUShort() : 0;
        return port != 0;
    }
    QString Log() const {
        QFile file(log_.fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    ~SpeakerProcess() {
        process_.kill();
        process_.waitForFinished(kLimitMs);
    }
    uint16_t port = 0;

private:
    QTemporaryFile log_{QDir::tempPath() + "/speaker-log-XXXXXX"};
    bool logOpen_ = log_.open(); // the name exists only once the file is open
    QProcess process_;
};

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
    SpeakerProcess speaker;
    ASSERT_TRUE(speaker.Start());
    QTemporaryDir dir;
    {
        ConnectionSettings settings(dir.filePath("settings.ini"));
        ASSERT_TRUE(settings.SetAddress(kSpeakerAddress));
        ASSERT_TRUE(settings.SetPort(speaker.port));
        ASSERT_TRUE(settings.SetBroadcastAddress("127.0.0.1"));
        ASSERT_TRUE(settings.SetTransport(ConnectionSettings::TransportType::Wifi));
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
