/*
 * Keeps a free point inside a polygon, by two parameters s and t along the sides that leave its
 * first vertex. A computation rebuilds that frame, places the point from reals 4 and 5, pulls it
 * back inside if needed and stores the corrected parameters. When the figure places points at
 * random, it draws a triangle of the polygon by area instead, then a point in it. The point's
 * extension record holds the frame and the tables for the draw; its pret flag tells whether those
 * tables still match the polygon.
 */
#include "space/model/constructions/polygones.h"

#include <cmath>

#include "platform/system.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/lieux.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;

constexpr double toleranceCote = 1e-6;

// The polygon's outline is face 1's vertex list; the plane of side k is in face slot k + 2.
int nombreCotes(const TsolidePolyedre& p) { return p.faces[0].nombreCotes; }
// Two numberings from 1 are crossed: with outline 4, 2, 7, side vertex 1 is vertex number 4,
// stored in sommets[3]. No range is checked here; polygoneDe has done it.
const Tpoint3& sommet(const TsolidePolyedre& p, int k) { return p.sommets[p.faces[0].sommets[k - 1] - 1u]; }

const TsolidePolyedre* polygoneDe(const Figure& f, int point) {
    const Tsolide* s = solideObjet(f, antecedent(f, point, 1));
    if (!s || s->genre != solidePolyedre) return nullptr;
    const auto* p = static_cast<const TsolidePolyedre*>(s);
    const int n = nombreCotes(*p);
    // Side n has its plane in face slot n + 2, so the count must fit the face table as well as the
    // vertex list.
    if (n < 1 || n > capaciteCotesFace || n + 2 > capaciteFacesPolyedre) return nullptr;
    for (int k = 1; k <= n; ++k) {
        const int v = p->faces[0].sommets[k - 1];
        if (v < 1 || v > capaciteSommetsPolyedre) return nullptr;
    }
    return p;
}

// The frame and the rows giving s and t of a point of the plane.
void repereDuPolygone(Textension& e, const TsolidePolyedre& p) {
    const int n = nombreCotes(p);
    e.nombreCotes = static_cast<std::uint8_t>(n);
    e.plan = p.faces[0].plan;
    // With one vertex both vectors are zero, and with two they are equal; det is then 0 below.
    const Tpoint3 &o = sommet(p, 1), &b = sommet(p, 2 <= n ? 2 : 1), &c = sommet(p, n);
    for (int i = 0; i < 3; ++i) {
        e.origine[i] = o[i];
        e.u[i] = b[i] - o[i];
        e.v[i] = c[i] - o[i];
    }
    // The two coordinates the plane projects onto without folding.
    const double a = std::fabs(e.plan[0]), bb = std::fabs(e.plan[1]), cc = std::fabs(e.plan[2]);
    // Drops the axis where the normal is largest: a normal (0, 0, 1) keeps x and y. On any other
    // axis the polygon could project onto a segment and det would vanish.
    int i = 1, j = 2;
    if (cc > a && cc > bb) i = 0, j = 1;
    else if (bb > a) i = 0, j = 2;
    const double det = e.u[i] * e.v[j] - e.u[j] * e.v[i];
    e.ligneS = {};
    e.ligneT = {};
    // No frame can be solved: the rows stay zero, so s and t read 0 for every point.
    if (det == 0) return;
    // Cramer's rule for P - origin = s u + t v, written as rows applied to x, y, z, 1. With origin
    // (1, 1, 0), u = (2, 0, 0) and v = (0, 4, 0), det is 8 and s = 0.5 x - 0.5, which is 1 at x =
    // 3. The dropped axis keeps a coefficient of 0.
    e.ligneS[i] = e.v[j] / det;
    e.ligneS[j] = -e.v[i] / det;
    e.ligneS[3] = -(e.origine[i] * e.v[j] - e.origine[j] * e.v[i]) / det;
    e.ligneT[i] = -e.u[j] / det;
    e.ligneT[j] = e.u[i] / det;
    e.ligneT[3] = -(e.u[i] * e.origine[j] - e.u[j] * e.origine[i]) / det;
}

double ligne(const std::array<double, 4>& l, double x, double y, double z) { return l[0] * x + l[1] * y + l[2] * z + l[3]; }

// The inverse of the two rows, for points of the polygon's plane.
void position(const Textension& e, double s, double t, double& x, double& y, double& z) {
    x = e.origine[0] + s * e.u[0] + t * e.v[0];
    y = e.origine[1] + s * e.u[1] + t * e.v[1];
    z = e.origine[2] + s * e.u[2] + t * e.v[2];
}

