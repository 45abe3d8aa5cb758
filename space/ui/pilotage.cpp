// The piloted object of a space figure: its keyboard moves by kind of free object, the points
// glued to what moved, the host told, and the values shared with the other figures.
#include "space/ui/pilotage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/erreurs.h"
#include "base/noyau.h"
#include "base/partage.h"
#include "base/pilotagelibre.h"
#include "base/revision.h"
#include "base/textefigure.h"
#include "platform/types.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "space/model/sauvegardefigure.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/tracesecran.h"
#include "space/text/ecriture.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The rotation steps the keyboard goes through, in degrees; a step on no rung becomes 5.
constexpr std::array<double, 13> echelleRotationClavier{0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 30, 45, 90};
constexpr double pasRotationHorsEchelle = 5;
constexpr double toleranceEchelonRotation = 1e-6;
constexpr double latitudePoleClavier = 90;
constexpr double demiTourClavier = 180;
constexpr double tourClavier = 360;

bool objetPresentClavier(const TfigureKorimble& f, int o) { return o >= 1 && o <= f.nombreObjets; }
bool objetValideClavier(const TfigureKorimble& f, int o) { return objetPresentClavier(f, o) && objet(f, o).objetInvalide == 0; }
bool dansEnsembleClavier(const TensembleObjets& s, int o) { return o >= 0 && o <= 255 && s.contient(static_cast<unsigned>(o)); }
TensembleObjets ensembleDeUnClavier(int o) {
    TensembleObjets s{};
    s.ajoute(static_cast<unsigned>(o));
    return s;
}

TgenreLibre genreLibreClavier(const TfigureKorimble& f, int o) { return genreLibre(objet(f, o).codeConstruction); }
const TobjetLibre& objetLibreClavier(const TfigureKorimble& f, int o) { return objetLibreDeGenre(genreLibreClavier(f, o)); }

// The keyboard step as stored: the object's last real.
int reelDuPasClavier(const TfigureKorimble& f, int o) { return objet(f, o).nbReels; }
double pasStockeClavier(const TfigureKorimble& f, int o) {
    const int k = reelDuPasClavier(f, o);
    return k >= 1 ? reelObjet(f, o, k) : 1;
}
// A whole step: rounded within the coordinate bounds, at least 1.
double pasEntierClavier(double x) { return std::max<double>(1, base::arrondiCoordonnee(x)); }

void ajouteAuReelClavier(TfigureKorimble& f, int o, int k, double v) { fixeReel(f, o, k, reelObjet(f, o, k) + v); }

std::array<double, 3> coordonneesClavier(const TfigureKorimble& f, int o) {
    return {reelObjet1(f, o), reelObjet2(f, o), reelObjet3(f, o)};
}
void placeClavier(TfigureKorimble& f, int o, const std::array<double, 3>& c) { fixeCoordonnees(f, o, c[0], c[1], c[2]); }

bool monteClavier(std::uint8_t k) {
    return k == touchePiloteHaut || k == touchePiloteDroite || k == touchePilotePageHaut;
}

// A parameter kept in a real by a shared rule: false, nothing written, when the rule refuses.
template <class Regle>
bool avanceReelClavier(TfigureKorimble& f, int p, int k, Regle&& regle) {
    double t = reelObjet(f, p, k);
    if (!regle(t)) return false;
    fixeReel(f, p, k, t);
    return true;
}

// Two parameters u (real ku) and v (real kv): Up and Down move v, Right and Left move u.
void avanceDeuxAxesClavier(TfigureKorimble& f, int p, std::uint8_t k, double s, int ku, int kv) {
    switch (k) {
    case touchePiloteHaut: ajouteAuReelClavier(f, p, kv, s); break;
    case touchePiloteBas: ajouteAuReelClavier(f, p, kv, -s); break;
    case touchePiloteDroite: ajouteAuReelClavier(f, p, ku, s); break;
    case touchePiloteGauche: ajouteAuReelClavier(f, p, ku, -s); break;
    default: break;
    }
}
// Three coordinates from real kx on: y and z as above, and Page Up and Page Down move x towards
// the viewer and away.
void avanceTroisAxesClavier(TfigureKorimble& f, int p, std::uint8_t k, double s, int kx) {
    if (k == touchePilotePageHaut) ajouteAuReelClavier(f, p, kx, -s);
    else if (k == touchePilotePageBas) ajouteAuReelClavier(f, p, kx, s);
    else avanceDeuxAxesClavier(f, p, k, s, kx + 1, kx + 2);
}

