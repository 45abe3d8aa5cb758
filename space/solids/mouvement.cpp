/*
 * Brings the figure up to date after something has moved, and reads or writes the values of its
 * free objects as one flat list. A change goes through fixed stages: recalculate the objects,
 * pre-draw them, update the traces, rebuild the screen records, then paint. Each stage uses the
 * results of the one before, so their order matters. Where full surfaces are in play, the hiding
 * solids are prepared again and all screen records rebuilt, since a moved solid can alter what is
 * hidden elsewhere; otherwise only the affected objects are rebuilt.
 */
#include "space/solids/mouvement.h"

#include <algorithm>
#include <array>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/tracesecran.h"

namespace kr {

namespace {


// The sign is tested before the cast, which would turn -1 into a huge index.
bool contient(const TensembleObjets& s, int n) { return n >= 0 && s.contient(static_cast<unsigned>(n)); }
void ajoute(TensembleObjets& s, int n) { s.ajoute(static_cast<unsigned>(n)); }

// A drawn object whose display text shows values ("val(") changes with any number.
bool afficheDesValeurs(const TfigureKorimble& f, int n) {
    return objetDessine(objetNumero(f, n).style) && texteAffichageObjet(f, n).find("val(") != std::string::npos;
}

bool couleurDans(const TdescripteurObjet& d, const TensembleObjets& s) {
    // Each slot holds the number of an object that supplies part of the colour; 0 marks an unused
    // slot.
    for (std::uint8_t c : d.style.objetsCouleur)
        if (c != 0 && contient(s, c)) return true;
    return false;
}

bool couleurDependDuPilote(const TfigureKorimble& f, const TdescripteurObjet& d) {
    for (std::uint8_t c : d.style.objetsCouleur)
        if (c != 0 && dependDuPilote(objetNumero(f, c))) return true;
    return false;
}

void recalculeMembres(TfigureKorimble& f, const TensembleObjets& s) {
    // Goes by increasing number, so a member is recalculated after the lower-numbered members it
    // may be built on.
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
        if (contient(s, n)) recalculeObjet(f, n);
}

void recalculeTraces(TfigureKorimble& f, bool toutes) {
    if (!f.traces) return;
    if (toutes)
        calculeTraces(f);
    else
        calculeDerniereTrace(f);
}

void ecranTout(TfigureKorimble& f) {
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (objetDessinable(objetNumero(f, n))) calculeDessinObjet(f, n);
}

// Free points in space stuck to a member come onto it with what depends on them; one that
// cannot stay there (its point depends on it, or its line could not write where it is) goes
// back where it was.
void recolleLesPoints(TfigureKorimble& f, TensembleObjets& s) {
    for (int i = premierObjetUtilisateur; i <= f.nombreObjets; ++i) {
        const TdescripteurObjet& d = objetNumero(f, i);
        const int colle = d.pointColle;
        if (d.codeConstruction != codePointLibreEspace || colle == 0 || !contient(s, colle)) continue;
        if (objetNumero(f, colle).objetInvalide || pointsConfondus(f, i, colle)) continue;
        // Kept so that the point can be put back if the move does not hold.
        const std::array<double, 3> avant{reelObjet1(f, i), reelObjet2(f, i), reelObjet3(f, i)};
        TensembleObjets suivants{};
        ajoute(suivants, i);
        ajouteDependants(f, suivants);
        fixeCoordonnees(f, i, reelObjet1(f, colle), reelObjet2(f, colle), reelObjet3(f, colle));
        if (!ligneLibreEcrivible(f, i)) {
            // Nothing has been recalculated yet, so restoring the coordinates is enough here; the
            // later failure must also recalculate the dependents.
            fixeCoordonnees(f, i, avant[0], avant[1], avant[2]);
            continue;
        }
        recalculeMembres(f, suivants);
        // If the target depends on the point, the recalculation has moved it away or made it
        // invalid, and the two no longer coincide.
        if (!objetNumero(f, colle).objetInvalide && pointsConfondus(f, i, colle)) {
            // Joining the set gets these objects pre-drawn and redrawn by the caller, and lets
            // later points stuck to one of them follow in this same pass.
            s |= suivants;
            continue;
        }
        fixeCoordonnees(f, i, avant[0], avant[1], avant[2]);
        recalculeMembres(f, suivants);
    }
}

// The walk of the free objects of the set over the value list: each object's first real and
// count from the catalogue. The walk ends before an object whose values would pass the limit.
template <class F>
int parcourtObjetsLibres(const TfigureKorimble& f, const TensembleObjets& s, int limite, F&& action) {
    int lus = 0;
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        if (!contient(s, n)) continue;
        const TobjetLibre& l = objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction));
        // An object is visited whole or not at all, and the walk stops instead of trying a smaller
        // one, so list positions stay contiguous. With a limit of 4 and objects of 3 then 2
        // values, it ends after 3.
        if (lus + l.nbReels > limite) break;
        for (int k = 0; k < l.nbReels; ++k) action(n, l.premierReel + k, lus++);
    }
    return lus;
}

}  // namespace