void pointDansPolygone(Figure& f, std::uint8_t objet) { calculePointDansPolygone(f, objet); }

constexpr TenregistrementCalcul tablePolygones[] = {
    {codePointLibrePolygone, pointDansPolygone},
};

}  // namespace

Textension* extensionObjet(const Figure& f, int objet) {
    const std::uint8_t place = objetNumero(f, objet).rangementObjet;
    // Slot numbers start at 1, so 0 stands for no extension.
    if (!f.extensions || place < 1 || place > capaciteExtensions) return nullptr;
    Textension* e = f.extensions->extensions[place - 1u];
    return e && e->type == typePointDansPolygone ? e : nullptr;
}

// Expects a centre strictly inside, where each side's equation is negative. The point moves
// towards it, which cannot break a side already satisfied, so one pass over the sides is enough.
void ramenePointDansPolygone(const TsolidePolyedre& p, double& x, double& y, double& z) {
    const Tpoint3& g = p.centre;
    for (int k = 1; k <= nombreCotes(p); ++k) {
        const Tplan& cote = p.faces[static_cast<std::size_t>(k + 1)].plan;
        const double e = cote[0] * x + cote[1] * y + cote[2] * z + cote[3];
        if (e < toleranceCote) continue;
        const double h = -(cote[0] * g[0] + cote[1] * g[1] + cote[2] * g[2] + cote[3]);
        // The weights put the point where the side's equation is 0. For the side x - 2 = 0, a
        // centre at x = 0 and a point at x = 6, e is 4 and h is 2, so x becomes 12 / 6 = 2.
        x = (e * g[0] + h * x) / (e + h);
        y = (e * g[1] + h * y) / (e + h);
        z = (e * g[2] + h * z) / (e + h);
    }
}

// The frame in e must be up to date. The parameters are worked out again after the point is
// brought back, so reals 4 and 5 describe where it really is and the next computation starts from
// there.
void calculePositionPointDansPolygone(Figure& f, int point, Textension& e, const TsolidePolyedre& p) {
    double x = 0, y = 0, z = 0;
    position(e, reelObjet(f, point, 4), reelObjet(f, point, 5), x, y, z);
    ramenePointDansPolygone(p, x, y, z);
    e.point = {x, y, z};
    e.s = ligne(e.ligneS, x, y, z);
    e.t = ligne(e.ligneT, x, y, z);
    fixeCoordonnees(f, point, x, y, z);
    fixeReel(f, point, 4, e.s);
    fixeReel(f, point, 5, e.t);
}

void prepareExtensionPolygone(Textension& e, const TsolidePolyedre& p) {
    // Otherwise the frame already held in e is used.
    if (p.aReplacer) repereDuPolygone(e, p);
    const int n = e.nombreCotes;
    e.nombreCotesMoinsUn = static_cast<std::uint8_t>(n - 1);
    if (n >= 2) {
        // By construction of the frame, vertex 2 is (1, 0) and vertex n is (0, 1); vertex k sits
        // in slot k - 1. Vertex 1 is (0, 0) and is not stored, as the draw does not read its slot.
        e.sSommets[1] = 1, e.tSommets[1] = 0;
        e.sSommets[static_cast<std::size_t>(n - 1)] = 0, e.tSommets[static_cast<std::size_t>(n - 1)] = 1;
    }
    for (int k = 3; k <= n - 1; ++k) {
        const Tpoint3& v = sommet(p, k);
        e.sSommets[static_cast<std::size_t>(k - 1)] = ligne(e.ligneS, v[0], v[1], v[2]);
        e.tSommets[static_cast<std::size_t>(k - 1)] = ligne(e.ligneT, v[0], v[1], v[2]);
    }
    // No triangle to choose from: the random placement then leaves s = t = 0, the first vertex.
    if (n < 3) {
        e.pret = 1;
        return;
    }
    // The fan from vertex 1, each triangle weighed by its area.
    e.aireTotale = 0;
    for (int k = 2; k <= n - 1; ++k) {
        const Tpoint3 &a = sommet(p, k), &b = sommet(p, k + 1);
        for (int i = 0; i < 3; ++i) {
            e.travailAire1[i] = a[i] - e.origine[i];
            e.travailAire2[i] = b[i] - e.origine[i];
        }
        const auto& u = e.travailAire1;
        const auto& v = e.travailAire2;
        const double cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2], cz = u[0] * v[1] - u[1] * v[0];
        // The length of the cross product is twice the triangle's area. The factor cancels when
        // the sums are divided by the total.
        e.aireTotale += std::sqrt(cx * cx + cy * cy + cz * cz);
        e.fractions[static_cast<std::size_t>(k)] = e.aireTotale;
    }
    // Turns running sums into shares: areas 1 and 3 give 0.25 in slot 2 and 1 in slot 3. A flat
    // polygon gets 1 everywhere, so the first triangle is taken.
    for (int k = 2; k <= n - 1; ++k)
        e.fractions[static_cast<std::size_t>(k)] = e.aireTotale > 0 ? e.fractions[static_cast<std::size_t>(k)] / e.aireTotale : 1;
    e.pret = 1;
}

