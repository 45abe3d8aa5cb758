#pragma once
// The objects a table of cases builds its constructions on: points, circles, arcs, lines,
// segments, frames, box frames and transformations with their reals, Roxy, and the 0 that
// follows a line given by itself.
#include <cstdint>
#include <string>
#include <vector>

#include "outils.h"
#include "plane/model/catalogue.h"

namespace vr::test::cas {

struct Objet {
    std::uint16_t code;  // 0: no object; 4: Roxy
    std::vector<double> reels;
};
inline Objet P(double x, double y) { return {codePointLibrePlan, {x, y, 0}}; }
inline Objet cercle(double x, double y, double r) { return {150, {x, y, r}}; }
inline Objet arc(double x, double y, double r, double debut, double fin) {
    return {151, {x, y, r, debut, fin, 0, 0, 0, 0}};
}
inline Objet droite(double x, double y, double ux, double uy) { return {codeDroiteDeuxPoints, {x, y, ux, uy}}; }
inline Objet segment(double x1, double y1, double x2, double y2) {
    return {codeSegmentDeuxPoints, {x1, y1, x2, y2}};
}
inline Objet repere(double ox, double oy, double ix, double iy, double jx, double jy) {
    return {codeRepere, {ox, oy, ix, iy, jx, jy, 0, 0, 0, 0, 0, 0}};
}
inline Objet cadre(double xmin, double ymin, double xmax, double ymax) { return {169, {xmin, ymin, xmax, ymax}}; }
inline Objet transformation(double a, double b, double c, double d, double e, double f) {
    return {43, {a, b, c, d, e, f}};
}
inline const Objet rien{0, {}};
inline const Objet roxy{objetRoxy, {}};

// Makes the objects in the figure, named a1, a2 ...; their numbers in order.
inline std::vector<std::uint8_t> construit(TfigureVarenda& f, const std::vector<Objet>& objets) {
    std::vector<std::uint8_t> numeros;
    for (const Objet& o : objets) {
        if (o.code == 0 || o.code == objetRoxy) {
            numeros.push_back(static_cast<std::uint8_t>(o.code));
            continue;
        }
        numeros.push_back(creeObjet(f, o.code, "a" + std::to_string(numeros.size() + 1), {}, o.reels));
    }
    return numeros;
}

}  // namespace vr::test::cas
