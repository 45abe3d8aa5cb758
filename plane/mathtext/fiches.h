#pragma once
// What the math-text windows share of their Qt forms: the designed fonts and colours.
#include <QColor>
#include <QFont>
#include <string_view>

#include "platform/dc.h"

namespace vr {

// A designed font (face, character height in pixels), in the face drawn for it here.
inline QFont policeFiche(std::string_view face, int hauteurPixels) {
    QFont f(QString::fromStdString(plat::mappedFamily(face)));
    f.setPixelSize(hauteurPixels);
    return f;
}

inline QColor couleurQt(plat::Colorref c) { return QColor(plat::redOf(c), plat::greenOf(c), plat::blueOf(c)); }

constexpr plat::Colorref blanc = plat::rgb(255, 255, 255);
constexpr plat::Colorref bleu = plat::rgb(0, 0, 255);
constexpr plat::Colorref bleuMarine = plat::rgb(0, 0, 128);

}  // namespace vr
