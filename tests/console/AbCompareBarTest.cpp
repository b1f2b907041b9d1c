// The console's A/B comparison and differences view against the in-process
// speaker: frames are counted where the speaker receives them.

#include "ConsoleWindowFixture.h"

#include "console/AbCompareBar.h"
#include "console/ConsoleEditor.h"
#include "console/frmDiff.h"
#include "controls/MBtnFlag.h"
#include "controls/SkinIds.h"
#include "curves/ParamEditor.h"
#include "edit/AbCompare.h"
#include "edit/UndoRedo.h"
#include "library/ModeFile.h"
#include "library/ModeFileCommands.h"
#include "model/PageNames.h"
#include "model/ParamModel.h"
#include "plot/CurvePlot.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int kVolume = 1024; // main output, per bass mode
constexpr int kDelay = 1030;  // main output, per bass mode

class AbCompareBarTest : public ConsoleWindowFixture {
protected:
    frmEQ &w() { return *window; }
    AbCompareBar &bar() { return w().AbBar(); }
    MBtnFlag &ab() { return *bar().cmdAB(); }
    void Click(QWidget *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5)); }
    int32_t Stored(int addr, ParamField f = ParamField::Value, int slot = 0) {
        return ParamModel::GetField(model.Item(slot, addr), f);
    }
    // An edit as a control makes it, sent by the pump while online.
    void Edit(int addr, ParamField f, int32_t value) {
        w().Edits().Edit(addr, f, value, EditUndo::Snapshot);
        Tick(2);
    }
    int UndoTop() { return w().Editor().History().History().UndoTop(); }
    // The first band of the music input page.
    int MusicBand() {
        for (int a = model.MenuStart[0]; a <= model.MenuEnd[0]; ++a)
            if (model.Item(0, a).ItemKind == 1 && model.Item(0, a).InUse == -1) return a;
        return -1;
    }
    void ActivateWithPlotFocus() {
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        w().Picture1()->setFocus();
        ASSERT_TRUE(w().Picture1()->hasFocus());
    }
    // The rows of the differences view: page, then each value's row.
    QStringList Rows() {
        QStringList rows;
        const QTreeWidget *list = bar().DiffWindow()->List();
        for (int p = 0; p < list->topLevelItemCount(); ++p) {
            const QTreeWidgetItem *page = list->topLevelItem(p);
            rows << page->text(0);
            for (int r = 0; r < page->childCount(); ++r) {
                const QTreeWidgetItem *row = page->child(r);
                rows << QStringLiteral("  %1 | %2 | %3")
                            .arg(row->text(frmDiff::ParamColumn), row->text(frmDiff::AColumn),
                                 row->text(frmDiff::BColumn));
            }
        }
        return rows;
    }
};

} // namespace

// "存为B" starts the comparison and lights A; "A/B" sends exactly the
// addresses in which A and B differ, lights the other side and leaves the
// undo history alone.
TEST_F(AbCompareBarTest, SwitchingSendsOnlyTheDifferencesAndLightsTheLiveSide) {
    Online();
    EXPECT_FALSE(ab().isEnabled());
    EXPECT_EQ(ab().ShownImage(), skin::AbIdle);
    const int32_t volume = Stored(kVolume), delay = Stored(kDelay);

    Click(bar().cmdStoreB());
    EXPECT_TRUE(ab().isEnabled());
    EXPECT_EQ(ab().ShownImage(), skin::AbLiveA);
    EXPECT_EQ(ab().accessibleDescription(), QStringLiteral("A 生效"));
    Edit(kVolume, ParamField::Value, volume + 4);
    Edit(kDelay, ParamField::Value, delay + 2);
    const int undoTop = UndoTop();
    speakerDevice.ClearRequests();

    Click(&ab());
    EXPECT_EQ(Sent(), (std::vector<int>{kVolume, kDelay}));
    EXPECT_EQ(ab().ShownImage(), skin::AbLiveB);
    EXPECT_EQ(ab().accessibleDescription(), QStringLiteral("B 生效"));
    EXPECT_EQ(Stored(kVolume), volume);
    EXPECT_EQ(speakerDevice.CurrentValue(0, kDelay), delay);
    EXPECT_TRUE(w().isEnabled());

    Edit(kVolume, ParamField::Value, volume + 4); // B now differs in one address
    speakerDevice.ClearRequests();
    Click(&ab());
    EXPECT_EQ(Sent(), std::vector<int>{kDelay});
    EXPECT_EQ(ab().ShownImage(), skin::AbLiveA);
    EXPECT_EQ(Stored(kDelay), delay + 2);
    EXPECT_EQ(UndoTop(), undoTop + 1); // only the edit made on B
    EXPECT_TRUE(messages.Messages().isEmpty());
}

