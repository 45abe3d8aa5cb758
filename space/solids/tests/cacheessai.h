#pragma once
// A figure whose view is set by its angles, zoom and window size, whose solids are made opaque
// or hatched, and whose hiding solids are prepared for the view: everything pre-drawn again, as
// a change of view or of zoom does, then prepareSolidesCachants. World points go to integer
// units with the figure's scale.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dessinsessai.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/solids/cache.h"

namespace kr::essai {

class Caches : public Dessins {
protected:
    // Angles vertical, horizontal, frontal (radians); zoom; client size in pixels. Angles 0
    // look along -x: the viewer is on the side of +x, y goes right and z up.
    void vue(double vertical, double horizontal, double frontal, double zoom = 0.1, int largeur = 491,
             int hauteur = 263) {
        f.angleVertical = vertical;
        f.angleHorizontal = horizontal;
        f.angleFrontal = frontal;
        f.zoom = zoom;
        f.largeurFenetre = largeur;
        f.hauteurFenetre = hauteur;
        calculeRepereEcran(f);
    }
    void vueDeFace(double zoom = 0.1) { vue(0, 0, 0, zoom); }

    // Pre-draws every object again for the current view and scale, then collects and prepares
    // the hiding solids.
    void prepare() {
        preDessineTout(f);
        prepareSolidesCachants(f);
    }

    void opaque(int n) { appliqueStyle(objetNumero(f, n).style, commandeStyleOpaque); }
    void hachure(int n, int commande = commandeStyleHorizontal) { appliqueStyle(objetNumero(f, n).style, commande); }
    void sansRemplissage(int n) { appliqueStyle(objetNumero(f, n).style, commandeStyleSansRemplissage); }

    TpointEntier entier(P3 p) const {
        return {coordonneeEntiere(f, p[0]), coordonneeEntiere(f, p[1]), coordonneeEntiere(f, p[2])};
    }

    // The cube [o, o + c] on each axis, its vertices named afresh.
    std::uint8_t cubeEn(P3 o, double c) {
        std::vector<std::uint8_t> sommets;
        for (int i = 0; i < 8; ++i)
            sommets.push_back(point(nomSommet(), o[0] + c * (i & 1), o[1] + c * ((i >> 1) & 1), o[2] + c * ((i >> 2) & 1)));
        return objet(codePolyedreSommets, nomSommet(), sommets);
    }
    // The convex polygon of the given vertices.
    std::uint8_t polygone(const std::vector<P3>& sommets) {
        std::vector<std::uint8_t> points;
        for (const P3& s : sommets) points.push_back(point(nomSommet(), s[0], s[1], s[2]));
        return objet(codePolygoneSommets, nomSommet(), points);
    }

    // The segment a b (world) split by every hiding solid.
    TsegmentDecoupe decoupe(P3 a, P3 b) {
        TsegmentDecoupe m{};
        separeMorceauxCaches(f, entier(a), entier(b), m);
        return m;
    }
    bool cache(P3 p) { return pointCache(f, entier(p)); }

private:
    std::string nomSommet() { return "c" + std::to_string(++sommets_); }
    int sommets_ = 0;
};

// The cut points of a split, for comparing with a list.
inline std::vector<std::array<std::int32_t, 2>> pointsDecoupe(const TsegmentDecoupe& m) {
    std::vector<std::array<std::int32_t, 2>> p;
    if (m.nombreMorceaux == 0) return p;
    for (int i = 0; i <= m.nombreMorceaux; ++i) p.push_back({m.x[static_cast<std::size_t>(i)], m.y[static_cast<std::size_t>(i)]});
    return p;
}

}  // namespace kr::essai