// A longitude brought into (-180, 180] by whole turns, however large the step that moved it: the
// settings line that writes it is refused beyond.
double longitudeDansUnTour(double longitude) {
    longitude = std::remainder(longitude, tourClavier);
    return longitude <= -demiTourClavier ? longitude + tourClavier : longitude;
}

// Longitude (real kl) and latitude (real kl + 1) on a sphere, in degrees: no longitude move at
// a pole, and the page keys move nothing.
bool avanceSurSphereClavier(TfigureKorimble& f, int p, std::uint8_t k, double s, int kl) {
    const int kb = kl + 1;
    const double latitude = reelObjet(f, p, kb);
    switch (k) {
    case touchePiloteHaut:
        if (latitude == latitudePoleClavier) return false;
        fixeReel(f, p, kb, std::min(latitudePoleClavier, latitude + s));
        return true;
    case touchePiloteBas:
        if (latitude == -latitudePoleClavier) return false;
        fixeReel(f, p, kb, std::max(-latitudePoleClavier, latitude - s));
        return true;
    case touchePiloteDroite: {
        if (std::fabs(latitude) == latitudePoleClavier) return false;
        fixeReel(f, p, kl, longitudeDansUnTour(reelObjet(f, p, kl) + s));
        return true;
    }
    case touchePiloteGauche: {
        if (std::fabs(latitude) == latitudePoleClavier) return false;
        fixeReel(f, p, kl, longitudeDansUnTour(reelObjet(f, p, kl) - s));
        return true;
    }
    default: return true;
    }
}

// One key step of p by its kind of free object, on the reals its kind's row says place it:
// false, nothing changed, when refused.
bool avanceObjetLibreClavier(TfigureKorimble& f, int p, std::uint8_t k, double s) {
    const bool haut = monteClavier(k);
    const bool boucle = pilotageEnBoucle(objet(f, p));
    const TgenreLibre genre = genreLibreClavier(f, p);
    const int r = objetLibreDeGenre(genre).premierReel;
    const auto borne = [&](bool fermee) {
        return avanceReelClavier(f, p, r, [&](double& t) { return base::avanceParametreBorne(t, haut, s, fermee); });
    };
    switch (genre) {
    case TgenreLibre::surDroiteGraduee:
    case TgenreLibre::surDroite:
    case TgenreLibre::surCercle:
    case TgenreLibre::reel:
    case TgenreLibre::entier: ajouteAuReelClavier(f, p, r, haut ? s : -s); return true;
    case TgenreLibre::coordonneesEntieres:
    case TgenreLibre::espace: avanceTroisAxesClavier(f, p, k, s, r); return true;
    case TgenreLibre::surSegment:
    case TgenreLibre::surArc: return borne(true);
    case TgenreLibre::surDemiDroite: return borne(false);
    case TgenreLibre::entierDansIntervalle: {
        // The value (real 1) wraps over the integers of the bounds (reals 2 and 3).
        const double valeur = reelObjet1(f, p), a = reelObjet2(f, p), b = reelObjet3(f, p);
        return avanceReelClavier(f, p, r, [&](double& t) {
            return base::avanceEntierIntervalle(valeur, a, b, t, haut, s, boucle);
        });
    }
    case TgenreLibre::reelDansIntervalle:
        return avanceReelClavier(f, p, r, [&](double& t) { return base::avanceReelIntervalle(t, haut, s, boucle); });
    case TgenreLibre::plan:
    case TgenreLibre::polygone: avanceDeuxAxesClavier(f, p, k, s, r, r + 1); return true;
    case TgenreLibre::sphere: return avanceSurSphereClavier(f, p, k, s, r);
    case TgenreLibre::aucun: return true;
    }
    return true;
}

// Recomputes the members of the set, in increasing order.
void recalculeMembresClavier(TfigureKorimble& f, const TensembleObjets& s) {
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
        if (dansEnsembleClavier(s, n)) recalculeObjet(f, n);
}

