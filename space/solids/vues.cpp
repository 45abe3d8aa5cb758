/*
 * Sets the angles of a figure's view, by value or by a turn, and brings what depends on them up to
 * date. Each change goes through metEnPlaceVue; most callers then repaint, mark the figure
 * modified and pass the angles to the importing figures, while tourneVue stops before the repaint
 * and leaves the rest to its caller. The history is a list with a cursor: recording cuts off what
 * follows the cursor, and stepping back or forth moves it and sets that view without recording it.
 */
#include "space/solids/vues.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/noyau.h"
#include "platform/timer.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/vecteurs.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"

namespace kr {
namespace {

// The longest a progressive turn may last, whatever the clock's period.
constexpr std::uint32_t dureeMaxTourPasAPas = 5000;

// The pointer is null before the delete, so a second call, or a figure without a history, does no
// harm.
void libereHistoriqueVuesFigure(TfigureKorimble& f) { delete std::exchange(f.historiqueVues, nullptr); }

// The projection, the hiding solids and the screen records again for the current angles. The
// displays keep their records: they do not depend on the view.
void metEnPlaceVue(TfigureKorimble& f) {
    // The screen axes come first because hiding and projection depend on the direction of view.
    // The old screen records are removed before calculeDessinFigure so that none survives from the
    // former angles.
    calculeRepereEcran(f);
    prepareSolidesCachants(f);
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (objetNumero(f, n).categorie != categorieAffichage) retireDessinObjet(f, n);
    calculeDessinFigure(f);
}

// Needs a history with courante at least 1, which both callers check. It goes through
// fixeAnglesDeVue, not fixeVueEtMemorise, since recording here would cut off the later views.
void fixeVueHistorique(TfigureKorimble& f) {
    const auto& v = f.historiqueVues->vues[static_cast<std::size_t>(f.historiqueVues->courante - 1)];
    fixeAnglesDeVue(f, v[0], v[1], v[2]);
}

}  // namespace

void changeAnglesDeVue(TfigureKorimble& f, double vertical, double horizontal, double frontal) {
    f.angleVertical = vertical;
    f.angleHorizontal = horizontal;
    f.angleFrontal = frontal;
    metEnPlaceVue(f);
    redessineFigure(f);
    f.figureModifiee.vueChangee();
}

void fixeAnglesDeVue(TfigureKorimble& f, double vertical, double horizontal, double frontal) {
    changeAnglesDeVue(f, vertical, horizontal, frontal);
    propageVueAuxFigures(f);
}

void fixeVueEtMemorise(TfigureKorimble& f, double vertical, double horizontal, double frontal) {
    fixeAnglesDeVue(f, vertical, horizontal, frontal);
    memoriseVue(f);
}

void propageVueAuxFigures(TfigureKorimble& f) {
    if (f.exporteRotations == 0) return;
    for (std::int32_t k = 1; k <= nombreFiguresOuvertes; ++k) {
        if (k == f.numeroFigure) continue;
        TfigureKorimble* autre = figureDeNumero(k);
        if (!autre || autre == &f || autre->importeRotations == 0) continue;
        // Calls the variant that does not propagate: two figures that both export and import would
        // otherwise pass the view to each other without end.
        changeAnglesDeVue(*autre, f.angleVertical, f.angleHorizontal, f.angleFrontal);
    }
}

void tourneVue(TfigureKorimble& f, double ax, double ay, double az, double angle) {
    // The rotation of the angles' matrix needs a unit axis; a null one would fill them with
    // nonsense, so it turns by nothing.
    if (!normaliseVecteurNonNul(ax, ay, az)) {
        ax = 1, ay = 0, az = 0;
        angle = 0;
    }
    // The three angles are updated in place; the window keeps the old picture until the caller
    // repaints.
    tourneAngles(f.angleVertical, f.angleHorizontal, f.angleFrontal, ax, ay, az, angle);
    metEnPlaceVue(f);
}

bool tourneVueEtRedessine(TfigureKorimble& f, double ax, double ay, double az, double angle) {
    tourneVue(f, ax, ay, az, angle);
    redessineFigure(f);
    f.figureModifiee.vueChangee();
    propageVueAuxFigures(f);
    return true;
}

bool tourneVueEtMemorise(TfigureKorimble& f, double ax, double ay, double az, double angle) {
    // Leaves before anything is recorded, so a null turn does not add a duplicate view or cut off
    // the later ones.
    if (angle == 0) return false;
    tourneVueEtRedessine(f, ax, ay, az, angle);
    memoriseVue(f);
    return true;
}

bool tourneVueAutourAxeEcran(TfigureKorimble& f, double a1, double a2, double a3, double angle) {
    double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    // The matrix comes back with its first row ahead of the angles and the other two rows after
    // them. The screen axis (1, 0, 0), for instance, gives the space axis (m11, m12, m13).
    matriceRotationAngles(m11, m12, m13, f.angleVertical, f.angleHorizontal, f.angleFrontal, m21, m22, m23, m31,
                          m32, m33);
    // The screen axis times the transpose of the view's matrix.
    return tourneVueEtRedessine(f, a1 * m11 + a2 * m21 + a3 * m31, a1 * m12 + a2 * m22 + a3 * m32,
                                a1 * m13 + a2 * m23 + a3 * m33, angle);
}

void tourneVuePasAPas(TfigureKorimble& f, std::uint8_t n, double dx, double dy, double dz) {
    // A direction that is not unit would turn by the wrong angle; a null one has none.
    if (!normaliseVecteurNonNul(dx, dy, dz)) {
        tourneVueAutourAxeEcran(f, 1, 0, 0, 0);
        return;
    }
    const auto& z = f.axeProfondeur;
    double p = produitScalaire(z[0], z[1], z[2], dx, dy, dz);
    // Either sense of the direction will do, so the nearer one is taken and the turn never exceeds
    // a quarter turn.
    if (p < 0) {
        dx = -dx, dy = -dy, dz = -dz;
        p = -p;
    }
    // This close, about 0.0014 radian, the cross product below is nearly null and would give no
    // reliable axis.
    if (p > 0.999999) {
        tourneVueAutourAxeEcran(f, 1, 0, 0, 0);
        return;
    }
    // Must come before the divisions by n below.
    if (n == 0) return;
    double rx, ry, rz;
    produitVectoriel(rx, ry, rz, dx, dy, dz, z[0], z[1], z[2]);
    normaliseVecteur(rx, ry, rz);
    // The whole angle is shared equally among the steps: p = 0.5 is 60 degrees, so n = 30 gives 2
    // degrees a step.
    const double pas = base::arcCosinus(p) / n;
    // Pausing, not spinning, and never longer than dureeMaxTourPasAPas in all.
    const std::uint32_t pause = std::min<std::uint32_t>(f.delaiHorloge, dureeMaxTourPasAPas / n);
    std::uint32_t repere = plat::tickCount();
    for (int k = 0; k < n; ++k) {
        tourneVueAutourAxeEcran(f, rx, ry, rz, pas);
        // The painting counts in the step's time.
        const std::uint32_t ecoule = plat::tickCount() - repere;
        // The test also keeps the unsigned difference from wrapping into a huge pause when
        // painting took longer than the step.
        if (ecoule < pause) plat::pauseMs(pause - ecoule);
        repere = plat::tickCount();
    }
}

void memoriseVue(TfigureKorimble& f) {
    if (!f.historiqueVues) f.historiqueVues = new ThistoriqueVues{};
    ThistoriqueVues& h = *f.historiqueVues;
    // With courante at 1000, entries 101 to 1000 move down to 1 to 900 and the new view becomes
    // entry 901. The cursor is tested, not derniere: after stepping back to 500 in a full history,
    // the new view simply takes entry 501.
    if (h.courante >= capaciteHistoriqueVues) {
        std::move(h.vues.begin() + vuesOublieesHistorique, h.vues.end(), h.vues.begin());
        h.courante = capaciteHistoriqueVues - vuesOublieesHistorique;
    }
    ++h.courante;
    // Entries past the cursor stay in the array but can no longer be reached, since vueSuivante
    // stops at derniere.
    h.derniere = h.courante;
    h.vues[static_cast<std::size_t>(h.courante - 1)] = {f.angleVertical, f.angleHorizontal, f.angleFrontal};
}

bool vuePrecedente(TfigureKorimble& f) {
    ThistoriqueVues* h = f.historiqueVues;
    // Entry 1 is the oldest, so the cursor never steps back to 0, which stands for an empty
    // history.
    if (!h || h->courante <= 1) return false;
    --h->courante;
    fixeVueHistorique(f);
    return true;
}

bool vueSuivante(TfigureKorimble& f) {
    ThistoriqueVues* h = f.historiqueVues;
    if (!h || h->courante >= h->derniere) return false;
    ++h->courante;
    fixeVueHistorique(f);
    return true;
}

void enregistreVues() { crochetsFigure().libereHistoriqueVues = libereHistoriqueVuesFigure; }

}  // namespace kr
