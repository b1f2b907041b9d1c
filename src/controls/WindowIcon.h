#pragma once

class QWidget;
class SkinSet;

// Gives a window the program's icon (skin image 394). Windows without an
// icon image in the set keep theirs.
void SetWindowIcon(QWidget &window, const SkinSet &skins);