// A drawn object whose displayed text shows values changes with any number.
bool montreDesValeursClavier(const TfigureKorimble& f, int n) {
    return objetDessine(objet(f, n).style) && texteAffichageObjet(f, n).find("val(") != std::string::npos;
}
bool couleurVenantDeClavier(const TdescripteurObjet& d, const TensembleObjets& s) {
    return std::any_of(d.style.objetsCouleur.begin(), d.style.objetsCouleur.end(),
                       [&](std::uint8_t c) { return c != 0 && dansEnsembleClavier(s, c); });
}

void ecranDeToutClavier(TfigureKorimble& f) {
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (objetDessinable(objet(f, n))) calculeDessinObjet(f, n);
}

}  // namespace

void choisitObjetPilote(TfigureKorimble& f, int o) {
    if (!objetValideClavier(f, o)) return;
    f.objetPilote = static_cast<std::uint8_t>(o);
    marqueDependantsPilote(f);
}

void marqueDependantsPilote(TfigureKorimble& f) {
    for (int i = premierObjetUtilisateur; i <= f.nombreObjets; ++i)
        fixeMarqueObjet(objetNumero(f, i), marqueDependDuPilote, false);
    const int p = f.objetPilote;
    if (!objetPresentClavier(f, p)) return;
    TensembleObjets marques = ensembleDeUnClavier(p);
    fixeMarqueObjet(objetNumero(f, p), marqueDependDuPilote, true);
    for (int i = p + 1; i <= f.nombreObjets; ++i) {
        if ((ensembleAntecedents(f, i) & marques).estVide()) continue;
        // A locus whose variable is the piloted object does not change when it moves.
        if (objet(f, i).codeConstruction == codeLieu && antecedent2(f, i) == p) continue;
        marques.ajoute(static_cast<unsigned>(i));
        fixeMarqueObjet(objetNumero(f, i), marqueDependDuPilote, true);
    }
}

void recalculeDependantsPilote(TfigureKorimble& f) {
    for (int i = std::max<int>(f.objetPilote, 1); i <= f.nombreObjets; ++i) {
        const TdescripteurObjet& d = objet(f, i);
        if (dependDuPilote(d) && d.categorie != categorieCourbe) recalculeObjet(f, i);
    }
    // Curves last: they sample what they are built on, within their limiting solid.
    for (int i = premierObjetDessine; i <= f.nombreObjets; ++i) {
        const TdescripteurObjet& d = objet(f, i);
        if (d.categorie != categorieCourbe) continue;
        const int lie = d.boiteLimite;
        if (dependDuPilote(d) || (objetPresentClavier(f, lie) && dependDuPilote(objet(f, lie)))) recalculeObjet(f, i);
    }
}

double pasDePilotage(const TfigureKorimble& f) {
    const int p = f.objetPilote;
    if (!objetValideClavier(f, p)) return 1;
    const double s = pasStockeClavier(f, p);
    const bool reference = referencePasPilotage(objet(f, p));
    const auto distanceAB = [&] { return longueurVecteur(f, antecedent1(f, p), antecedent2(f, p)); };
    switch (genreLibreClavier(f, p)) {
    case TgenreLibre::surDroiteGraduee:
    case TgenreLibre::coordonneesEntieres:
    case TgenreLibre::entierDansIntervalle: return pasEntierClavier(s);
    case TgenreLibre::surSegment: return reference ? s / distanceAB() : s;
    case TgenreLibre::surDemiDroite:
    case TgenreLibre::surDroite: return reference ? s : s / distanceAB();
    case TgenreLibre::surCercle: {
        const int c = antecedent1(f, p);
        return reference ? s / reelObjet7(f, c) : s * 2 * std::numbers::pi;
    }
    case TgenreLibre::surArc: {
        const int a = antecedent1(f, p);
        return reference ? s / (reelObjet11(f, a) * reelObjet7(f, a)) : s;
    }
    case TgenreLibre::reelDansIntervalle: {
        const double largeur = std::fabs(reelObjet3(f, p) - reelObjet2(f, p));
        return largeur == 0 ? 0 : s / largeur;
    }
    case TgenreLibre::reel: return s;
    case TgenreLibre::entier: return std::round(s);
    case TgenreLibre::espace:
    case TgenreLibre::plan:
    case TgenreLibre::polygone: return s;
    case TgenreLibre::sphere: {
        if (!reference) return s;
        TsphereEspace sphere;
        // No sphere to measure against: a step of no size.
        if (!sphereObjet(f, antecedent1(f, p), sphere)) return std::numeric_limits<double>::infinity();
        return s * demiTourClavier / (std::numbers::pi * sphere.rayon);
    }
    case TgenreLibre::aucun: return 1;
    }
    return 1;
}

