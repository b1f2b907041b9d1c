#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The controls' text style names the classic Chinese UI family "宋体" at
// 12 pixels. That family is not installed here. Its stand-ins are one sans
// face for Latin letters and figures (DejaVu Sans) and a sans CJK face for
// Chinese (Droid Sans Fallback, package fonts-droid-fallback), with the Ming
// face (AR PL UMing CN) last: the same faces the skin images are drawn with,
// so buttons, readouts, the plot's labels and lists read as one family.
//
// Header-only on purpose: the skin generator, which runs before the
// controls library is built, sets up the same fonts.

inline const QString &SkinFontFamily() {
    static const QString family = QStringLiteral("宋体");
    return family;
}

inline QStringList SkinFontStandIns() {
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Droid Sans Fallback"),
            QStringLiteral("AR PL UMing CN")};
}

// Installs the stand-ins for the skin font family. Every program and test
// binary that draws skinned text calls it once after creating its
// application object; calling it again is harmless.
inline void InstallSkinFonts() {
    if (QFont::substitutes(SkinFontFamily()) != SkinFontStandIns()) {
        QFont::removeSubstitutions(SkinFontFamily());
        QFont::insertSubstitutions(SkinFontFamily(), SkinFontStandIns());
    }
}

// "宋体" at the given pixel size (12 unless told), regular or bold.
inline QFont SkinFont(int pixels = 12, bool bold = false) {
    QFont font(SkinFontFamily());
    font.setPixelSize(pixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
