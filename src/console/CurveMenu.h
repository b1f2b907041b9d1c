#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
struct ConsoleServices;
class frmEQ;

// The plot's context menu: the page on show (its EQ group on the effects
// page, the edit slot BassMode) taken in and out as files.
//
//   "导入滤波器文本..."  a measuring program's filter list fitted to the page
//                        (curves/FilterImport.h), applied through the window's
//                        edit path as one undo step and sent like any edit
//                        while online; the summary says what was set and what
//                        was left out. A text that cannot be read changes
//                        nothing and says why.
//   "导出滤波器文本..."  the page as filter text (curves/FilterExport.h)
//   "复制滤波器文本"     the same text onto the clipboard
//   "导出曲线..."        the page's curves as CSV on the 48-per-octave grid
//                        (curves/ResponseTable.h), as `tavimora-cli curve
//                        --grid log48` writes them
//   "保存曲线图片..."    the plot at its size as PNG, with the title strip
//                        (plot/PlotTitle.h) naming mode, page and slot
//
// Files are chosen through the dialog service and written through a
// temporary file, so a failed save leaves no half-written file; every
// failure is a message through the message service. Paths come back from
// the dialog as typed. The window and the services must outlive the menu.
class CurveMenu : public QObject {
    Q_OBJECT
public:
    static inline const QString kImportCaption = QStringLiteral("导入滤波器文本...");
    static inline const QString kExportCaption = QStringLiteral("导出滤波器文本...");
    static inline const QString kCopyCaption = QStringLiteral("复制滤波器文本");
    static inline const QString kCurveCaption = QStringLiteral("导出曲线...");
    static inline const QString kImageCaption = QStringLiteral("保存曲线图片...");

    CurveMenu(frmEQ &window, ConsoleServices &services);
    ~CurveMenu() override;

    QMenu *Menu() const { return menu_; }

    // The commands, also reachable without the menu.
    void ImportFilters();
    void ExportFilters();
    void CopyFilters();
    void ExportCurve();
    void SavePlotImage();

    // "模式 3" while online (the speaker's mode as it shows it), "离线"
    // otherwise: what the saved image's title names as its source.
    QString SourceName() const;

private:
    QString ChooseSaveFile(const QString &title, const QString &filter);
    bool WriteFile(const QString &path, const QByteArray &bytes);

    frmEQ &w_;
    ConsoleServices &s_;
    QMenu *menu_;
    QString lastFolder_;
};