bool changePasDePilotage(TfigureKorimble& f, double facteur) {
    const int p = f.objetPilote;
    if (!objetPresentClavier(f, p) || nonModifiable(objet(f, p))) return false;
    const int k = reelDuPasClavier(f, p);
    if (k < 1) return false;
    const double ancien = reelObjet(f, p, k);
    double nouveau = ancien;
    if (!base::pasPilotageApresTouche(ancien, facteur, nouveau)) return false;
    if (objetLibreClavier(f, p).pasEntier) nouveau = std::max(1.0, std::round(nouveau));
    if (nouveau == ancien) return false;
    fixeReel(f, p, k, nouveau);
    f.figureModifiee = 1;
    return true;
}

bool changePasRotation(TfigureKorimble& f, std::uint8_t code) {
    const double pas = f.pasRotationClavier;
    const auto trouve = std::find_if(echelleRotationClavier.begin(), echelleRotationClavier.end(),
                                     [&](double e) { return std::fabs(e - pas) <= toleranceEchelonRotation; });
    if (trouve == echelleRotationClavier.end()) {
        f.pasRotationClavier = pasRotationHorsEchelle;
    } else if (code == commandePasRotationPlus) {
        f.pasRotationClavier = trouve + 1 == echelleRotationClavier.end() ? *trouve : *(trouve + 1);
    } else {
        f.pasRotationClavier = trouve == echelleRotationClavier.begin() ? *trouve : *(trouve - 1);
    }
    f.figureModifiee = 1;
    return true;
}

bool piloteAuClavier(TfigureKorimble& f, std::uint8_t code) {
    const int p = f.objetPilote;
    if (!objetValideClavier(f, p) || code < touchePiloteHaut || code > touchePilotePageBas) return false;
    const double s = pasDePilotage(f);
    // A step of no finite size (a support of no length) moves nothing.
    if (!std::isfinite(s)) return false;
    const int g = objet(f, p).pointColle;
    const std::array<double, 3> avant = g != 0 ? coordonneesClavier(f, p) : std::array<double, 3>{};
    const bool etaitColle = g != 0 && objetValideClavier(f, g) && pointsConfondus(f, p, g);
    // A step is a request: kept only if the figure can still be saved after what it moves
    // (its dependants, the points that join it), decided before the host and the peers hear of it.
    ChangementDemande changement(f);
    const base::ValeursEcrites libres = valeursLibres(f);
    if (!avanceObjetLibreClavier(f, p, code, s)) {
        changement.renonce();
        return false;
    }
    // A step to a value its own line could not write back (a step from a line, of more digits
    // than the settings line holds) stops there without a word, as at the end of an interval.
    if (!base::ligneEcrivible([&] { return valeursObjetLibre(f, p); })) {
        changement.renonce();
        return false;
    }
    if (g == 0) {
        recalculeEtRedessineDependants(f, ensembleDeUnClavier(p));
        f.figureModifiee = 1;
        f.dernierLibreBouge = static_cast<std::uint8_t>(p);
        if (valeursLibres(f) != libres) changement.texteChange();
        if (!changement.accepte()) return false;
        signaleMouvementPilote(f, raisonMouvementClavier);
        return true;
    }
    recalculeDependantsPilote(f);
    if (!objetValideClavier(f, g)) {
        if (etaitColle) {
            // Glued to a point that vanished: it stays where it was.
            placeClavier(f, p, avant);
            recalculeDependantsPilote(f);
            changement.accepte();
            return false;
        }
        redessineApresMouvement(f);
        if (valeursLibres(f) != libres) changement.texteChange();
        if (!changement.accepte()) return false;
        signaleMouvementPilote(f, raisonMouvementClavier);
        return true;
    }
    const std::array<double, 3> apres = coordonneesClavier(f, p);
    placeClavier(f, p, coordonneesClavier(f, g));
    // A join its settings line could not write back is not made, as a step that cannot be
    // written is not: the point keeps the position its step gave it.
    const bool ecrivible = ligneLibreEcrivible(f, p);
    if (ecrivible) recalculeDependantsPilote(f);
    if (ecrivible && pointsConfondus(f, p, g)) {
        TensembleObjets deplaces{};
        entraineObjetsColles(f, deplaces);
        redessineEnsembleModifie(f, deplaces);
    } else {
        placeClavier(f, p, apres);
        if (ecrivible) recalculeDependantsPilote(f);
        redessineApresMouvement(f);
    }
    if (valeursLibres(f) != libres) changement.texteChange();
    if (!changement.accepte()) return false;
    signaleMouvementPilote(f, raisonMouvementClavier);
    return true;
}