// Space switches while the plot has the focus, again and again (the
// write-back's disabled window must not take the focus away), and nowhere
// else.
TEST_F(AbCompareBarTest, SpaceOnThePlotSwitches) {
    Click(bar().cmdStoreB());
    Edit(kVolume, ParamField::Value, Stored(kVolume) + 3);
    ActivateWithPlotFocus();
    QTest::keyClick(w().Picture1(), Qt::Key_Space);
    EXPECT_EQ(bar().Compare().Live(), AbCompare::Side::B);
    EXPECT_TRUE(w().Picture1()->hasFocus());
    QTest::keyClick(w().Picture1(), Qt::Key_Space);
    EXPECT_EQ(bar().Compare().Live(), AbCompare::Side::A);

    w().cmdUndo()->setFocus();
    QTest::keyClick(w().focusWidget(), Qt::Key_Space);
    EXPECT_EQ(bar().Compare().Live(), AbCompare::Side::A);
}

// A bass-mode switch, a read from the speaker and an opened file end the
// comparison with the one-line notice, and the switch goes dark.
TEST_F(AbCompareBarTest, EventsThatReplaceTheSettingsEndTheComparison) {
    Online();
    const QString file = dir.filePath(QStringLiteral("room.sp"));
    ASSERT_TRUE(WriteModeFile(file, model.ParamStore()).ok());
    ModeFileCommands files(model, console, messages, dialogs, host, dir.path());
    struct Case {
        const char *what;
        std::function<void()> event;
        QString notice;
    };
    const Case cases[] = {
        {"bass mode",
         [&] {
             Click(w().cmdBassMode(1));
             Tick(2);
         },
         AbCompare::BassModeChangedText()},
        {"read", [&] { transfer.LoadModeFromDevice(0, true, Command::ReadCurrentBlock); },
         AbCompare::SettingsReplacedText()},
        {"opened file",
         [&] {
             dialogs.QueueAnswer(file);
             files.OpenFile();
         },
         AbCompare::SettingsReplacedText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Click(w().cmdBassMode(0));
        Tick(2); // the bass mode is sent before anything else
        Click(bar().cmdStoreB());
        ASSERT_TRUE(ab().isEnabled());
        messages.Clear();
        c.event();
        EXPECT_FALSE(bar().Compare().Active());
        ASSERT_FALSE(messages.Texts().isEmpty());
        EXPECT_EQ(messages.Texts().first(), QStringLiteral("A/B 比较已结束：") + c.notice);
        EXPECT_FALSE(ab().isEnabled());
        EXPECT_EQ(ab().ShownImage(), skin::AbIdle);
        EXPECT_FALSE(bar().AbDiffAction()->isEnabled());
    }
}

// The differences view lists a small known set by page, with the Chinese
// names and both values as the controls show them.
TEST_F(AbCompareBarTest, DifferencesViewListsEachChangedValueByPage) {
    const int band = MusicBand();
    ASSERT_GE(band, 0);
    EXPECT_FALSE(bar().AbDiffAction()->isEnabled());
    Click(bar().cmdStoreB());
    Edit(kVolume, ParamField::Value, Stored(kVolume) + 4);
    Edit(band, ParamField::Gain, Stored(band, ParamField::Gain) + 20); // +2 dB
    Click(&ab()); // the list is the same whichever side is live
    ASSERT_TRUE(bar().AbDiffAction()->isEnabled());
    bar().AbDiffAction()->trigger();

    ASSERT_NE(bar().DiffWindow(), nullptr);
    EXPECT_TRUE(bar().DiffWindow()->isVisible());
    const auto pages = bar().Compare().Differences();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].params.size(), 1u);
    ASSERT_EQ(pages[1].params.size(), 1u);
    const ParamDifference &b = pages[0].params[0], &v = pages[1].params[0];
    ASSERT_EQ(b.changes.size(), 1u);
    EXPECT_EQ(b.changes[0].label, QStringLiteral("增益"));
    EXPECT_TRUE(b.changes[0].b.endsWith(QStringLiteral(" dB"))) << b.changes[0].b.toStdString();
    EXPECT_NE(b.changes[0].a, b.changes[0].b);
    const QStringList expected = {
        PageNames::KindName(0),
        QStringLiteral("  %1 增益 | %2 | %3")
            .arg(ParamDiff::Name(b), b.changes[0].a, b.changes[0].b),
        PageNames::KindName(4),
        QStringLiteral("  %1 | %2 | %3").arg(ParamDiff::Name(v), v.changes[0].a, v.changes[0].b),
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(ParamDiff::Name(b).endsWith(QStringLiteral("（唱歌）")));
    EXPECT_EQ(bar().DiffWindow()->Summary(), QStringLiteral("A    B    共 2 处不同"));
    EXPECT_TRUE(bar().DiffWindow()->Text().contains(ParamDiff::Text(pages)));

    // To look at: the bar with B live and the view, in TAV_RENDER_DIR.
    if (const QString out = qEnvironmentVariable("TAV_RENDER_DIR"); !out.isEmpty()) {
        w().Picture4()->grab().save(QDir(out).filePath(QStringLiteral("ab-bar-b.png")));
        bar().DiffWindow()->grab().save(QDir(out).filePath(QStringLiteral("ab-differences.png")));
    }
}

