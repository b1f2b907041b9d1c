// Faults of the speaker and of the machine through the real console: the
// frame with the console window, on virtual time, the speaker simulator
// behind the fake USB bus or as an in-process connection that can be closed
// like a TCP one. Each scenario ends in the link state the console owes the
// user, shows its message once, leaves every window usable and no file
// damaged.

#include "FileSizeCap.h"
#include "FrameFixture.h"
#include "InProcessSpeaker.h"
#include "ReadOnlyFolder.h"
#include "SpeakerDevice.h"
#include "SpeakerHidBackend.h"
#include "clock/ManualClock.h"
#include "clock/Timer.h"
#include "console/ConsoleEditor.h"
#include "console/ConsoleObjects.h"
#include "console/ConsoleProgram.h"
#include "console/ConsoleShutdown.h"
#include "console/frmEQ.h"
#include "console/frmProgramManager.h"
#include "console/mdiMain.h"
#include "controls/C_ProgressBar.h"
#include "controls/SkinFont.h"
#include "library/BatchPlan.h"
#include "library/ModeFile.h"
#include "library/ModeFileCommands.h"
#include "library/ProgramManagerState.h"
#include "link/ConnectionManager.h"
#include "link/ConnectionSettings.h"
#include "link/DeviceLink.h"
#include "link/ModeTransfer.h"
#include "model/ParamModel.h"
#include "model/ParamWrite.h"
#include "model/RecordingDialogService.h"
#include "model/RecordingMessageService.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "console/MainMenus.h"

#include <functional>
#include <memory>
#include <optional>

namespace {

class ConsoleFault;

// One scenario: how the speaker or the machine misbehaves, what the user
// does meanwhile, and what the console must end with.
struct FaultCase {
    const char *name;
    bool overUsb; // else the in-process connection
    // Set when the link comes up, before the start sync runs.
    std::function<void(ConsoleFault &)> atOnline;
    // After the start sync (skipped when atOnline left the link down).
    std::function<void(ConsoleFault &)> act;
    QStringList messages; // shown, in order, each once
    bool onlineAfter;     // before any recovery
    bool recovers = true; // online again, silently, once the fault is gone
    std::function<void(ConsoleFault &)> check = {};
};

class ConsoleFault : public FrameFixture, public ::testing::WithParamInterface<FaultCase> {
public:
    ConsoleFault() {
        InstallSkinFonts();
        Start(ConsoleWindowFactory());
        frame->show();
        if (!GetParam().overUsb) {
            Link().AttachTransport(connection);
            Link().SetActiveTransport(&connection);
            usb.plugged = false; // the only way to the speaker is the connection
        }
        QObject::connect(&Link(), &ConnectionManager::ConnectStatusChanged, [this](int status) {
            if (status == 1 && !armed) {
                armed = true;
                if (GetParam().atOnline) GetParam().atOnline(*this);
            }
        });
    }
    ~ConsoleFault() override {
        frame.reset();
        objects.reset();
    }

    // The scenarios reach into the fixture.
    using FrameFixture::clock;
    using FrameFixture::device;
    using FrameFixture::dialogs;
    using FrameFixture::dir;
    using FrameFixture::frame;
    using FrameFixture::Link;
    using FrameFixture::messages;
    using FrameFixture::objects;
    using FrameFixture::unloads;
    using FrameFixture::usb;

    ParamModel &Model() { return objects->Model(); }
    frmEQ &Window() { return *static_cast<frmEQ *>(frame->WindowWidget()); }
    QString Library() const { return objects->Library().Path(); }
    // Every fault of the simulator off again.
    void Heal() {
        device.Options() = SpeakerOptions{};
        usb.Plug();
    }
    // The speaker will close the connection when its next n-th request arrives.
    void CloseAfter(int n) { device.Options().closeAtRequest = int(device.Requests().size()) + n; }
    // The USB device is pulled out once the speaker has seen n more requests.
    void RemoveUsbAfter(int n) {
        const qsizetype at = device.Requests().size() + n;
        usb.onWrite = [this, at, inner = usb.onWrite,
                       removed = false](const FakeHidBackend::Report &r) mutable {
            inner(r);
            if (!removed && device.Requests().size() >= at) {
                removed = true;
                usb.Unplug();
            }
        };
    }

    frmProgramManager *OpenProgramManager() {
        frame->Menus().CmdProgramSetup()->trigger();
        return frame->ProgramManager();
    }

    // No window is left disabled or blocked, no progress bar shown.
    void ExpectEverythingUsable() {
        EXPECT_TRUE(objects->Host().ConsoleEnabled());
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
            }
        }
        EXPECT_TRUE(Window().isEnabled());
        EXPECT_FALSE(Window().C_ProgressBar1()->isVisible());
        if (frmProgramManager *pm = frame->ProgramManager()) {
            EXPECT_FALSE(pm->Busy());
            EXPECT_FALSE(pm->ProgressBar()->isVisible());
        }
    }

    InProcessSpeaker connection{device, clock};
    std::unique_ptr<Timer> exitTimer;
    bool armed = false;
};