void entraineObjetsColles(TfigureKorimble& f, TensembleObjets& deplaces) {
    const int p = f.objetPilote;
    deplaces = {};
    if (!objetPresentClavier(f, p)) return;
    deplaces = ensembleDeUnClavier(p);
    ajouteDependants(f, deplaces);
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        if (n == p || genreLibreClavier(f, n) != TgenreLibre::espace) continue;
        const int d = objet(f, n).pointColle;
        if (d == 0 || !dansEnsembleClavier(deplaces, d) || !objetValideClavier(f, d) || pointsConfondus(f, n, d)) continue;
        const std::array<double, 3> gardees = coordonneesClavier(f, n);
        TensembleObjets suivants = ensembleDeUnClavier(n);
        ajouteDependants(f, suivants);
        placeClavier(f, n, coordonneesClavier(f, d));
        // One whose line could not write where its target went stays where it was.
        if (!ligneLibreEcrivible(f, n)) {
            placeClavier(f, n, gardees);
            continue;
        }
        recalculeMembresClavier(f, suivants);
        if (objetValideClavier(f, d) && pointsConfondus(f, n, d)) {
            deplaces |= suivants;
        } else {
            placeClavier(f, n, gardees);
            recalculeMembresClavier(f, suivants);
        }
    }
}

void redessineEnsembleModifie(TfigureKorimble& f, const TensembleObjets& s) {
    preDessineEnsemble(f, s);
    if (f.planIsoleActif && f.planIsoleModifie) {
        if (f.traces) calculeTraces(f);
        ecranDeToutClavier(f);
    } else if (!f.surfacesPleinesPresentes && !f.planIsoleActif) {
        if (f.traces) calculeDerniereTrace(f);
        for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) {
            const TdescripteurObjet& d = objet(f, n);
            if (objetDessinable(d) && (dansEnsembleClavier(s, n) || couleurVenantDeClavier(d, s) || montreDesValeursClavier(f, n)))
                calculeDessinObjet(f, n);
        }
    } else {
        prepareSolidesCachants(f);
        if (f.traces) calculeTraces(f);
        ecranDeToutClavier(f);
    }
    redessineFigure(f);
    f.figureModifiee = 1;
}

bool signaleMouvementEtVerifie(TfigureKorimble& f, std::uint8_t raison) {
    if (f.fenetreHote != 0) {
        const std::int32_t numero = f.numeroFigure;
        const bool enTable = figureDeNumero(numero) == &f;
        plat::send(f.fenetreHote, plat::WM_KEYUP, static_cast<plat::WParam>(toucheMobileBouge + raison),
                   static_cast<plat::LParam>(f.objetPilote));
        // The host may have destroyed the figure while it handled the notice.
        if (enTable && figureDeNumero(numero) != &f) return false;
    }
    if (raison != raisonMouvementSaisie) exporteValeursPartagees(f);
    return true;
}

void signaleMouvementPilote(TfigureKorimble& f, std::uint8_t raison) { signaleMouvementEtVerifie(f, raison); }

