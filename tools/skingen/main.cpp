// skingen: draws the console's skin set.
//
//   skingen --out DIR                 writes DIR/<id>.png and DIR/skins.qrc
//   skingen --contact-sheet FILE.png  every image with its id on one sheet
//
// Runs at build time on the offscreen platform; the build embeds the
// written images in the controls library.

#include "Catalog.h"
#include "Paint.h"

#include "controls/SkinFont.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

int Fail(const QString &message) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    return 1;
}

bool WriteSet(const Catalog &cat, const QString &dirPath, QString &error) {
    QDir dir(dirPath);
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("cannot create %1").arg(dirPath);
        return false;
    }
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/skins\">\n";
    for (const SkinEntry &e : cat.Entries()) {
        const QString name = QStringLiteral("%1.png").arg(e.id);
        QSaveFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || !Catalog::Render(e).save(&file, "PNG") ||
            !file.commit()) {
            error = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
        out << "    <file>" << name << "</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    QSaveFile file(dir.filePath(QStringLiteral("skins.qrc")));
    if (!file.open(QIODevice::WriteOnly) || file.write(qrc.toUtf8()) < 0 || !file.commit()) {
        error = QStringLiteral("cannot write skins.qrc in %1").arg(dirPath);
        return false;
    }
    return true;
}

// A sheet of every image with its id and size, large images scaled down.
QImage ContactSheet(const Catalog &cat) {
    constexpr int kSheetWidth = 1800, kMaxCell = 300, kPad = 10, kLabel = 16;
    struct Cell {
        QImage image;
        QString label;
        QRect rect;
    };
    std::vector<Cell> cells;
    int x = kPad, y = kPad, rowHeight = 0;
    for (const SkinEntry &e : cat.Entries()) {
        QImage image = Catalog::Render(e);
        QString label =
            QStringLiteral("%1  %2x%3").arg(e.id).arg(e.size.width()).arg(e.size.height());
        if (image.width() > kMaxCell || image.height() > kMaxCell) {
            image = image.scaled(kMaxCell, kMaxCell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            label += QStringLiteral(" (scaled)");
        }
        const int w = std::max(image.width(), 86) + kPad;
        const int h = image.height() + kLabel + kPad;
        if (x + w > kSheetWidth) {
            x = kPad;
            y += rowHeight;
            rowHeight = 0;
        }
        cells.push_back({image, label, QRect(x, y, w, h)});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(kSheetWidth, y + rowHeight + kPad, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(58, 62, 70));
    QPainter p(&sheet);
    p.setFont(paint::Font(10));
    for (const Cell &c : cells) {
        // A checker under each image shows its transparent parts.
        const QRect area(c.rect.topLeft(), c.image.size());
        for (int cy = 0; cy < area.height(); cy += 6)
            for (int cx = 0; cx < area.width(); cx += 6)
                p.fillRect(QRect(area.left() + cx, area.top() + cy, 6, 6).intersected(area),
                           ((cx + cy) / 6) % 2 ? QColor(40, 43, 48) : QColor(48, 52, 58));
        p.drawImage(area.topLeft(), c.image);
        p.setPen(QColor(230, 230, 230));
        p.drawText(QPoint(c.rect.left(), area.bottom() + kLabel - 2), c.label);
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallSkinFonts();
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != "--out" && args[1] != "--contact-sheet"))
        return Fail(QStringLiteral("usage: skingen --out DIR | --contact-sheet FILE.png"));
    const Catalog cat = BuildCatalog();
    const QString problems = cat.CheckComplete();
    if (!problems.isEmpty()) return Fail(QStringLiteral("incomplete skin set: ") + problems);
    if (args[1] == "--out") {
        QString error;
        return WriteSet(cat, args[2], error) ? 0 : Fail(error);
    }
    return ContactSheet(cat).save(args[2], "PNG")
               ? 0
               : Fail(QStringLiteral("cannot write %1").arg(args[2]));
}
