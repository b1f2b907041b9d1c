#pragma once

class QPainter;
class SkinSet;

// Every slider layout (types, value-type variants, strip styles) in every
// look, each drawn by a real MScrollBar. Returns the y below the table.
int SliderSheet(QPainter &p, const SkinSet &skins, int top);