void redessineApresMouvement(TfigureKorimble& f) {
    // Comes first because the screen records below are projected from the pre-drawings.
    preDessineDependantsDuPilote(f);
    // A change of the isolated plane can affect any object, moved or not, so every trace and
    // record is redone.
    if (f.planIsoleActif && f.planIsoleModifie) {
        recalculeTraces(f, true);
        ecranTout(f);
        redessineFigure(f);
        return;
    }
    if (!f.surfacesPleinesPresentes || f.planIsoleActif) {
        recalculeTraces(f, false);
        for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) {
            const TdescripteurObjet& d = objetNumero(f, n);
            if (!objetDessinable(d)) continue;
            // A colour taken from a moved number is evaluated again by the pre-drawing.
            const bool couleur = !dependDuPilote(d) && couleurDependDuPilote(f, d);
            if (couleur) preDessineObjet(f, n);
            if (dependDuPilote(d) || couleur || afficheDesValeurs(f, n)) calculeDessinObjet(f, n);
        }
    } else {
        prepareSolidesCachants(f);
        recalculeTraces(f, true);
        ecranTout(f);
    }
    redessineFigure(f);
    f.figureModifiee = 1;
}

// The set is taken by value because it grows at each stage: dependents, value displays, points
// brought back onto their targets, then objects reached by colour or limiting box.
void recalculeEtRedessineDependants(TfigureKorimble& f, TensembleObjets s) {
    if (s.estVide()) return;
    ajouteDependants(f, s);
    // Displays showing values are added without looking at which number they show, and before the
    // recalculation so that they take part in it.
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
        if (!contient(s, n) && objetNumero(f, n).categorie == categorieAffichage && afficheDesValeurs(f, n)) ajoute(s, n);
    recalculeMembres(f, s);
    recolleLesPoints(f, s);

    f.surfacesPleinesPresentes = 0;
    if (f.planIsoleActif) calculePlanIsole(f);
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        // An object coloured by a member takes its new colour through the pre-drawing.
        if (!objetDessinable(d) ||
            !(contient(s, n) || (d.boiteLimite != 0 && contient(s, d.boiteLimite)) || couleurDans(d, s)))
            continue;
        preDessineObjet(f, n);
        // Added during the loop, so a later object coloured or bounded by this one is pre-drawn
        // too.
        ajoute(s, n);
    }
    restreintDessinsAuPlanIsole(f);

    if (f.surfacesPleinesPresentes) {
        prepareSolidesCachants(f);
        recalculeTraces(f, true);
        ecranTout(f);
    } else {
        recalculeTraces(f, false);
        // Points whose label shows values only need a new screen record, so they join after the
        // pre-drawing.
        for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
            if (!contient(s, n) && objetNumero(f, n).categorie == categoriePoint && afficheDesValeurs(f, n)) ajoute(s, n);
        for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
            const TdescripteurObjet& d = objetNumero(f, n);
            if (objetDessinable(d) && (contient(s, n) || couleurDans(d, s))) calculeDessinObjet(f, n);
        }
        calculeZonesDeDessin(f);
    }
    redessineFigure(f);
    f.figureModifiee = 1;
}

bool placeObjetsLibres(TfigureKorimble& f, const TensembleObjets& ensemble, std::span<const double> valeurs,
                       bool redessine) {
    if (ensemble.estVide()) return true;
    // The minimum is taken before narrowing to int, so a very long list cannot overflow. Objects
    // whose values do not all fit keep their present ones.
    const int limite = static_cast<int>(std::min<std::size_t>(valeurs.size(), capaciteValeursLibres));
    bool deplace = false;
    parcourtObjetsLibres(f, ensemble, limite, [&](int n, int k, int i) {
        // Writing back identical values does not mark the figure as modified.
        if (reelObjet(f, n, k) == valeurs[static_cast<std::size_t>(i)]) return;
        fixeReel(f, n, k, valeurs[static_cast<std::size_t>(i)]);
        deplace = true;
    });
    // A free value moved is a change of the figure's text, whatever redraw follows.
    if (deplace) f.figureModifiee = 1;
    if (redessine) {
        recalculeEtRedessineDependants(f, ensemble);
        return true;
    }
    // Without a redraw the objects are only recalculated: stuck points are not brought back, and
    // pre-drawings and screen records are left for the caller to refresh.
    TensembleObjets s = ensemble;
    ajouteDependants(f, s);
    recalculeMembres(f, s);
    return true;
}

int litValeursObjetsLibres(const TfigureKorimble& f, const TensembleObjets& ensemble, TvaleursLibres& valeurs) {
    // Uses the same walk as placeObjetsLibres, so a list read here can be written back with the
    // same set. The result is the number of values filled; entries past it are left untouched.
    return parcourtObjetsLibres(f, ensemble, capaciteValeursLibres, [&](int n, int k, int i) {
        valeurs[static_cast<std::size_t>(i)] = reelObjet(f, n, k);
    });
}

}  // namespace kr
