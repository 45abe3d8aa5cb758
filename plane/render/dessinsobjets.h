#pragma once
// The builders of the screen records of geometric objects: each object's shape turned into
// window pixels and clipped to what can be seen. A builder fills the record's style, box frame,
// type and data, and tells whether the object is visible.
#include <cstdint>

#include "plane/model/figure.h"
#include "plane/render/blocdessin.h"

namespace vr {

constexpr double rayonMaxEcran = 10000;  // pixels: larger circles and arcs are not drawn

// The drawing type of an object from its category and construction code; 0 when none.
std::uint8_t typeDessinObjet(const TdescripteurObjet& d);
// Readies a record for the object's rebuild: its style, box frame and type taken from the
// object. Its data stay for the builder, which sets them whole or gives false.
void prepareDessinObjet(const TfigureVarenda& figure, int objet, std::uint8_t type, TdessinObjet& dessin);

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
