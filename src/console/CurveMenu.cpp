/*
 * Builds the plot's context menu and carries out its five commands, each working on the window's
 * current page and its effects EQ group. Import turns a filter text file into edits that the
 * editor applies. The exports turn the model into filter text, a CSV response table or a PNG of a
 * fresh plot drawing, and write it through WriteFile. lastFolder_ starts at the services' library
 * folder and follows each chosen path, so the open and save dialogs share one starting folder.
 */
#include "console/CurveMenu.h"

#include "console/ConsoleEditor.h"
#include "console/ConsoleServices.h"
#include "console/MainMenus.h"
#include "console/frmEQ.h"
#include "controls/SkinSet.h"
#include "curves/FilterExport.h"
#include "curves/FilterImport.h"
#include "curves/ResponseTable.h"
#include "link/DeviceLink.h"
#include "model/DialogService.h"
#include "model/FilterText.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"
#include "plot/CurvePlot.h"
#include "plot/PlotRenderer.h"
#include "plot/PlotTitle.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMenu>
#include <QSaveFile>

namespace {

const QString kFilterFiles = QStringLiteral("滤波器文本 (*.txt);;所有文件 (*)");
const QString kCsvFiles = QStringLiteral("CSV 文件 (*.csv)");
const QString kPngFiles = QStringLiteral("PNG 图像 (*.png)");

} // namespace

CurveMenu::CurveMenu(frmEQ &window, ConsoleServices &services)
    : QObject(&window), w_(window), s_(services), menu_(new QMenu(&window)),
      lastFolder_(services.libraryFolder) {
    menu_->setObjectName(QStringLiteral("mnuCurve"));
    menu_->setStyleSheet(MainMenus::StyleSheet());
    // Each action gets an object name beside its caption so handlers and tests can find it; the
    // bool that triggered carries is simply not taken by the no-argument member functions.
    const auto add = [this](const QString &caption, const char *name, void (CurveMenu::*run)()) {
        QAction *a = menu_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, run);
    };
    add(kImportCaption, "cmdImportFilters", &CurveMenu::ImportFilters);
    add(kExportCaption, "cmdExportFilters", &CurveMenu::ExportFilters);
    add(kCopyCaption, "cmdCopyFilters", &CurveMenu::CopyFilters);
    menu_->addSeparator();
    add(kCurveCaption, "cmdExportCurve", &CurveMenu::ExportCurve);
    add(kImageCaption, "cmdSavePlotImage", &CurveMenu::SavePlotImage);
}

CurveMenu::~CurveMenu() = default;

QString CurveMenu::SourceName() const {
    if (!s_.device.Link().Online()) return QStringLiteral("离线");
    // CurrentMode counts from zero, so mode index 2 is named "模式 3".
    return QStringLiteral("模式 %1").arg(s_.device.Transfer().CurrentMode + 1);
}

void CurveMenu::ImportFilters() {
    const QString path =
        s_.dialogs.OpenFile(QStringLiteral("导入滤波器文本"), kFilterFiles, lastFolder_);
    if (path.isEmpty()) return;
    // The folder is remembered before the file is opened, so it sticks even when opening or
    // reading fails.
    lastFolder_ = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        s_.messages.Warning(QStringLiteral("无法打开 %1: %2").arg(path, file.errorString()));
        return;
    }
    // One byte past the limit is enough for the reader to refuse the file.
    const QByteArray bytes = file.read(FilterText::kMaxBytes + 1);
    // A read error is checked apart from the open; a file shorter than the limit just yields fewer
    // bytes.
    if (file.error() != QFileDevice::NoError) {
        s_.messages.Warning(QStringLiteral("无法读取 %1: %2").arg(path, file.errorString()));
        return;
    }
    const FilterImport::TextImport in =
        FilterImport::FromText(s_.model, w_.CurrentPage(), w_.EffectEqGroup(), bytes);
    // A refused text is reported with the file's name only, and no writes are applied.
    if (!in.ok()) {
        s_.messages.Warning(QStringLiteral("未导入 %1: %2").arg(QFileInfo(path).fileName(), in.Error));
        return;
    }
    w_.Editor().ApplyWrites(in.Result.Writes);
    const QString summary = in.Result.Summary().trimmed();
    // All writes reach the editor in one call; a partial import is reported as a warning, a full
    // one as information.
    if (in.Result.Partial())
        s_.messages.Warning(summary);
    else
        s_.messages.Information(summary);
}

QString CurveMenu::ChooseSaveFile(const QString &title, const QString &filter) {
    const QString path = s_.dialogs.SaveFile(title, filter, lastFolder_);
    // Only a chosen path moves lastFolder_; an empty result leaves it as it was.
    if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

bool CurveMenu::WriteFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // QSaveFile writes into a temporary file and replaces the target only on commit. If open fails
    // or the write comes up short, commit is never reached and the temporary file is discarded,
    // and each of the three failures ends in one critical message.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    s_.messages.Critical(QStringLiteral("无法写入 %1: %2").arg(path, file.errorString()));
    return false;
}

void CurveMenu::ExportFilters() {
    const QString path = ChooseSaveFile(QStringLiteral("导出滤波器文本"), kFilterFiles);
    if (path.isEmpty()) return;
    // The result is ignored because WriteFile has already reported any failure.
    WriteFile(path, FilterExport::PageText(s_.model, w_.CurrentPage(), w_.EffectEqGroup()).toUtf8());
}

void CurveMenu::CopyFilters() {
    QGuiApplication::clipboard()->setText(
        FilterExport::PageText(s_.model, w_.CurrentPage(), w_.EffectEqGroup()));
}

void CurveMenu::ExportCurve() {
    const QString path = ChooseSaveFile(QStringLiteral("导出曲线"), kCsvFiles);
    if (path.isEmpty()) return;
    const ResponseTable table = ResponseTable::Compute(s_.model, w_.CurrentPage(),
                                                       w_.EffectEqGroup(), ResponseTable::LogGrid48());
    WriteFile(path, table.Csv().toUtf8());
}

void CurveMenu::SavePlotImage() {
    const QString path = ChooseSaveFile(QStringLiteral("保存曲线图片"), kPngFiles);
    if (path.isEmpty()) return;
    // A fresh drawing of the curves at rest: no selection, pulse or fade.
    const CurvePlot &plot = *w_.Picture1();
    PlotRenderer renderer(s_.model, w_.Curves(), s_.skins);
    QImage image;
    // Resize can refuse the plot's size; then image stays null and the message below names the
    // width and height tried.
    if (renderer.Resize(plot.width(), plot.height())) {
        renderer.DrawOtherCurves();
        renderer.DrawPlot(PlotLook::AtRest());
        image = PlotTitle::WithTitle(renderer.FinalLayer(),
                                     PlotTitle::Text(SourceName(), w_.CurrentPage(),
                                                     w_.EffectEqGroup(), s_.model.BassMode));
    }
    if (image.isNull()) {
        s_.messages.Critical(QStringLiteral("无法绘制曲线图片: %1 × %2").arg(plot.width()).arg(plot.height()));
        return;
    }
    // The PNG is encoded into memory first, so an encoding failure leaves no file behind and the
    // bytes reach disk only through WriteFile's temporary-file save.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image)) {
        s_.messages.Critical(QStringLiteral("无法写入 %1: PNG 编码失败").arg(path));
        return;
    }
    WriteFile(path, png);
}