void placePointAleatoireDansPolygone(Figure& f, int point, Textension& e, const TsolidePolyedre& p) {
    if (!e.pret) prepareExtensionPolygone(e, p);
    const int n = e.nombreCotes;
    double s = 0, t = 0;
    // Slots 0 and 1 serve as working space for the draws; the shares begin at slot 2.
    e.fractions[0] = plat::randomReal();
    if (n >= 3) {
        int k = 2;
        while (k < n - 1 && e.fractions[0] > e.fractions[static_cast<std::size_t>(k)]) ++k;
        // Triangle k joins vertices 1, k and k + 1. With shares 0.25 and 1, a draw of 0.6 stops at
        // k = 3, so larger triangles are chosen more often and the density stays even.
        e.triangleChoisi = static_cast<std::uint8_t>(k);
        double a = plat::randomReal(), b = plat::randomReal();
        // Folds the far half of the parallelogram back onto the triangle: 0.8 and 0.5 become 0.2
        // and 0.5. Rejecting such pairs would need more draws.
        if (a + b > 1) a = 1 - a, b = 1 - b;
        e.fractions[0] = a, e.fractions[1] = b;
        const auto i = static_cast<std::size_t>(k - 1), j = static_cast<std::size_t>(k);
        // Vertex 1 is the frame's origin and adds nothing, so the two other vertices are enough.
        s = a * e.sSommets[i] + b * e.sSommets[j];
        t = a * e.tSommets[i] + b * e.tSommets[j];
    }
    double x = 0, y = 0, z = 0;
    position(e, s, t, x, y, z);
    e.point = {x, y, z};
    e.s = s, e.t = t;
    fixeCoordonnees(f, point, x, y, z);
    // Storing the drawn parameters lets a later computation without a draw find the point in the
    // same place.
    fixeReel(f, point, 4, s);
    fixeReel(f, point, 5, t);
}

void calculePointDansPolygone(Figure& f, int point) {
    Textension* e = extensionObjet(f, point);
    const TsolidePolyedre* p = polygoneDe(f, point);
    if (!e || !p) return marqueInvalide(f, point, raisonNonPrecisee);
    // The polygon has moved, so the tables for the draw no longer match it.
    if (p->aReplacer) e->pret = 0;
    // During a sweep no point is drawn at random; it keeps its parameters, or it would jump at
    // each step.
    const bool balayage = balayageEnCours(f);
    if (f.placementAleatoire && !balayage && f.objetsPlacesAleatoirement.contient(static_cast<unsigned>(point)))
        return placePointAleatoireDansPolygone(f, point, *e, *p);
    // The frame is about to be rebuilt without the tables, so the next draw has to prepare them
    // again.
    if (!balayage) e->pret = 0;
    repereDuPolygone(*e, *p);
    calculePositionPointDansPolygone(f, point, *e, *p);
}

// Works on copies of x, y and z and changes nothing in the figure. The rows come from the point's
// last computation, which must therefore have run since the polygon last moved. A point outside
// gets the parameters of the place it would be brought back to.
bool parametresPointDansPolygone(const Figure& f, int point, double& s, double& t, double x, double y, double z) {
    const Textension* e = extensionObjet(f, point);
    const TsolidePolyedre* p = polygoneDe(f, point);
    if (!e || !p) return false;
    ramenePointDansPolygone(*p, x, y, z);
    s = ligne(e->ligneS, x, y, z);
    t = ligne(e->ligneT, x, y, z);
    return true;
}

std::span<const TenregistrementCalcul> calculsPolygones() { return tablePolygones; }

}  // namespace kr
