#pragma once

#include <QPointF>
#include <QRgb>
#include <QString>
#include <QStringView>

class QPainter;
class QRectF;
class SkinSet;

// The drawing routines shared by the skinned controls and the curve plot.
// Each draws through the painter's current state (clip, transform), except
// where a rule below resets the transform. Unknown or empty ids draw nothing.
// Positions and sizes are logical pixels; the image drawn is the one the set
// has for the painter's device pixel ratio, so a 2x device gets the 2x skin.

// Draws skin `id` with its top-left corner at (x, y): at its natural size
// when h is 0, otherwise scaled to w x h.
// angle 360 first resets the painter's transform and then counts as 0.
// Any other non-zero angle resets the transform, and the image turns by
// `angle` degrees about its own centre, which lands at (width/2, height/2)
// of the surface (natural size) whatever x and y are; the transform is reset
// again afterwards. This is how the rotary knob is drawn.
void DrawSkin(const SkinSet &skins, QPainter &painter, int id, double x, double y, double angle = 0,
              double w = 0, double h = 0);
// The same with the id given as decimal text ("303"); the number is rounded.
// Text that is not a number draws nothing.
void DrawSkin(const SkinSet &skins, QPainter &painter, QStringView idText, double x, double y,
              double angle = 0, double w = 0, double h = 0);

// Draws, in place, the rows from `row` to the bottom of the image: the lit
// part of a vertical fader below its thumb.
void DrawSkinBelow(const SkinSet &skins, QPainter &painter, int id, int row);

// Draws, in place, the columns 0 ... column - 1 of the image: the lit part
// of a horizontal slider left of its thumb.
void DrawSkinLeftOf(const SkinSet &skins, QPainter &painter, int id, int column);

// Where DrawTextAt puts a text: with width != 0 the text moves right by 3
// pixels per character it is shorter than `width`, which roughly
// right-aligns short values in a field of that many characters.
QPointF TextOrigin(const QString &text, QPointF position, int width);

// Draws `text` in the skin font (SkinFont(), left-aligned, never wrapped),
// its layout box starting at TextOrigin(text, position, width).
void DrawTextAt(QPainter &painter, const QString &text, QRgb argb, QPointF position, int width);
// Draws `text` centred in `box`, in the skin font at 12 pixels or smaller
// (down to 8) so that it fits the box's width: the readouts of the sliders.
void DrawTextFitted(QPainter &painter, const QString &text, QRgb argb, const QRectF &box);
// Position as the text "x,y" (two decimal numbers). A malformed position
// draws nothing.
void DrawTextAt(QPainter &painter, const QString &text, QRgb argb, QStringView position, int width);
