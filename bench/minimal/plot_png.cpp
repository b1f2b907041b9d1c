// The yardstick of `tavimora-cli plot`: the least a Qt program does to draw a
// curve and write it as a PNG of the same size (offscreen, no fonts, no
// skins). The cli benchmark runs both as whole processes side by side.
//   tav_minimal_plot_png OUT.png [WIDTH HEIGHT]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    const int width = argc > 3 ? std::atoi(argv[2]) : 1006;
    const int height = argc > 3 ? std::atoi(argv[3]) : 178;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPolygonF line;
    for (int x = 0; x < width; ++x)
        line << QPointF(x, height / 2.0 * (1.0 - 0.6 * std::sin(x / 60.0)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::yellow, 2));
    p.drawPolyline(line);
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
