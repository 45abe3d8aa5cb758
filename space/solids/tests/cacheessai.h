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

namespace kr::essai {

// Whether the split hides the point at parameter t.
inline bool cacheEn(const TdecoupageSegment& s, double t) {
    int k = 0;
    while (k + 1 < s.n && s.t[static_cast<std::size_t>(k + 1)] <= t) ++k;
    return (k % 2 == 0) == (s.premierCache != 0);
}
// t lies within e of a breakpoint inside the segment.
inline bool presDUneCoupure(const TdecoupageSegment& s, double t, double e) {
    for (int k = 1; k < s.n; ++k) {
        const double ecart = s.t[static_cast<std::size_t>(k)] - t;
        if (ecart < e && -ecart < e) return true;
    }
    return false;
}

}  // namespace kr::essai

#include <functional>
#include <random>

namespace kr::essai {

// A solid's point test and split against what the viewer sees from the solid's own shape:
// verite says whether a world point lies in the solid or the ray from it towards the viewer
// meets it. Random points and segments in [-3, 3]^3; a point counts only where verite answers
// the same 0.01 away along each axis, far from the surface and the outline, where the margins of
// the tests do not matter. At most 3 faults are reported; the compared points and segment
// samples are counted.
struct ComparaisonRayon {
    std::function<bool(const TpointEntier&)> point;
    std::function<void(TdecoupageSegment&)> intervalle;
    std::function<bool(const std::array<double, 3>&)> verite;
    int points = 0;
    int segments = 0;
};

inline void compareAuRayon(const TfigureKorimble& f, ComparaisonRayon& c, std::mt19937& alea, const std::string& ou) {
    using P3 = std::array<double, 3>;
    std::uniform_real_distribution<double> coordonnee(-3, 3);
    const auto aleatoire = [&] {
        TpointEntier p{};
        for (std::int32_t& x : p) x = coordonneeEntiere(f, coordonnee(alea));
        return p;
    };
    const auto clair = [&](const P3& entier, bool& cache) {
        const P3 p = {entier[0] / f.echelleEntiere, entier[1] / f.echelleEntiere, entier[2] / f.echelleEntiere};
        cache = c.verite(p);
        for (std::size_t i = 0; i < 3; ++i)
            for (const double e : {-0.01, 0.01}) {
                P3 q = p;
                q[i] += e;
                if (c.verite(q) != cache) return false;
            }
        return true;
    };
    int fautes = 0;
    for (int k = 0; k < 150 && fautes < 3; ++k) {
        const TpointEntier p = aleatoire();
        bool attendu = false;
        if (!clair({double(p[0]), double(p[1]), double(p[2])}, attendu)) continue;
        ++c.points;
        if (c.point(p) != attendu) {
            ++fautes;
            ADD_FAILURE() << ou << ": point " << p[0] << " " << p[1] << " " << p[2] << " expected " << attendu;
        }
    }
    for (int k = 0; k < 25 && fautes < 3; ++k) {
        const TpointEntier p = aleatoire(), q = aleatoire();
        TdecoupageSegment s{};
        for (std::size_t i = 0; i < 3; ++i) {
            s.p0[i] = p[i];
            s.d[i] = static_cast<double>(q[i]) - p[i];
        }
        s.t[1] = 1;
        s.n = 1;
        c.intervalle(s);
        for (int j = 1; j < 40 && fautes < 3; ++j) {
            const double u = j / 40.0;
            bool attendu = false;
            if (presDUneCoupure(s, u, 0.004) ||
                !clair({s.p0[0] + u * s.d[0], s.p0[1] + u * s.d[1], s.p0[2] + u * s.d[2]}, attendu))
                continue;
            ++c.segments;
            if (cacheEn(s, u) != attendu) {
                ++fautes;
                ADD_FAILURE() << ou << ": segment " << p[0] << " " << p[1] << " " << p[2] << " to " << q[0] << " "
                              << q[1] << " " << q[2] << " at " << u << " expected " << attendu;
            }
        }
    }
}

}  // namespace kr::essai
