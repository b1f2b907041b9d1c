// skingen: draws the console's skin set.
//
//   skingen --out DIR                 writes DIR/<id>.png, DIR/<id>@2x.png and
//                                     DIR/skins.qrc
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
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

int Fail(const QString &message) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(message));
    return 1;
}

// Each image at every density the console picks from: "<id>.png" at 1x and
// "<id>@2x.png" at 2x (twice the pixels each way, same logical size). Other
// ratios are made from the 2x image when the program first needs them.
constexpr int kScales[] = {1, 2};

QString FileName(int id, int scale) {
    return scale == 1 ? QStringLiteral("%1.png").arg(id)
                      : QStringLiteral("%1@%2x.png").arg(id).arg(scale);
}

// Draws and writes every image, spread over the processor's cores: the 2x
// set has four times the pixels, and the build waits for this step.
bool WriteImages(const Catalog &cat, const QDir &dir, QString &error) {
    struct Job {
        const SkinEntry *entry;
        int scale;
    };
    std::vector<Job> jobs;
    for (const SkinEntry &e : cat.Entries())
        for (const int scale : kScales) jobs.push_back({&e, scale});
    std::atomic<size_t> next{0};
    std::mutex failedLock;
    QStringList failed;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const Job &job = jobs[i];
            QSaveFile file(dir.filePath(FileName(job.entry->id, job.scale)));
            if (!file.open(QIODevice::WriteOnly) ||
                !Catalog::Render(*job.entry, job.scale).save(&file, "PNG") || !file.commit()) {
                const std::lock_guard guard(failedLock);
                failed << file.fileName();
            }
        }
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(work);
    work();
    for (std::thread &t : threads) t.join();
    if (failed.isEmpty()) return true;
    failed.sort();
    error = QStringLiteral("cannot write %1").arg(failed.join(QStringLiteral(", ")));
    return false;
}

bool WriteSet(const Catalog &cat, const QString &dirPath, QString &error) {
    QDir dir(dirPath);
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("cannot create %1").arg(dirPath);
        return false;
    }
    if (!WriteImages(cat, dir, error)) return false;
    QString qrc;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/skins\">\n";
    for (const SkinEntry &e : cat.Entries())
        for (const int scale : kScales) out << "    <file>" << FileName(e.id, scale) << "</file>\n";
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
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
        std::printf("usage: skingen --out DIR | --contact-sheet FILE.png\n"
                    "Draws every skin image of the console: --out writes them as <id>.png into\n"
                    "DIR (a build step), --contact-sheet draws them all on one sheet.\n");
        return 0;
    }
    if (args.size() == 2 && args[1] == "--version") {
        std::printf("skingen %s\n", TAVIMORA_VERSION);
        return 0;
    }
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