QByteArray Bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A plain address of the music page the speaker keeps per mode.
constexpr int kMusicAddr = 17;

const QString &Timeout() {
    return ConnectionManager::TimeoutText();
}

void StoreHoldsTheSpeakersSettings(ConsoleFault &t) {
    EXPECT_EQ(t.Model().ParamStore()[0][2560].Value, t.device.CurrentValue(0, 2560));
}

// The program manager's "保存文件" into path; the message must name it.
void SaveInto(ConsoleFault &t, const QString &path) {
    frmProgramManager *pm = t.OpenProgramManager();
    ASSERT_NE(pm, nullptr);
    t.dialogs.QueueAnswer(path);
    pm->Button(3)->click();
}

using Step = std::function<void(ConsoleFault &)>;

// A batch upload of one library file into mode 3; fault is set just before.
Step BatchUpload(Step fault) {
    return [fault](ConsoleFault &t) {
        const QString file = QDir(t.Library()).filePath("loud.sp");
        ASSERT_TRUE(WriteModeFile(file, t.Model().ParamStore()).ok());
        const QByteArray before = Bytes(file);
        frmProgramManager *pm = t.OpenProgramManager();
        ASSERT_NE(pm, nullptr);
        t.objects->ProgramManager().SlotFiles.SetFile(2, "loud");
        fault(t);
        pm->Button(8)->click();
        EXPECT_EQ(Bytes(file), before);                                   // only read
        EXPECT_EQ(t.objects->ProgramManager().SlotFiles.File(2), "loud"); // kept for a retry
    };
}
const QString kBatchCut = QStringLiteral("批量上传在模式3中断。没有模式上传成功；未上传：模式3。");

// Three edits as one undo step, sent; then fault, and the undo that restores
// them address by address.
Step UndoRestore(Step fault) {
    return [fault](ConsoleFault &t) {
        const int32_t before = t.Model().ParamStore()[0][kMusicAddr].Value;
        const ParamWrite writes[] = {{kMusicAddr, ParamField::Value, before == 0 ? 1 : 0},
                                     {kMusicAddr + 1, ParamField::Value, 1},
                                     {kMusicAddr + 2, ParamField::Value, 1}};
        t.Window().Editor().ApplyWrites(writes);
        t.clock.Advance(500); // the pump sends them
        ASSERT_EQ(t.device.CurrentValue(0, kMusicAddr), writes[0].Value);
        fault(t);
        t.Window().Editor().Undo();
        // The store is restored whatever reached the speaker.
        EXPECT_EQ(t.Model().ParamStore()[0][kMusicAddr].Value, before);
    };
}

