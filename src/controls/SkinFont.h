#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The controls' text style names the classic Chinese UI family "宋体" at
// 12 pixels. That family is not installed here; AR PL UMing CN (package
// fonts-arphic-uming) has the same Ming letterforms and stands in for it.
//
// Header-only on purpose: the skin generator, which runs before the
// controls library is built, sets up the same fonts.

inline const QString &SkinFontFamily() {
    static const QString family = QStringLiteral("宋体");
    return family;
}

// Installs the stand-ins for the skin font family. Every program and test
// binary that draws skinned text calls it once after creating its
// application object; calling it again is harmless.
inline void InstallSkinFonts() {
    const QString stand = QStringLiteral("AR PL UMing CN");
    if (!QFont::substitutes(SkinFontFamily()).contains(stand))
        QFont::insertSubstitution(SkinFontFamily(), stand);
}

// "宋体", 12 pixels, regular.
inline QFont SkinFont() {
    QFont font(SkinFontFamily());
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
