// The console at device pixel ratio 2 (QT_SCALE_FACTOR=2): every page and
// the settings windows keep each control where it is at ratio 1, in logical
// pixels, and are drawn with twice the pixels each way.
//
// A scale factor holds for a whole process, so the comparison runs this
// binary twice, once per ratio, on the survey test below, and compares what
// the two runs wrote.

#include "ConsoleWindowFixture.h"

#include "console/frmEffect.h"
#include "console/frmRec.h"
#include "console/frmSet.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr char kSurveyFile[] = "TAV_DENSITY_SURVEY";

// A widget's place in its window: the chain of class names and sibling
// indexes from the window down, so that both runs name it alike.
QString PathOf(const QWidget *w) {
    QStringList parts;
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        const int index = parent ? int(parent->children().indexOf(const_cast<QWidget *>(w))) : 0;
        parts.prepend(QStringLiteral("%1#%2")
                          .arg(QString::fromLatin1(w->metaObject()->className()))
                          .arg(index));
    }
    return parts.join(QLatin1Char('/'));
}

class HighDensitySurvey : public ConsoleWindowFixture {
protected:
    // Every visible widget of `window` with its rectangle in the window's
    // logical pixels; and whether a grab came out at the device's density.
    void Survey(QTextStream &out, QWidget *window, const QString &name) {
        QApplication::processEvents();
        const QPixmap shot = window->grab();
        const qreal dpr = window->devicePixelRatioF();
        out << name << " window " << window->width() << 'x' << window->height() << " grab "
            << shot.width() << 'x' << shot.height() << " at " << shot.devicePixelRatio() << " of "
            << dpr << '\n';
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window)) continue;
            const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
            out << name << ' ' << PathOf(w) << ' ' << r.x() << ',' << r.y() << ' ' << r.width()
                << 'x' << r.height() << '\n';
        }
        const QByteArray dir = qgetenv("TAV_RENDER_DIR");
        if (!dir.isEmpty())
            shot.save(QStringLiteral("%1/%2@%3x.png").arg(QString::fromUtf8(dir), name).arg(dpr));
    }
};

// Runs only inside the comparison below, which names the file to write.
TEST_F(HighDensitySurvey, WritesEveryPageAndSettingsWindow) {
    const QString path = qEnvironmentVariable(kSurveyFile);
    if (path.isEmpty()) GTEST_SKIP() << "run by PagesKeepTheirGeometryAtDoubleDensity";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&file);
    out << "ratio " << window->devicePixelRatioF() << '\n';
    for (int page = 0; page < page_table::kPages; ++page) {
        window->SelectPage(page);
        Survey(out, window.get(), QStringLiteral("page%1").arg(page));
    }
    Survey(out, window->OpenEffectSettings(), QStringLiteral("effect"));
    Survey(out, window->OpenRecordLevels(), QStringLiteral("record"));
    window->OpenStartupSettings();
    Survey(out, window->StartupWindow(), QStringLiteral("startup"));
}

// The survey's lines from a run of this binary at `scale`.
QStringList SurveyAt(const QString &scale, const QString &file) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(kSurveyFile), file);
    p.setProcessEnvironment(env);
    p.start(QApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=HighDensitySurvey.*")});
    constexpr int kLimitMs = 120000; // only matters when something hangs
    if (!p.waitForFinished(kLimitMs) || p.exitCode() != 0) {
        p.kill();
        ADD_FAILURE() << "survey at " << scale.toStdString() << " failed:\n"
                      << p.readAllStandardOutput().toStdString();
        return {};
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(HighDensity, PagesKeepTheirGeometryAtDoubleDensity) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList one = SurveyAt(QStringLiteral("1"), dir.filePath(QStringLiteral("1.txt")));
    const QStringList two = SurveyAt(QStringLiteral("2"), dir.filePath(QStringLiteral("2.txt")));
    ASSERT_FALSE(one.isEmpty());
    ASSERT_EQ(two.value(0), QStringLiteral("ratio 2")) << "the scale factor did not take";
    ASSERT_EQ(one.size(), two.size());
    int windows = 0;
    for (int i = 1; i < one.size(); ++i) {
        if (one[i].contains(QStringLiteral(" window "))) {
            // Same logical size, grabbed with twice the pixels each way.
            const QStringList a = one[i].split(QLatin1Char(' '));
            const QStringList b = two[i].split(QLatin1Char(' '));
            ASSERT_EQ(a.size(), 9);
            ASSERT_EQ(b.size(), 9);
            EXPECT_EQ(a[2], b[2]) << one[i].toStdString();
            const QStringList grab = b[4].split(QLatin1Char('x'));
            const QStringList size = b[2].split(QLatin1Char('x'));
            EXPECT_EQ(grab.value(0).toInt(), 2 * size.value(0).toInt()) << two[i].toStdString();
            EXPECT_EQ(grab.value(1).toInt(), 2 * size.value(1).toInt()) << two[i].toStdString();
            EXPECT_EQ(b[6], QStringLiteral("2")) << two[i].toStdString();
            ++windows;
            continue;
        }
        EXPECT_EQ(one[i], two[i]);
    }
    EXPECT_EQ(windows, page_table::kPages + 3);
}

} // namespace
