#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class SkinSet;

// A skinned panel of the console window: one skin image stretched to its
// size (the page backdrop of a PictureMode panel, the header Picture2, the
// bottom bar Picture4), titled group areas and the captions of the
// controls, drawn into a cached layer whenever content or size changes. The
// controls are children of the panel and see-through, so this painting is
// their background.
class PagePanel : public QWidget {
public:
    PagePanel(const SkinSet &skins, int skinId, QWidget *parent = nullptr);

    // A recessed area with an optional title (empty: none).
    void AddGroup(const QRect &area, const QString &title);
    // A caption drawn in `box` with the given alignment (Qt::Alignment).
    void AddCaption(const QRect &box, const QString &text, int alignment);

    // Redraws the cached layer after groups and captions were added.
    void Rebuild();

    // The cached layer (for tests and the gallery).
    const QPixmap &Layer() const { return layer_; }

    // The caption font: one sans face for Latin and Chinese at every size.
    static QFont CaptionFont(int pixels, bool bold = false);
    // The dark under every skin image; the console window shows it where no
    // panel covers it (beside the pages of a wide window).
    static QColor Backdrop();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Caption {
        QRect box;
        QString text;
        int alignment;
    };
    struct Area {
        QRect area;
        QString title;
    };
    const SkinSet &skins_;
    int skinId_;
    std::vector<Area> groups_;
    std::vector<Caption> captions_;
    QPixmap layer_;
};