const FaultCase kCases[] = {
    {"OneLostReply",
     false,
     [](ConsoleFault &t) { t.device.Options().ignoreFirst = 1; },
     nullptr,
     {},
     true,
     true,
     StoreHoldsTheSpeakersSettings},
    {"EightLostReplies",
     false,
     [](ConsoleFault &t) { t.device.Options().ignoreFirst = 8; },
     nullptr,
     {},
     true,
     true,
     StoreHoldsTheSpeakersSettings},
    {"LostRepliesNine",
     false,
     [](ConsoleFault &t) { t.device.Options().ignoreFirst = 9; },
     nullptr,
     {Timeout()},
     false},
    {"NoSyncEcho",
     false,
     nullptr,
     [](ConsoleFault &t) {
         t.device.Options().echoSync = false;
         EXPECT_TRUE(t.clock.RunUntil([&t] { return !t.Link().Online(); }, 6000));
     },
     {Timeout()},
     false},
    {"CorruptChecksums",
     false,
     [](ConsoleFault &t) { t.device.Options().corruptChecksums = true; },
     nullptr,
     {Timeout()},
     false},
    // The link stays up; the read stops where the block came.
    {"BlockOneByteTooLong",
     false,
     [](ConsoleFault &t) { t.device.Options().longBlocks = true; },
     nullptr,
     {ModeTransfer::SizeMismatchText()},
     true,
     false},
    // Replies carry no request number: the late answer to a repeated request
    // ends the next wait, and the count rule refuses it there.
    {"RepliesLaterThanOneTimeOut",
     false,
     [](ConsoleFault &t) { t.device.Options().replyDelayMs = 700; },
     nullptr,
     {ModeTransfer::SizeMismatchText()},
     true,
     false},
    {"RepliesLaterThanAllTimeOuts",
     false,
     [](ConsoleFault &t) { t.device.Options().replyDelayMs = 6000; },
     nullptr,
     {Timeout()},
     false},
    {"ClosedInTheStartSync",
     false,
     [](ConsoleFault &t) { t.CloseAfter(4); },
     nullptr,
     {ConnectionManager::PeerClosedText()},
     false},
    {"ClosedInABatchUpload",
     false,
     nullptr,
     BatchUpload([](ConsoleFault &t) { t.CloseAfter(6); }),
     {ConnectionManager::PeerClosedText(), kBatchCut},
     false},
    {"UsbDeviceRemovedInABatchUpload",
     true,
     nullptr,
     BatchUpload([](ConsoleFault &t) { t.RemoveUsbAfter(6); }),
     {Timeout(), kBatchCut},
     false},
    {"ClosedInAnUndoRestore",
     false,
     nullptr,
     UndoRestore([](ConsoleFault &t) { t.CloseAfter(2); }), // its second address
     {ConnectionManager::PeerClosedText()},
     false,
     true,
     [](ConsoleFault &t) {
         EXPECT_EQ(t.device.Options().closeAtRequest, int(t.device.Requests().size()));
     }},
    {"NineLostRepliesInAnUndoRestore",
     false,
     nullptr,
     UndoRestore([](ConsoleFault &t) { t.device.Options().ignoreFirst = 9; }),
     {Timeout()},
     false},
    {"UsbDeviceRemovedInATransfer",
     true,
     [](ConsoleFault &t) { t.RemoveUsbAfter(4); }, // a few blocks into the start sync
     nullptr,
     {Timeout()},
     false,
     true,
     [](ConsoleFault &t) { EXPECT_FALSE(t.usb.plugged); }},
    {"ExitInABatchUpload",
     false,
     nullptr,
     BatchUpload([](ConsoleFault &t) {
         t.device.Options().ignoreFirst = 1000;
         t.exitTimer =
             t.clock.CreateTimer([&t] { t.frame->Shutdown().Exit(); }, TimerMode::SingleShot);
         t.exitTimer->Start(300);
     }),
     {ConsoleShutdown::kStopText},
     false,
     false,
     [](ConsoleFault &t) {
         t.clock.Advance(1000); // the delayed unload
         EXPECT_EQ(t.unloads, 1);
         EXPECT_EQ(t.frame->ProgramManager(), nullptr);
     }},
    {"ExitWhileAnExchangeWaits",
     false,
     [](ConsoleFault &t) {
         t.device.Options().ignoreFirst = 1000;
         // The user presses exit while the start sync waits for its reply.
         t.exitTimer = t.clock.CreateTimer(
             [&t] {
                 EXPECT_TRUE(t.Link().InWait());
                 t.frame->Shutdown().Exit();
             },
             TimerMode::SingleShot);
         t.exitTimer->Start(300);
     },
     nullptr,
     {ConsoleShutdown::kStopText},
     false,
     false,
     [](ConsoleFault &t) { EXPECT_EQ(t.unloads, 1); }},
    {"SaveToAFullDisk",
     false,
     nullptr,
     [](ConsoleFault &t) {
         const QString path = t.dir.filePath("keep.SP");
         QFile old(path);
         ASSERT_TRUE(old.open(QIODevice::WriteOnly));
         old.write("old");
         old.close();
         {
             FileSizeCap cap(4096);
             SaveInto(t, path);
         }
         EXPECT_EQ(Bytes(path), "old");
         ASSERT_EQ(t.messages.Texts().size(), 1);
         EXPECT_TRUE(t.messages.Texts()[0].contains(QDir::toNativeSeparators(path)));
         t.messages.Clear();
     },
     {},
     true},
    {"SaveToAReadOnlyFolder",
     false,
     nullptr,
     [](ConsoleFault &t) {
         const QString path = t.dir.filePath("locked/new.SP");
         {
             ReadOnlyFolder folder(t.dir.filePath("locked"));
             SaveInto(t, path);
         }
         EXPECT_FALSE(QFile::exists(path));
         EXPECT_TRUE(QDir(t.dir.filePath("locked")).isEmpty());
         ASSERT_EQ(t.messages.Texts().size(), 1);
         EXPECT_TRUE(t.messages.Texts()[0].contains(QDir::toNativeSeparators(path)));
         t.messages.Clear();
     },
     {},
     true},
};

TEST_P(ConsoleFault, EndsAsItShould) {
    const FaultCase &c = GetParam();
    clock.Advance(2000); // the search, then the start sync
    if (c.act && Link().Online()) c.act(*this);
    clock.Advance(100);
    if (c.check) c.check(*this);

    EXPECT_EQ(messages.Texts(), c.messages);
    EXPECT_EQ(Link().Online(), c.onlineAfter);
    if (unloads == 0) ExpectEverythingUsable();

    if (!c.recovers) return;
    messages.Clear();
    Heal();
    clock.Advance(12000); // late replies drain, the search finds the speaker again
    EXPECT_TRUE(Link().Online());
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
    ExpectEverythingUsable();
    EXPECT_EQ(Model().ParamStore()[0][2560].Value, device.CurrentValue(0, 2560));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ConsoleFault, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
