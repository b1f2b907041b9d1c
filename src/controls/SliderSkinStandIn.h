#pragma once

// Temporary drawing entry points for the slider until the shared skin
// helpers are merged; they draw the texts and no images. Replaced by the
// skin module's header, with the same calls.

#include <QPointF>
#include <QRgb>
#include <QString>

class QPainter;

void LoadSkins();
void DrawSkin(QPainter &p, int id, QPointF at, double angle = 0, int w = 0, int h = 0);
void DrawSkinBelow(QPainter &p, int id, int row);
void DrawSkinLeftOf(QPainter &p, int id, int column);
void DrawTextAt(QPainter &p, const QString &text, QRgb argb, QPoint at, int width);
