#pragma once
// The builders of the screen records of geometric objects: each object's shape turned into
// window pixels and clipped to what can be seen. A builder fills the record's style, box frame,
// type and data, and tells whether the object is visible.
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"

namespace vr {

constexpr double rayonMaxEcran = 10000;  // pixels: larger circles and arcs are not drawn

// A coordinate rounded to its pixel as base::arrondiEntier rounds it (bounded to 2e9, NaN to
// 0, halves to even in the current rounding mode), without a call: a drag converts every
// moved point, end and box at each step.
inline std::int32_t pixelArrondi(double v) {
    if (v > 2000000000) return 2000000000;
    if (v < -2000000000) return -2000000000;
    if (std::isnan(v)) return 0;
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<std::int32_t>(std::nearbyint(v));
#endif
}
// The pixel of a figure coordinate: the same as xEcranPoint and yEcranPoint.
inline std::int32_t xPixel(const TfigureVarenda& f, double x) { return pixelArrondi(x * f.pixelsParUnite + f.origineEcranX); }
inline std::int32_t yPixel(const TfigureVarenda& f, double y) { return pixelArrondi(f.origineEcranY - y * f.pixelsParUnite); }

// The drawing type of an object from its category and construction code; 0 when none.
std::uint8_t typeDessinObjet(const TdescripteurObjet& d);
// Readies a record for the object's rebuild: its style, box frame and type taken from the
// object. Its data stay for the builder, which sets them whole or gives false.
inline void prepareDessinObjet(const TfigureVarenda& figure, int objet, std::uint8_t type, TdessinObjet& dessin) {
    const TdescripteurObjet& d = objetNumero(figure, objet);
    dessin.style = d.styleObjet;
    dessin.cadre = d.cadreLimitant;
    dessin.typeDessin = type;
}

bool calculeDessinPoint(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinSegment(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinDroite(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinDemiDroite(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinCercle(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinArc(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinRectangle(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinPolygone(TfigureVarenda& figure, int objet, TdessinObjet& dessin);
bool calculeDessinCourbe(TfigureVarenda& figure, int objet, TdessinObjet& dessin);

// Clips a segment in figure units to the view; false when nothing of it is visible.
bool decoupeSegmentFenetre(const TfigureVarenda& figure, double& x1, double& y1, double& x2, double& y2);

}  // namespace vr
