/*
 * Turns the stored geometry of each kind of object into the window pixels its screen record holds.
 * A builder reads the object's reals in figure units, cuts or bounds the shape where its kind
 * needs it, converts it through the figure's origin and scale, and answers whether the object is
 * to be drawn. On false the record's data are left as they were, so the answer alone tells that
 * they are stale. The record's style must be set beforehand, because the point builder reads it to
 * decide whether to place the name. Points, polygons and curves reuse the data already in the
 * record, to spare text reading or storage.
 */
#include "plane/render/dessinsobjets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/decoupage.h"
#include "base/noyau.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"
#include "plane/render/etiquettes.h"

namespace vr {

namespace {
constexpr std::int32_t debordDemiPlan = 10;

struct Vue {
    double xmin, xmax, ymin, ymax;
};

// The bounds are four consecutive reals of Roxy, read in the order of the fields of Vue, so
// neither order can change alone.
Vue vue(const TfigureVarenda& f) {
    const int r = objetNumero(f, objetRoxy).premierReel;
    return {reelNumero(f, r + 6), reelNumero(f, r + 7), reelNumero(f, r + 8), reelNumero(f, r + 9)};
}

plat::Point pixel(const TfigureVarenda& f, double x, double y) { return {xPixel(f, x), yPixel(f, y)}; }

// The line through P with direction d cut by the view's vertical or horizontal sides, the
// pair of sides chosen by the direction's slope on screen.
bool horizontale(const TfigureVarenda& f, double dx, double dy) {
    // Each component is measured as a share of its window side. In an 800 by 600 window, direction
    // (1, 1) gives 1/800 against 1/600, so the answer is false and the line is cut at the bottom
    // and top. The strict comparison also guarantees a dx other than 0 when the answer is true,
    // which yEnX divides by.
    return std::abs(dx) / f.largeurFenetre > std::abs(dy) / f.hauteurFenetre;
}
double yEnX(double px, double py, double dx, double dy, double x) { return py + dy / dx * (x - px); }
// Divides by dy, so callers turn away dy == 0 first. Through (1, 2) with direction (1, 2), y = 6
// gives x = 1 + 0.5 * 4 = 3.
double xEnY(double px, double py, double dx, double dy, double y) { return px + dx / dy * (y - py); }

bool installeSegment(const TfigureVarenda& f, TdessinObjet& r, double x1, double y1, double x2, double y2) {
    // The ends are clipped while still reals, on this function's own copies, so a far end never
    // has to be expressed as a pixel.
    if (!decoupeSegmentFenetre(f, x1, y1, x2, y2)) return false;
    r.donnees = TdessinDeuxPoints{pixel(f, x1, y1), pixel(f, x2, y2)};
    return true;
}

plat::Rect boiteCercle(const TfigureVarenda& f, double cx, double cy, double rayon) {
    // The top comes from cy + rayon because pixels grow downwards. With 50 pixels per unit and the
    // origin at (400, 300), centre (1, 2) and radius 1 give left 400, top 150, right 500, bottom
    // 250.
    return {xPixel(f, cx - rayon), yPixel(f, cy + rayon), xPixel(f, cx + rayon), yPixel(f, cy - rayon)};
}

// Written as a negated <= so that a NaN radius counts as too large. At 50 pixels per unit a radius
// of 200 makes exactly 10000 and is still drawn.
bool tropGrand(const TfigureVarenda& f, double rayon) { return !(rayon * f.pixelsParUnite <= rayonMaxEcran); }

// The record's data of that kind, those it holds kept with their storage, else made empty.
template <class T>
T& donneesEnPlace(TdessinObjet& r) {
    // Data of the right kind come back with their old content, so the caller must clear or
    // overwrite every part.
    if (T* t = std::get_if<T>(&r.donnees)) return *t;
    return r.donnees.emplace<T>();
}

}  // namespace

// The category decides, except for a line that carries its own graduation, which its construction
// code sets apart. A category without a drawing gives 0.
std::uint8_t typeDessinObjet(const TdescripteurObjet& d) {
    switch (d.categorie) {
    case categoriePoint: return dessinPoint;
    case categorieDroite:
        return d.codeConstruction == codeDroiteMunieRepere ? dessinDroiteGraduee : dessinSegment;
    case categorieSegment:
    case categorieDemiDroite: return dessinSegment;
    case categorieCercle: return dessinCercle;
    case categorieArc: return dessinArc;
    case categorieRepere: return dessinRepere;
    case categorieRectangle:
    case categorieCadre: return dessinRectangle;
    case categoriePolygone:
    case categorieDemiPlan: return dessinPolygone;
    case categorieCourbe: return dessinCourbe;
    case categorieAffichage: return dessinAffichage;
    default: return 0;
    }
}

bool decoupeSegmentFenetre(const TfigureVarenda& f, double& x1, double& y1, double& x2, double& y2) {
    const Vue v = vue(f);
    return base::decoupeSegmentReel(v.xmin, v.xmax, v.ymin, v.ymax, x1, y1, x2, y2);
}

namespace {

// The object's entry in the names text: its name, then for a point a blank and the text it shows.
std::string_view entreeNomPoint(const TfigureVarenda& f, const TdescripteurObjet& d) {
    // debutNom counts from 1, so 5 with a length of 3 reads the characters at indexes 4 to 6. The
    // test keeps substr from throwing on a start past the end, and substr itself shortens a length
    // that runs over.
    if (d.debutNom < 1 || d.debutNom > f.texteNoms.size()) return {};
    return std::string_view(f.texteNoms).substr(d.debutNom - 1u, d.longueurNom);
}

}  // namespace

// The position is tested first, so a point outside the window costs no text work. Both edges count
// as inside: in a window 800 wide, x = 0 and x = 800 are both kept.
bool calculeDessinPoint(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const plat::Point point{xPixel(f, reelObjet1(f, objet)), 0};
    if (point.x < 0 || point.x > f.largeurFenetre) return false;
    const std::int32_t y = yPixel(f, reelObjet2(f, objet));
    if (y < 0 || y > f.hauteurFenetre) return false;
    const TdescripteurObjet& d = objetNumero(f, objet);
    const std::string_view entree = entreeNomPoint(f, d);
    // The label the record holds, read from this same entry and code: nothing to read again.
    if (const auto* ancien = std::get_if<TdessinPointEcran>(&r.donnees);
        ancien && ancien->texteDeLEntree && ancien->codeEntree == d.codeConstruction && ancien->entree == entree) {
        // Only the position changes here. The measured size and the kept shapes remain, since they
        // belong to a text that has not changed.
        TdessinPointEcran& p = *std::get_if<TdessinPointEcran>(&r.donnees);
        p.point = {point.x, y};
        p.etiquette = {};
        if (nomDessine(r.style) && f.nomsPointsAffiches) placeNomPoint(f, objet, r);
        return true;
    }
    // Views into the names text: a string is made only for a name of two points' names or a
    // text whose values are written in.
    std::string_view vue = vueTexteAffichageObjet(f, objet);
    const std::uint8_t texteMath = vue.empty() ? 0 : 1;
    // An entry longer than the short string could not be kept whole for the next comparison, so
    // its label is read again at each rebuild.
    bool deLEntree = entree.size() <= base::ChaineCourte::capacite;
    // Lives to the end of the function because vue may point into it until the label is stored.
    std::string texte;
    if (vue.empty()) {
        vue = vueNomPropreObjet(f, objet);
        if (vue.empty()) {
            vue = texte = nomObjet(f, objet);
            deLEntree = false;
        }
    }
    // The written values can change while the entry stays the same, so such a label is never
    // marked as reusable. A failed replacement returns before the record is touched.
    if (texteMath && vue.find("val(") != std::string_view::npos) {
        texte = vue;
        bool erreur = false;
        remplaceVal(f, texte, longueurMaxEtiquette, erreur);
        if (erreur) return false;
        vue = texte;
        deLEntree = false;
    }
    TdessinPointEcran& p = donneesEnPlace<TdessinPointEcran>(r);
    p.point = {point.x, y};
    p.etiquette = {};
    p.texteMath = texteMath;
    p.texte.affecte(vue);
    // What was measured and shaped for the previous text must not serve the new one.
    p.tailleMesuree = -1;
    p.retenue = {};
    p.texteDeLEntree = deLEntree ? 1 : 0;
    p.codeEntree = d.codeConstruction;
    if (deLEntree) p.entree.affecte(entree);
    if (nomDessine(r.style) && f.nomsPointsAffiches) placeNomPoint(f, objet, r);
    return true;
}

bool calculeDessinSegment(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // A segment between two points takes its ends from those points; the other constructions take
    // them from the object itself.
    if (d.codeConstruction == codeSegmentDeuxPoints)
        extremitesObjet(f, antecedent1(f, objet), antecedent2(f, objet), x1, y1, x2, y2);
    else
        extremitesObjet(f, objet, 0, x1, y1, x2, y2);
    return installeSegment(f, r, x1, y1, x2, y2);
}

bool calculeDessinDroite(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const double px = reelObjet1(f, objet), py = reelObjet2(f, objet);
    const double dx = reelObjet3(f, objet), dy = reelObjet4(f, objet);
    const Vue v = vue(f);
    // The line is first carried to two opposite sides of the view, then clipped by the other two.
    // For x from -8 to 8 in an 800 by 600 window, a line through (0, 1) with direction (2, 1)
    // gives the ends (-8, -3) and (8, 5).
    if (horizontale(f, dx, dy))
        return installeSegment(f, r, v.xmin, yEnX(px, py, dx, dy, v.xmin), v.xmax, yEnX(px, py, dx, dy, v.xmax));
    if (dy == 0) return false;  // no direction
    return installeSegment(f, r, xEnY(px, py, dx, dy, v.ymin), v.ymin, xEnY(px, py, dx, dy, v.ymax), v.ymax);
}

bool calculeDessinDemiDroite(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const double px = reelObjet1(f, objet), py = reelObjet2(f, objet);
    const double dx = reelObjet3(f, objet), dy = reelObjet4(f, objet);
    const Vue v = vue(f);
    if (horizontale(f, dx, dy)) {
        // The origin stays one end; the sign of dx picks the side the half-line runs towards.
        const double x = dx >= 0 ? v.xmax : v.xmin;
        return installeSegment(f, r, px, py, x, yEnX(px, py, dx, dy, x));
    }
    if (dy == 0) return false;
    const double y = dy >= 0 ? v.ymax : v.ymin;
    return installeSegment(f, r, px, py, xEnY(px, py, dx, dy, y), y);
}

bool calculeDessinCercle(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const double rayon = reelObjet3(f, objet);
    if (tropGrand(f, rayon)) return false;
    r.donnees = TdessinCercleEcran{boiteCercle(f, reelObjet1(f, objet), reelObjet2(f, objet), rayon)};
    return true;
}

bool calculeDessinArc(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const double rayon = reelObjet3(f, objet);
    if (tropGrand(f, rayon)) return false;
    TdessinArcEcran a;
    a.boite = boiteCercle(f, reelObjet1(f, objet), reelObjet2(f, objet), rayon);
    a.debut = pixel(f, reelObjet6(f, objet), reelObjet7(f, objet));
    a.fin = pixel(f, reelObjet8(f, objet), reelObjet9(f, objet));
    // Checked on pixels, not on reals: ends that round to the same pixel hide the arc, whether it
    // is tiny or almost a full turn.
    if (a.debut.x == a.fin.x && a.debut.y == a.fin.y) return false;
    r.donnees = a;
    return true;
}

bool calculeDessinRectangle(TfigureVarenda& f, int objet, TdessinObjet& r) {
    r.donnees = TdessinDeuxPoints{pixel(f, reelObjet1(f, objet), reelObjet2(f, objet)),
                                  pixel(f, reelObjet3(f, objet), reelObjet4(f, objet))};
    return true;
}

bool calculeDessinPolygone(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    TdessinPolygoneEcran& p = donneesEnPlace<TdessinPolygoneEcran>(r);
    p.sommets.clear();
    if (d.codeConstruction == codeDemiPlanDroitePoint || d.codeConstruction == codeDemiPlanInequation) {
        const double px = reelObjet1(f, objet), py = reelObjet2(f, objet);
        const double dx = reelObjet3(f, objet), dy = reelObjet4(f, objet);
        const Vue v = vue(f);
        plat::Point a{}, b{};
        // The side on the left of the direction, to 10 pixels beyond the window.
        if (horizontale(f, dx, dy)) {
            a = pixel(f, v.xmin, yEnX(px, py, dx, dy, v.xmin));
            b = pixel(f, v.xmax, yEnX(px, py, dx, dy, v.xmax));
            // With dx > 0 the left of the direction is the top of the screen, so the far side lies
            // at y = -10; with dx < 0 it lies at 610 in a window 600 high.
            const std::int32_t s = dx > 0 ? -debordDemiPlan : f.hauteurFenetre + debordDemiPlan;
            p.sommets = {a, b, {b.x + debordDemiPlan, s}, {a.x - debordDemiPlan, s}};
        } else if (dy != 0) {
            a = pixel(f, xEnY(px, py, dx, dy, v.ymin), v.ymin);
            b = pixel(f, xEnY(px, py, dx, dy, v.ymax), v.ymax);
            // With dy > 0 the left is the left of the screen, hence x = -10. The far corners
            // follow b then a, so the outline does not cross itself.
            const std::int32_t s = dy > 0 ? -debordDemiPlan : f.largeurFenetre + debordDemiPlan;
            p.sommets = {a, b, {s, b.y - debordDemiPlan}, {s, a.y + debordDemiPlan}};
        }
    } else {
        int n = 0;
        if (d.codeConstruction == codePolygone)
            n = d.nbPointsObj;
        else if (d.codeConstruction == codePolygoneRegulier)
            n = base::arrondiEntier(reelObjet1(f, objet));
        // The count is bounded before the loop, which also stops at the last entry of the shared
        // vertex table; a polygon reaching past it is cut short.
        n = std::clamp(n, 0, capaciteSommetsPolygone);
        for (int k = 0; k < n && d.premierPoint + k <= capacitePointsCourbe; ++k) {
            const TsommetEcran& s = sommetNumero(f, d.premierPoint + k);
            p.sommets.push_back({s.x, s.y});
        }
    }
    // A half-plane without direction, or a count of 0, is still reported visible, with an empty
    // vertex list.
    return true;
}

bool calculeDessinCourbe(TfigureVarenda& f, int objet, TdessinObjet& r) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    // The vertex count is kept as a real; NaN rounds to 0 and gives an empty curve, still reported
    // visible.
    const int n = std::clamp(base::arrondiEntier(reelObjet2(f, objet)), 0, capaciteSommetsCourbe);
    TdessinCourbeEcran& c = donneesEnPlace<TdessinCourbeEcran>(r);
    c.sommets.clear();
    c.sommets.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n && d.premierPoint + k <= capacitePointsCourbe; ++k)
        c.sommets.push_back(sommetNumero(f, d.premierPoint + k));
    return true;
}

}  // namespace vr