void exporteValeursPartagees(TfigureKorimble& f) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!f.octetValeursPartagees || !t || !base::existeInscription(t)) return;
    bool change = false;
    const int nombre = std::min<int>(t->nombreDeNomsPartages, nombreMaxNomsPartages);
    for (int k = 0; k < nombre; ++k) {
        const int m = numeroObjetDesigne(f, t->nomsPartages[static_cast<std::size_t>(k)].vue());
        if (!objetPresentClavier(f, m)) continue;
        const TdescripteurObjet& d = objet(f, m);
        const double valeur = d.nbReels > 0 ? reelObjet1(f, m) : 0;
        double& partagee = t->valeursPartagees[static_cast<std::size_t>(k)];
        std::uint8_t& indefini = t->invalidesPartages[static_cast<std::size_t>(k)];
        if (valeur == partagee && indefini == d.objetInvalide) continue;
        indefini = d.objetInvalide;
        if (d.objetInvalide == 0) partagee = valeur;
        change = true;
    }
    // The figure's own list is known by the window it was registered with.
    if (change) base::propageVariablesPartagees(t, fenetreVariablesPartagees(f));
}

// Of what the figure's text writes, a clock's tick or values taken in can move only free objects'
// values (a point stuck to one that moves follows it): the reals their settings lines write and
// the step their piloting lines may write. Their other reals (where a point on a moving segment
// lies, the bounds of an interval) are not written, and move with no change of the figure.
base::ValeursEcrites valeursLibres(const TfigureKorimble& f) {
    base::ValeursEcrites v;
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) {
        const TdescripteurObjet& o = objetNumero(f, k);
        if (!objetLibre(o)) continue;
        const TobjetLibre& libre = objetLibreDeGenre(genreLibre(o.codeConstruction));
        for (int i = 0; i < libre.nbReels; ++i) v.ajoute(reelObjet(f, k, reelEcritLibre(libre, i)));
        if (o.nbReels > 0) v.ajoute(reelObjet(f, k, o.nbReels));
    }
    return v;
}

namespace {

// What taking shared values in needs of the space's objects (base/partage.h).
struct ImportationKorimble {
    static bool present(const TfigureKorimble& f, int o) { return objetPresentClavier(f, o); }
    static std::uint8_t& invalide(TfigureKorimble& f, int o) { return objetNumero(f, o).objetInvalide; }
    static double* valeur(TfigureKorimble& f, int o) {
        const TdescripteurObjet& d = objetNumero(f, o);
        return d.nbReels > 0 ? &reelNumero(f, d.premierReel) : nullptr;
    }
    static void recalcule(TfigureKorimble& f, const TensembleObjets& importes) {
        TensembleObjets construits = importes;
        ajouteDependants(f, construits);
        recalculeEtRedessineDependants(f, construits - importes);
    }
    static base::ValeursEcrites valeursEcrites(const TfigureKorimble& f) { return valeursLibres(f); }
    static std::optional<std::size_t> ligne(const TfigureKorimble& f, int o) {
        // Written inside the check, which counts the values written that no reader takes.
        return base::longueurLigneEcrivible([&] { return valeursObjetLibre(f, o); });
    }
    static void signale(TfigureKorimble& f, bool ecrivible) {
        if (ecrivible) ChangementsKorimble::signale(f, true, false);
        else signaleTailleFigure(f);
    }
    static std::optional<std::size_t> longueurTexte(const TfigureKorimble& f) {
        std::string t;
        if (ecritTexteFigure(f, t) != 0) return std::nullopt;
        return t.size();
    }
};

}  // namespace

void integreImportation(TfigureKorimble& f) {
    base::integreImportationFigure<ImportationKorimble>(f, f.variablesPartagees);
}

void installePilotage() {
    crochetsCreation.marqueDependantsPilote = marqueDependantsPilote;
    crochetsCreation.exporteValeursPartagees = exporteValeursPartagees;
    crochetsCommandes().choisitObjetPilote = choisitObjetPilote;
    crochetsCommandes().signaleMouvementPilote = [](TfigureKorimble& f, int raison) {
        signaleMouvementPilote(f, static_cast<std::uint8_t>(raison));
    };
}

}  // namespace kr

void KRimporteMouvement(std::int32_t numero) {
    base::gardeEntree([&] {
        if (kr::TfigureKorimble* f = kr::figureDeNumero(numero)) kr::integreImportation(*f);
    });
}