// The console against a mode file and two mode files, chosen through the
// dialog service; a file that cannot be read is a warning and no view.
TEST_F(AbCompareBarTest, ComparesWithModeFiles) {
    const QString same = dir.filePath(QStringLiteral("same.sp"));
    ASSERT_TRUE(WriteModeFile(same, model.ParamStore()).ok());
    const int32_t volume = Stored(kVolume);
    Edit(kVolume, ParamField::Value, volume + 4);
    const QString other = dir.filePath(QStringLiteral("other.sp"));
    ASSERT_TRUE(WriteModeFile(other, model.ParamStore()).ok());

    dialogs.QueueAnswer(same);
    bar().CompareWithFile();
    ASSERT_NE(bar().DiffWindow(), nullptr);
    EXPECT_EQ(bar().DiffWindow()->Summary(),
              QStringLiteral("A：调音台    B：same.sp    共 1 处不同"));
    EXPECT_EQ(Rows().size(), 2);

    dialogs.QueueAnswer(other);
    dialogs.QueueAnswer(same);
    bar().CompareFiles();
    EXPECT_EQ(bar().DiffWindow()->Summary(),
              QStringLiteral("A：other.sp    B：same.sp    共 1 处不同"));
    ASSERT_EQ(Rows().size(), 2);
    EXPECT_TRUE(Rows()[1].contains(QStringLiteral("主输出")) ||
                Rows()[0] == PageNames::KindName(4));

    dialogs.QueueAnswer(other);
    dialogs.QueueAnswer(other);
    bar().CompareFiles();
    EXPECT_EQ(bar().DiffWindow()->Summary(),
              QStringLiteral("A：other.sp    B：other.sp    两者相同"));
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(messages.Messages().isEmpty());

    bar().DiffWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString broken = dir.filePath(QStringLiteral("broken.sp"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    dialogs.QueueAnswer(broken);
    bar().CompareWithFile();
    EXPECT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(bar().DiffWindow(), nullptr);
    dialogs.QueueAnswer({}); // cancelled
    bar().CompareFiles();
    EXPECT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(dialogs.Requests().size(), 7);
}

// The entries are where users look: the bar's "差异" button and the plot's
// context menu.
TEST_F(AbCompareBarTest, DifferencesMenuIsOnTheBarAndThePlot) {
    const QMenu *plotMenu = w().findChild<QMenu *>(QStringLiteral("mnuCurve"));
    ASSERT_NE(plotMenu, nullptr);
    bool found = false;
    for (const QAction *a : plotMenu->actions()) found = found || a->menu() == bar().DiffMenu();
    EXPECT_TRUE(found);
    QStringList captions;
    for (const QAction *a : bar().DiffMenu()->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{AbCompareBar::kAbCaption, AbCompareBar::kFileCaption,
                                     AbCompareBar::kFilesCaption}));
    for (MBtnFlag *b : {bar().cmdStoreB(), &ab(), bar().cmdDiff()}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_EQ(b->parentWidget(), w().Picture4());
        EXPECT_TRUE(b->isVisible());
        EXPECT_GE(b->x(), w().MBtnFlag2()->geometry().right());
        EXPECT_LT(b->geometry().right(), w().MBtnFlag3()->x());
    }
}
