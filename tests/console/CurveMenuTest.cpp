// The plot's context menu: filter text in and out through the window's edit
// path (one undo step, sent like any edit), curve and image exports, and the
// failures the user is told about. Frames are counted at the speaker.

#include "ConsoleWindowFixture.h"

#include "console/AbCompareBar.h"
#include "console/ConsoleEditor.h"
#include "console/CurveMenu.h"
#include "curves/FilterExport.h"
#include "curves/FilterImport.h"
#include "curves/ResponseTable.h"
#include "edit/TransmitPump.h"
#include "edit/UndoRedo.h"
#include "plot/CurvePlot.h"
#include "plot/PlotTitle.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>

#include <set>

namespace {

class CurveMenuTest : public ConsoleWindowFixture {
protected:
    frmEQ &w() { return *window; }
    CurveMenu &menu() { return w().CurveCommands(); }


    QString WriteText(const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray ReadFile(const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Import(const QString &path) {
        dialogs.QueueAnswer(path);
        menu().ImportFilters();
    }
    // The edit slot's band fields of the page on show, for comparisons.
    std::vector<ParamItem> PageBands() {
        std::vector<ParamItem> items;
        for (int p = 0; p < w().Curves().PointCount(); ++p) {
            const int addr = w().Curves().Point(p).Addr;
            items.push_back(model.Item(model.BassMode, addr));
            if (w().Curves().Point(p).IsPair) items.push_back(model.Item(model.BassMode, addr + 1));
        }
        return items;
    }
    static bool SameState(const std::vector<ParamItem> &a, const std::vector<ParamItem> &b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            for (ParamField f : {ParamField::Value, ParamField::QType, ParamField::Freq,
                                 ParamField::Gain, ParamField::Q, ParamField::SQ,
                                 ParamField::EQdisabled})
                if (ParamModel::GetField(a[i], f) != ParamModel::GetField(b[i], f)) return false;
        return true;
    }

    const QByteArray kTwoFilters = "Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41\r\n"
                                   "Filter 2: ON HS Fc 8000 Hz Gain 2.5 dB S 0.7\r\n";
};

} // namespace

// Online: the import is one undo step, every changed address reaches the
// speaker, and the summary names what was set.
TEST_F(CurveMenuTest, ImportOnlineIsOneUndoStepAndEveryChangedAddressIsSent) {
    Online();
    w().SelectPage(0);
    const std::vector<ParamItem> before = PageBands();
    const FilterImport::TextImport expected = FilterImport::FromText(model, 0, 0, kTwoFilters);
    ASSERT_TRUE(expected.ok());
    ASSERT_FALSE(expected.Result.Writes.empty());
    const int steps = w().Editor().History().History().UndoIndex();

    Import(WriteText(QStringLiteral("room.txt"), kTwoFilters));

    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].kind, RecordingDialogService::Kind::OpenFile);
    for (const ParamWrite &pw : expected.Result.Writes)
        EXPECT_EQ(ParamModel::GetField(model.Item(model.BassMode, pw.Addr), pw.Field), pw.Value)
            << pw.Addr;
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Information)
        << messages.Messages()[0].text.toStdString();
    EXPECT_EQ(messages.Messages()[0].text, expected.Result.Summary().trimmed());
    EXPECT_EQ(w().Editor().History().History().UndoIndex(), steps + 1);

    Tick(5);
    std::set<int> changed;
    for (const ParamWrite &pw : expected.Result.Writes) changed.insert(pw.Addr);
    const std::vector<int> sent = Sent();
    EXPECT_EQ(std::set<int>(sent.begin(), sent.end()), changed);
    EXPECT_EQ(sent.size(), changed.size()) << "each address once";

    w().Editor().Undo();
    EXPECT_TRUE(SameState(PageBands(), before));
}

// Offline the import changes store and curves, and nothing is sent later.
TEST_F(CurveMenuTest, ImportOfflineIsNeverSent) {
    w().SelectPage(0);
    Import(WriteText(QStringLiteral("room.txt"), kTwoFilters));
    EXPECT_NE(model.Item(0, w().Curves().Point(0).Addr).Gain,
              model.Item(2, w().Curves().Point(0).Addr).Gain);
    Tick(3);
    Online();
    Tick(10);
    EXPECT_TRUE(Sent().empty());
}

