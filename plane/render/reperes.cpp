/*
 * Turns coordinate frames and graduated lines into pixel records, then paints from those records.
 * The two calcule functions read the object's reals, convert axes, ticks, grid lines and numeric
 * marks to pixels and store them in dessin.donnees; dessineRepere and dessineDroiteGraduee fetch
 * that record back and paint nothing when it holds another type, so computing must come first. The
 * record arrays have fixed capacities, and counts are checked or clamped against them before
 * filling. Painting goes to the figure's dcTampon and shares etatPeinture, whose dash flag, clip
 * rectangle and scaled-output flag affect how lines and texts come out.
 */
#include "plane/render/reperes.h"

#include <algorithm>
#include <cmath>

#include "base/nombres.h"
#include "base/noyau.h"
#include "plane/mathtext/polices.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/etiquettes.h"
#include "plane/render/peinture.h"

namespace vr {

namespace {

// A frame whose step is below this gets no ticks; orientationGraduation uses the same threshold to
// call a direction vertical or horizontal.
constexpr double pasMin = 1e-10;
constexpr double limitePas = 100;
// In edge mode the range may lie far from 0, so step numbers can be large while few are visible.
// The bound still fits an int, which matters because comptes casts these ratios to int.
constexpr double limitePasBord = 1e9;
constexpr double longueurGraduation = 4;
// In edge mode with the vertical axis out of view, its marks stand at this window x and their
// texts start at abscisseTexteAGauche.
constexpr std::int32_t abscisseMarquesAGauche = 20;
constexpr std::int32_t abscisseTexteAGauche = 2;

struct Vec {
    double x, y;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }

plat::Point pixel(const TfigureVarenda& f, Vec p) { return {xEcranPoint(f, p.x), yEcranPoint(f, p.y)}; }

bool contient(const plat::Rect& d, plat::Point p) {
    return p.x >= d.left && p.x <= d.right && p.y >= d.top && p.y <= d.bottom;
}

// True for the two outputs whose text positions go through echelonnePoint: a metafile copy and a
// paint with scaled output.
bool metafichier(const TfigureVarenda& f) { return f.copieMetafichierEnCours != 0 || etatPeinture().sortieEchelonnee; }

std::int32_t taillePoliceMarques(const TfigureVarenda& f) {
    return f.traitsEpais ? tailleEtiquetteEpaisse : tailleEtiquetteNormale;
}

// Writes a mark's text or an axis name with its top-left at (x, y); outside metafiles, from the
// shapes the figure keeps.
void ecritTexteRepere(plat::Dc& dc, const TfigureVarenda& f, std::int32_t x, std::int32_t y, std::string_view texte) {
    const std::int32_t taille = taillePoliceMarques(f);
    // The kept shapes live in the figure's drawing block, so a figure without one takes the direct
    // route, as a metafile does.
    if (f.blocDessin && !metafichier(f))
        ecritTexteEtiquetteGarde(*f.blocDessin, dc, x, y, taille, texte);
    else
        ecritTexteEtiquette(dc, x, y, taille, texte);
}

struct Repere {
    Vec o, i, j;
    double xmin, xmax, ymin, ymax, pasI, pasJ;
};

Repere litRepere(const TfigureVarenda& f, int n) {
    // Reals 1-2 are the origin, 3-4 and 5-6 the axis vectors, 7-10 the bounds and 11-12 the steps.
    // Bounds and steps are multiples of the axis vectors, not pixels.
    auto r = [&](int k) { return reelObjet(f, n, k); };
    return {{r(1), r(2)}, {r(3), r(4)}, {r(5), r(6)}, r(7), r(8), r(9), r(10), r(11), r(12)};
}

// The marks of one axis from lower to upper along u; in edge mode the grid step along that
// axis becomes half the distance between two marks.
void ajouteMarquesNumeriques(const TfigureVarenda& f, TdessinRepereEcran& d, Vec o, Vec u, double bas, double haut,
                             double& pasGrille) {
    std::uint8_t nb = 0;
    base::Graduations valeurs{};
    base::calculeGraduations(bas, haut, nb, valeurs);
    nb = std::min<std::uint8_t>(nb, static_cast<std::uint8_t>(valeurs.size()));
    // Two values are needed to know the spacing; with fewer, no mark is added and the grid step
    // stays as it was read.
    if (nb < 2) return;
    const std::uint8_t orientation = orientationGraduation(u.x, u.y);
    // Marks at 2, 4 and 6 give a grid step of 1. This overwrites the caller's step, so the ticks
    // must be computed after the marks.
    if (d.modeBord) pasGrille = (valeurs[1] - valeurs[0]) / 2;
    for (int k = 0; k < nb; ++k) {
        const double v = valeurs[static_cast<std::size_t>(k)];
        if (v == 0) continue;
        // Both axes append to the same array, so the second gets only the room the first has left.
        if (d.nbMarques >= capaciteMarquesRepere) return;
        TmarqueNumerique& m = d.marques[d.nbMarques++];
        m.texte.affecte(base::texteReel(v));
        m.orientation = orientation;
        const plat::Point p = pixel(f, o + v * u);
        m.x = p.x;
        m.y = p.y;
        // Only a vertical or horizontal axis has its marks moved to the window edge; a slanted one
        // keeps their true pixels.
        if (orientation == 1 && d.marquesAxe2AGauche) m.x = abscisseMarquesAGauche;
        if (orientation == 2 && d.marquesAxe1EnBas)
            m.y = f.hauteurFenetre - static_cast<std::int32_t>(grilleMarques(f).haut);
    }
}

struct Comptes {
    int negatifs = 0, positifs = 0, decalage = 0;
};

// How many steps either side of 0, and the first one when the range lies on one side.
Comptes comptes(double bas, double haut) {
    Comptes c;
    if (bas < 0) c.negatifs = static_cast<int>(std::trunc(-bas));
    if (haut > 0) c.positifs = static_cast<int>(std::trunc(haut));
    if (bas > 0)
        c.decalage = static_cast<int>(std::trunc(bas));
    else if (haut < 0)
        c.decalage = static_cast<int>(std::trunc(-haut));
    // With the range on one side of 0, the steps before it are taken off. For 3.5 to 8.2, positifs
    // is 8 and decalage 3, leaving 5 steps, which famille numbers 4 to 8.
    if (c.negatifs == 0 || c.positifs == 0) {
        if (c.negatifs != 0) c.negatifs -= c.decalage;
        if (c.positifs != 0) c.positifs -= c.decalage;
    }
    // The subtraction can go below zero when the bounds come reversed: 5 to 3 gives 3 - 5 = -2,
    // which becomes no step at all.
    c.negatifs = std::max(c.negatifs, 0);
    c.positifs = std::max(c.positifs, 0);
    return c;
}

// The points of one family, the mark vector of its axis: a tick, or the whole axis for a grid.
void famille(const TfigureVarenda& f, const Repere& r, Vec pas, const Comptes& c, plat::Point axeDebut,
             plat::Point axeFin, bool grille, bool gradue, std::array<plat::Point, capaciteGraduations>& points,
             std::int16_t& nb, std::int32_t& dx, std::int32_t& dy) {
    const plat::Point origine = pixel(f, r.o);
    // For a grid, the points slide from the stepped axis to the start of the other one, so that
    // each line covers that axis's whole length. With the origin at pixel (200, 150) and the axis
    // starting at (0, 150), every point moves by (-200, 0).
    const plat::Point decalage = grille ? plat::Point{axeDebut.x - origine.x, axeDebut.y - origine.y} : plat::Point{};
    double vx = axeFin.x - axeDebut.x, vy = axeFin.y - axeDebut.y;
    // Ticks keep the axis's direction but are cut to 4 pixels: (300, 0) becomes (4, 0). An axis
    // reduced to one pixel has length 0 and is left alone, which avoids a division by zero.
    if (gradue) {
        const double l = std::hypot(vx, vy);
        if (l > 0) {
            vx = vx * longueurGraduation / l;
            vy = vy * longueurGraduation / l;
        }
    }
    dx = base::arrondiEntier(vx);
    dy = base::arrondiEntier(vy);
    nb = 0;
    // Each point is computed from k and not from the previous point, so pixel rounding does not
    // build up. The array's capacity isn't checked here: the caller must have compared the counts
    // with capaciteGraduations.
    auto ajoute = [&](double k) {
        const plat::Point p = pixel(f, r.o + k * pas);
        points[static_cast<std::size_t>(nb++)] = {p.x + decalage.x, p.y + decalage.y};
    };
    for (int k = 1; k <= c.negatifs; ++k) ajoute(-(k + c.decalage));
    for (int k = 1; k <= c.positifs; ++k) ajoute(k + c.decalage);
}

void trait(plat::Dc& dc, plat::Point p, std::int32_t dx, std::int32_t dy, bool relatif) {
    if (relatif)
        traceSegmentRelatif(dc, p.x, p.y, dx, dy);
    else
        traceSegmentEchelonne(dc, p.x, p.y, p.x + dx, p.y + dy);
}

// Ticks go to the right of vertical and steep axes, upward otherwise.
plat::Point directionTrait(std::uint8_t orientation, std::int32_t longueur) {
    return orientation == 1 || orientation == 3 || orientation == 4 ? plat::Point{longueur, 0}
                                                                     : plat::Point{0, -longueur};
}

// A mark's point, scaled in scaled output, with its text corner moved along.
plat::Point coinSortie(plat::Point point, plat::Point coin) {
    // Only the point is scaled; the gap between it and the text stays in plain pixels. If (100,
    // 50) scales to (200, 100), a corner at (80, 52) goes to (180, 102).
    const plat::Point p = echelonnePoint(point.x, point.y);
    return {p.x + coin.x - point.x, p.y + coin.y - point.y};
}

}  // namespace

std::uint8_t orientationGraduation(double ux, double uy) {
    // The order of the tests matters: a null vector counts as vertical, and a direction at exactly
    // 45 degrees as shallow. So (1, 1) gives 5 and (1, -3) gives 4.
    if (std::abs(ux) < pasMin) return 1;
    if (std::abs(uy) < pasMin) return 2;
    if (std::abs(ux) < std::abs(uy)) return ux * uy > 0 ? 3 : 4;
    return ux * uy > 0 ? 5 : 6;
}

Grille grilleMarques(const TfigureVarenda& f) { return grilleTaille(taillePoliceMarques(f)); }

plat::Point decaleEtiquetteGraduation(const Grille& g, std::string_view texte, std::uint8_t orientation, plat::Point p) {
    // The width is the character count times the cell width, with no measuring of the text. In
    // cells 6 wide, "12" takes 12 pixels: beside a vertical axis it starts 14 pixels left of the
    // mark, under a horizontal one 6 pixels left.
    const std::int32_t w = static_cast<std::int32_t>(texte.size()) * static_cast<std::int32_t>(g.larg);
    const std::int32_t h = static_cast<std::int32_t>(g.haut);
    switch (orientation) {
    case 1: return {p.x - w - 2, p.y};
    case 2: return {p.x - w / 2, p.y + 2};
    case 3: return {p.x - w - 2, p.y - h};
    case 4: return {p.x - w - 2, p.y};
    case 5: return {p.x, p.y + 2};
    case 6: return {p.x - w, p.y + 2};
    default: return p;
    }
}

bool calculeDessinRepere(TfigureVarenda& f, int n, TdessinObjet& dessin) {
    TdessinRepereEcran d;
    Repere r = litRepere(f, n);
    const TstyleObjet& s = dessin.style;
    const bool grille = avecQuadrillage(s), gradue = repereGradue(s), marques = avecMarquesNumeriques(s);
    const bool xZero = r.xmin < 0 && 0 < r.xmax, yZero = r.ymin < 0 && 0 < r.ymax;
    // Edge mode concerns only the main frame with both grid and numbers. It starts when 0 is
    // outside either range or the step suits the window badly: -10 to 10 by 1 makes 20 columns and
    // passes the width test, while -100 to 100 by 1 makes 200 and does not.
    if (n == objetRoxy && grille && marques) {
        const double largeurPas = (r.xmax - r.xmin) / r.pasI, hauteurPas = (r.ymax - r.ymin) / r.pasJ;
        const bool ordinaire = std::abs(r.pasI) >= pasMin && std::abs(r.pasJ) >= pasMin && largeurPas >= 8 &&
                               largeurPas <= 40 && hauteurPas >= 6 && hauteurPas <= 30 && xZero && yZero;
        d.modeBord = ordinaire ? 0 : 1;
    }
    // When 0 is not inside the y range, the horizontal axis has no place in view, so its marks go
    // to the bottom edge; likewise the vertical axis's marks go to the left edge.
    d.marquesAxe1EnBas = d.modeBord && !yZero;
    d.marquesAxe2AGauche = d.modeBord && !xZero;
    d.axe1Debut = pixel(f, r.o + r.xmin * r.i);
    d.axe1Fin = pixel(f, r.o + r.xmax * r.i);
    d.axe2Debut = pixel(f, r.o + r.ymin * r.j);
    d.axe2Fin = pixel(f, r.o + r.ymax * r.j);
    // The record is copied into dessin here. What follows must be written through e, since later
    // changes to d would be lost.
    dessin.donnees = d;
    auto& e = std::get<TdessinRepereEcran>(dessin.donnees);
    if (!gradue && !grille) return true;
    // Marks come before the ticks because, in edge mode, they replace r.pasI and r.pasJ, which the
    // code below divides by. Outside edge mode an axis gets numbers only if it lies inside the
    // other axis's range.
    if (marques) {
        if (yZero || e.modeBord) ajouteMarquesNumeriques(f, e, r.o, r.i, r.xmin, r.xmax, r.pasI);
        if (xZero || e.modeBord) ajouteMarquesNumeriques(f, e, r.o, r.j, r.ymin, r.ymax, r.pasJ);
    }
    // A step this small gives no ticks, in edge mode too: there would be no end to them.
    if (std::abs(r.pasI) < pasMin || std::abs(r.pasJ) < pasMin) return true;
    const double a = r.xmin / r.pasI, b = r.xmax / r.pasI, c = r.ymin / r.pasJ, dd = r.ymax / r.pasJ;
    const double limite = e.modeBord ? limitePasBord : limitePas;
    // Written as a negated test so that a NaN ratio also ends here, leaving the axes and numbers
    // without ticks.
    if (!(a >= -limite && b <= limite && c >= -limite && dd <= limite)) return true;
    const Vec pasI = r.pasI * r.i, pasJ = r.pasJ * r.j;
    const Comptes ci = comptes(a, b), cj = comptes(c, dd);
    // This check protects famille1 and famille2, which famille fills without looking. Too many
    // steps along one axis drops the ticks of both.
    if (ci.negatifs + ci.positifs > capaciteGraduations || cj.negatifs + cj.positifs > capaciteGraduations) return true;
    // Family 1 is stepped along j but its strokes follow axis 1; family 2 is the reverse.
    if (cj.negatifs + cj.positifs > 0)
        famille(f, r, pasJ, cj, e.axe1Debut, e.axe1Fin, grille, gradue, e.famille1, e.nbFamille1, e.dxAxe1, e.dyAxe1);
    if (ci.negatifs + ci.positifs > 0)
        famille(f, r, pasI, ci, e.axe2Debut, e.axe2Fin, grille, gradue, e.famille2, e.nbFamille2, e.dxAxe2, e.dyAxe2);
    return true;
}

bool calculeDessinDroiteGraduee(TfigureVarenda& f, int n, TdessinObjet& dessin) {
    const Vec o{reelObjet1(f, n), reelObjet2(f, n)}, u{reelObjet5(f, n), reelObjet6(f, n)};
    const double pas = reelObjet7(f, n);
    // The only case reported as not drawable; every later early return keeps the line and whatever
    // has been computed so far.
    if (u.x == 0 && u.y == 0) return false;  // no direction, nothing to draw
    // The line is cut at the main frame's bounds, so it crosses the window whatever its own
    // origin.
    const int roxy = objetNumero(f, objetRoxy).premierReel;
    const double xmin = reelNumero(f, roxy + 6), xmax = reelNumero(f, roxy + 7);
    const double ymin = reelNumero(f, roxy + 8), ymax = reelNumero(f, roxy + 9);
    TdessinDroiteGradueeEcran d;
    d.orientation = orientationGraduation(u.x, u.y);
    double t1 = 0, t2 = 0;
    // The cut is made on the window side the line runs along most, which also means the divisor is
    // never zero. In an 800 by 600 window, u = (1, 2) gives 0.00125 against 0.0033, so the y
    // bounds are used.
    if (std::abs(u.x) / f.largeurFenetre >= std::abs(u.y) / f.hauteurFenetre) {
        t1 = (xmin - o.x) / u.x;
        t2 = (xmax - o.x) / u.x;
    } else {
        t1 = (ymin - o.y) / u.y;
        t2 = (ymax - o.y) / u.y;
    }
    // A negative component reverses the two parameters; the code below needs t1 as the lower one.
    if (t1 > t2) std::swap(t1, t2);
    d.p1 = pixel(f, o + t1 * u);
    d.p2 = pixel(f, o + t2 * u);
    dessin.donnees = d;
    auto& e = std::get<TdessinDroiteGradueeEcran>(dessin.donnees);
    if (!repereGradue(dessin.style)) return true;
    std::uint8_t nb = 0;
    base::Graduations valeurs{};
    base::calculeGraduations(t1, t2, nb, valeurs);
    // The count is set even when numbers are off and the texts stay empty; dessineDroiteGraduee
    // checks the style before reading them.
    e.nbMarques = std::min<std::uint8_t>(nb, capaciteMarquesDroite);
    if (avecMarquesNumeriques(dessin.style))
        for (int k = 0; k < e.nbMarques; ++k) {
            const double v = valeurs[static_cast<std::size_t>(k)];
            e.textesMarques[static_cast<std::size_t>(k)].affecte(base::texteReel(v));
            e.pointsMarques[static_cast<std::size_t>(k)] = pixel(f, o + v * u);
        }
    if (pas == 0 || !std::isfinite(pas)) return true;
    // From here t1 and t2 count steps instead of units; a negative step reverses them, hence the
    // second swap.
    t1 /= pas;
    t2 /= pas;
    if (t1 > t2) std::swap(t1, t2);
    if (!(t1 >= -limitePas && t2 <= limitePas)) return true;
    // From -2.5 to 3.7 there are 2 steps before the origin and 3 after, so 6 ticks with the
    // origin's own.
    const int negatifs = t1 < 0 ? static_cast<int>(std::trunc(-t1)) : 0;
    const int positifs = t2 > 0 ? static_cast<int>(std::trunc(t2)) : 0;
    if (t1 < 0 && 0 < t2) e.graduations[e.nbGraduations++] = pixel(f, o);
    // The origin's tick is already stored, so when the rest would overflow the array, that one
    // tick remains.
    if (negatifs + positifs + e.nbGraduations > capaciteGraduations || negatifs + positifs < 1) return true;
    const Vec v = pas * u;
    for (int k = 1; k <= negatifs; ++k) e.graduations[e.nbGraduations++] = pixel(f, o + double(-k) * v);
    for (int k = 1; k <= positifs; ++k) e.graduations[e.nbGraduations++] = pixel(f, o + double(k) * v);
    return true;
}

void dessineRepere(TfigureVarenda& f, const TdessinObjet& dessin, base::Couleur couleur, bool avecNoms) {
    if (!f.dcTampon || !f.blocDessin) return;
    const auto* d = std::get_if<TdessinRepereEcran>(&dessin.donnees);
    if (!d) return;
    plat::Dc& dc = *f.dcTampon;
    EtatPeinture& e = etatPeinture();
    dc.setTextColor(couleur);
    choisitPlumeRepere(f, dessin.style, couleur);
    // Read after choisitPlumeRepere, so it holds the dash state in force once the pen is chosen.
    // It serves the axes only when there are no ticks or grid lines; otherwise those are dashed
    // and the axes solid.
    const bool tirets = e.tirets;
    const bool grille = avecQuadrillage(dessin.style);
    const bool relatif = metafichier(f) && !grille;
    if (d->nbFamille1 > 0 || d->nbFamille2 > 0) {
        e.tirets = true;
        for (int k = 0; k < d->nbFamille1; ++k) trait(dc, d->famille1[static_cast<std::size_t>(k)], d->dxAxe1, d->dyAxe1, relatif);
        for (int k = 0; k < d->nbFamille2; ++k) trait(dc, d->famille2[static_cast<std::size_t>(k)], d->dxAxe2, d->dyAxe2, relatif);
        e.tirets = false;
    } else {
        e.tirets = tirets;
    }
    traceSegmentEchelonne(dc, d->axe1Debut.x, d->axe1Debut.y, d->axe1Fin.x, d->axe1Fin.y);
    traceSegmentEchelonne(dc, d->axe2Debut.x, d->axe2Debut.y, d->axe2Fin.x, d->axe2Fin.y);
    // The flag is shared by the whole paint, so it is cleared before anything else is drawn.
    e.tirets = false;

    const Grille g = grilleMarques(f);
    const std::int32_t b = static_cast<std::int32_t>(g.larg);
    if (avecNoms) {
        const bool m = metafichier(f);
        const plat::Point a1f = m ? echelonnePoint(d->axe1Fin.x, d->axe1Fin.y) : d->axe1Fin;
        const plat::Point a2f = m ? echelonnePoint(d->axe2Fin.x, d->axe2Fin.y) : d->axe2Fin;
        const plat::Point a1d = m ? echelonnePoint(d->axe1Debut.x, d->axe1Debut.y) : d->axe1Debut;
        const plat::Point a2d = m ? echelonnePoint(d->axe2Debut.x, d->axe2Debut.y) : d->axe2Debut;
        const std::int32_t separation = f.hauteurZoneAffichages;
        const struct {
            const char* nom;
            plat::Point position;
        } noms[] = {{"x", {a1f.x - b - 3, a1f.y + 1}},
                    {"y", {a2f.x - b - 1, separation + a2f.y + (m ? 2 : 3)}},
                    {"o", {a2d.x - b - (m ? 3 : 1), a1d.y + 1}}};
        for (const auto& nom : noms)
            if (!horsZone(nom.position.x, nom.position.y)) ecritTexteRepere(dc, f, nom.position.x, nom.position.y, nom.nom);
    }
    if (!avecMarquesNumeriques(dessin.style)) return;
    for (int k = 0; k < d->nbMarques; ++k) {
        const TmarqueNumerique& m = d->marques[static_cast<std::size_t>(k)];
        const plat::Point point{m.x, m.y};
        // On screen, a mark outside the clip rectangle loses both text and tick; metafile and
        // scaled output keep every mark.
        if (!metafichier(f) && !contient(e.decoupe, point)) continue;
        plat::Point coin = decaleEtiquetteGraduation(g, m.texte.vue(), m.orientation, point);
        // In edge mode the text leaves its usual place beside the mark for a fixed one at the
        // edge, while the tick below stays at the mark's point.
        if (d->marquesAxe2AGauche && m.orientation == 1) coin.x = abscisseTexteAGauche;
        if (d->marquesAxe1EnBas && m.orientation == 2)
            coin.y = f.hauteurFenetre - static_cast<std::int32_t>(g.haut) - 1;
        if (metafichier(f)) coin = coinSortie(point, coin);
        ecritTexteRepere(dc, f, coin.x, coin.y, m.texte.vue());
        const plat::Point t = directionTrait(m.orientation, 2);
        traceSegmentRelatif(dc, point.x, point.y, t.x, t.y);
    }
}

void dessineDroiteGraduee(TfigureVarenda& f, const TdessinObjet& dessin, base::Couleur couleur) {
    if (!f.dcTampon) return;
    const auto* d = std::get_if<TdessinDroiteGradueeEcran>(&dessin.donnees);
    if (!d) return;
    // No pen is chosen here, unlike in dessineRepere, so the caller's selection applies. A missing
    // drawing block doesn't stop the paint, since ecritTexteRepere can do without one.
    plat::Dc& dc = *f.dcTampon;
    dc.setTextColor(couleur);
    traceSegmentEchelonne(dc, d->p1.x, d->p1.y, d->p2.x, d->p2.y);
    if (!repereGradue(dessin.style)) return;
    const bool m = metafichier(f);
    const plat::Point t = directionTrait(d->orientation, m ? 2 : 4);
    for (int k = 0; k < d->nbGraduations; ++k) {
        const plat::Point p = d->graduations[static_cast<std::size_t>(k)];
        traceSegmentRelatif(dc, p.x, p.y, t.x, t.y);
    }
    if (!avecMarquesNumeriques(dessin.style)) return;
    const Grille g = grilleMarques(f);
    const plat::Point tm = directionTrait(d->orientation, m ? 3 : 4);
    for (int k = 0; k < d->nbMarques; ++k) {
        const plat::Point p = d->pointsMarques[static_cast<std::size_t>(k)];
        const std::string_view texte = d->textesMarques[static_cast<std::size_t>(k)].vue();
        plat::Point coin = decaleEtiquetteGraduation(g, texte, d->orientation, p);
        if (m) coin = coinSortie(p, coin);
        // The clip test looks at the text's corner, not at the mark, and the tick is drawn either
        // way.
        if (contient(etatPeinture().decoupe, coin)) ecritTexteRepere(dc, f, coin.x, coin.y, texte);
        traceSegmentRelatif(dc, p.x, p.y, tm.x, tm.y);
    }
}

}  // namespace vr