// What the user is told, and that a refused or cancelled import changes nothing.
TEST_F(CurveMenuTest, RefusedPartialAndCancelledImports) {
    w().SelectPage(0);
    QByteArray many;
    for (int i = 1; i <= 20; ++i)
        many += QStringLiteral("Filter %1: ON PK Fc %2 Hz Gain -1.0 dB Q 1.0\n")
                    .arg(i)
                    .arg(50 * i)
                    .toUtf8();
    const struct {
        const char *name;
        QByteArray text; // null: no such file; empty name: the dialog is cancelled
        bool changes;
        MessageIcon icon;
        const char *says;
    } cases[] = {
        {"comma.txt", "Filter 1: ON PK Fc 100 Hz Gain -3,0 dB Q 1.41\n", false, MessageIcon::Warning,
         "第 1 行"},
        {"missing.txt", QByteArray(), false, MessageIcon::Warning, "无法打开"},
        {"many.txt", many, true, MessageIcon::Warning, "未导入"},
        {"", QByteArray(), false, MessageIcon::Information, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const std::vector<ParamItem> before = PageBands();
        const int steps = w().Editor().History().History().UndoIndex();
        QString path;
        if (*c.name) {
            path = dir.filePath(QString::fromLatin1(c.name));
            if (!c.text.isNull()) WriteText(QString::fromLatin1(c.name), c.text);
        }
        Import(path);
        EXPECT_EQ(!SameState(PageBands(), before), c.changes);
        EXPECT_EQ(w().Editor().History().History().UndoIndex() > steps, c.changes);
        if (!c.says) {
            EXPECT_TRUE(messages.Messages().empty());
            continue;
        }
        ASSERT_EQ(messages.Messages().size(), 1);
        EXPECT_EQ(messages.Messages()[0].icon, c.icon);
        EXPECT_TRUE(messages.Messages()[0].text.contains(QString::fromUtf8(c.says)))
            << messages.Messages()[0].text.toStdString();
    }
}

// Export, change the page, import the export: the page is as it was; the
// clipboard carries the same text. (The factory defaults hold gains above
// what the controls and the import set, +12 dB, so the page starts from an
// import.)
TEST_F(CurveMenuTest, ExportThenImportRestoresThePage) {
    const QString other = WriteText(QStringLiteral("other.txt"),
                                    "Filter 1: ON LS Fc 60 Hz Gain 4.0 dB Q 0.9\n"
                                    "Filter 2: OFF PK Fc 2000 Hz Gain -6.0 dB Q 3.0\n");
    for (int page : {0, 5}) {
        SCOPED_TRACE(page);
        w().SelectPage(page);
        Import(WriteText(QStringLiteral("start.txt"), kTwoFilters));
        const QString before = FilterExport::PageText(model, page, 0);
        const QString path = dir.filePath(QStringLiteral("page%1.txt").arg(page));
        dialogs.QueueAnswer(path);
        menu().ExportFilters();
        EXPECT_EQ(ReadFile(path), before.toUtf8());
        menu().CopyFilters();
        EXPECT_EQ(QApplication::clipboard()->text(), before);

        Import(other);
        ASSERT_NE(FilterExport::PageText(model, page, 0), before);
        Import(path);
        EXPECT_EQ(FilterExport::PageText(model, page, 0).toStdString(), before.toStdString());
    }
}

// The curve CSV is the command line's log48 table; the image is the plot
// with its title strip; a file that cannot be written is a message and no file.
TEST_F(CurveMenuTest, CurveAndImageExports) {
    w().SelectPage(0);
    const QString csv = dir.filePath(QStringLiteral("curve.csv"));
    dialogs.QueueAnswer(csv);
    menu().ExportCurve();
    EXPECT_EQ(ReadFile(csv),
              ResponseTable::Compute(model, 0, 0, ResponseTable::LogGrid48()).Csv().toUtf8());

    const QString png = dir.filePath(QStringLiteral("plot.png"));
    dialogs.QueueAnswer(png);
    menu().SavePlotImage();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), w().Picture1()->width());
    EXPECT_EQ(image.height(), w().Picture1()->height() + PlotTitle::kStripHeight);
    EXPECT_EQ(menu().SourceName(), QStringLiteral("离线"));
    EXPECT_TRUE(messages.Messages().empty());

    const QString unwritable = dir.filePath(QStringLiteral("no-such-folder/curve.csv"));
    dialogs.QueueAnswer(unwritable);
    menu().ExportCurve();
    ASSERT_EQ(messages.Messages().size(), 1);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(QFile::exists(unwritable));
}

// A right click away from the points opens the menu; on a point it is the
// point's right-drag and no menu.
TEST_F(CurveMenuTest, ContextMenuOnlyAwayFromPoints) {
    w().SelectPage(0);
    CurvePlot *plot = w().Picture1();
    QMenu *m = plot->ContextMenu();
    ASSERT_NE(m, nullptr);
    QStringList captions;
    for (QAction *a : m->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{CurveMenu::kImportCaption, CurveMenu::kExportCaption,
                                     CurveMenu::kCopyCaption, CurveMenu::kCurveCaption,
                                     CurveMenu::kImageCaption, AbCompareBar::kMenuCaption}));

    const QPoint away(2, 2);
    ASSERT_LT(plot->Editor().PickAt(away), 0);
    QContextMenuEvent there(QContextMenuEvent::Mouse, away, plot->mapToGlobal(away));
    QApplication::sendEvent(plot, &there);
    EXPECT_TRUE(m->isVisible());
    m->hide();

    // A point's marker: scan the plot for the first spot that picks one.
    QPoint marker(-1, -1);
    for (int y = 0; y < plot->height() && marker.x() < 0; y += 2)
        for (int x = 0; x < plot->width(); x += 2)
            if (plot->Editor().PickAt(QPointF(x, y)) >= 0) {
                marker = QPoint(x, y);
                break;
            }
    ASSERT_GE(marker.x(), 0);
    QContextMenuEvent onMarker(QContextMenuEvent::Mouse, marker, plot->mapToGlobal(marker));
    QApplication::sendEvent(plot, &onMarker);
    EXPECT_FALSE(m->isVisible());
}
