// The piloted object of a space figure: its keyboard moves by kind of free object, the points
// glued to what moved, the host told, and the values shared with the other figures.
#include "space/ui/pilotage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>

#include "base/erreurs.h"
#include "base/noyau.h"
#include "base/partage.h"
#include "base/pilotagelibre.h"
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
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/tracesecran.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace pilotageclavier {

// Steps of a moved parameter beyond these are refused.
constexpr double pasMaximal = 1e6;
constexpr double pasMinimal = 1e-6;
// The rotation steps the keyboard goes through, in degrees; a step on no rung becomes 5.
constexpr std::array<double, 13> echelleRotation{0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 30, 45, 90};
constexpr double pasRotationHorsEchelle = 5;
constexpr double toleranceEchelon = 1e-6;
constexpr double latitudePole = 90;
constexpr double demiTour = 180;
constexpr double tour = 360;

bool present(const TfigureKorimble& f, int o) { return o >= 1 && o <= f.nombreObjets; }
bool valide(const TfigureKorimble& f, int o) { return present(f, o) && objet(f, o).objetInvalide == 0; }
bool dans(const TensembleObjets& s, int o) { return o >= 0 && o <= 255 && s.contient(static_cast<unsigned>(o)); }
TensembleObjets singleton(int o) {
    TensembleObjets s{};
    s.ajoute(static_cast<unsigned>(o));
    return s;
}

TgenreLibre genreDe(const TfigureKorimble& f, int o) { return genreLibre(objet(f, o).codeConstruction); }
const TobjetLibre& libreDe(const TfigureKorimble& f, int o) { return objetLibreDeGenre(genreDe(f, o)); }

// The keyboard step as stored: the object's last real.
int reelDuPas(const TfigureKorimble& f, int o) { return objet(f, o).nbReels; }
double pasStocke(const TfigureKorimble& f, int o) {
    const int k = reelDuPas(f, o);
    return k >= 1 ? reelObjet(f, o, k) : 1;
}
// A whole step: rounded within the coordinate bounds, at least 1.
double pasEntier(double x) { return std::max<double>(1, base::arrondiCoordonnee(x)); }

void ajouteAuReel(TfigureKorimble& f, int o, int k, double v) { fixeReel(f, o, k, reelObjet(f, o, k) + v); }

std::array<double, 3> coordonnees(const TfigureKorimble& f, int o) {
    return {reelObjet1(f, o), reelObjet2(f, o), reelObjet3(f, o)};
}
void place(TfigureKorimble& f, int o, const std::array<double, 3>& c) { fixeCoordonnees(f, o, c[0], c[1], c[2]); }

bool monte(std::uint8_t k) {
    return k == touchePiloteHaut || k == touchePiloteDroite || k == touchePilotePageHaut;
}

// A parameter kept in a real by a shared rule: false, nothing written, when the rule refuses.
template <class Regle>
bool avanceReel(TfigureKorimble& f, int p, int k, Regle&& regle) {
    double t = reelObjet(f, p, k);
    if (!regle(t)) return false;
    fixeReel(f, p, k, t);
    return true;
}

// The three coordinates of a point moved by the six keys: reals x, y, z in their key order.
void avanceTroisAxes(TfigureKorimble& f, int p, std::uint8_t k, double s, int kx, int ky, int kz) {
    switch (k) {
    case touchePiloteHaut: ajouteAuReel(f, p, kz, s); break;
    case touchePiloteBas: ajouteAuReel(f, p, kz, -s); break;
    case touchePiloteDroite: ajouteAuReel(f, p, ky, s); break;
    case touchePiloteGauche: ajouteAuReel(f, p, ky, -s); break;
    case touchePilotePageHaut: ajouteAuReel(f, p, kx, -s); break;
    case touchePilotePageBas: ajouteAuReel(f, p, kx, s); break;
    default: break;
    }
}

// Longitude (real 4) and latitude (real 5) on a sphere: no longitude move at a pole.
bool avanceSurSphere(TfigureKorimble& f, int p, std::uint8_t k, double s) {
    const double latitude = reelObjet5(f, p);
    switch (k) {
    case touchePiloteHaut:
        if (latitude == latitudePole) return false;
        fixeReel(f, p, 5, std::min(latitudePole, latitude + s));
        return true;
    case touchePiloteBas:
        if (latitude == -latitudePole) return false;
        fixeReel(f, p, 5, std::max(-latitudePole, latitude - s));
        return true;
    case touchePiloteDroite: {
        if (std::fabs(latitude) == latitudePole) return false;
        double longitude = reelObjet4(f, p) + s;
        if (longitude > demiTour) longitude -= tour;
        fixeReel(f, p, 4, longitude);
        return true;
    }
    case touchePiloteGauche: {
        if (std::fabs(latitude) == latitudePole) return false;
        double longitude = reelObjet4(f, p) - s;
        if (longitude <= -demiTour) longitude += tour;
        fixeReel(f, p, 4, longitude);
        return true;
    }
    default: return true;
    }
}

// One key step of p by its kind of free object: false, nothing changed, when refused.
bool avanceObjetLibre(TfigureKorimble& f, int p, std::uint8_t k, double s) {
    const bool haut = monte(k);
    const bool boucle = pilotageEnBoucle(objet(f, p));
    switch (genreDe(f, p)) {
    case TgenreLibre::surDroiteGraduee:
    case TgenreLibre::surDroite:
    case TgenreLibre::surCercle: ajouteAuReel(f, p, 4, haut ? s : -s); return true;
    case TgenreLibre::coordonneesEntieres: avanceTroisAxes(f, p, k, s, 4, 5, 6); return true;
    case TgenreLibre::surSegment:
    case TgenreLibre::surArc:
        return avanceReel(f, p, 4, [&](double& t) { return base::avanceParametreBorne(t, haut, s, true); });
    case TgenreLibre::surDemiDroite:
        return avanceReel(f, p, 4, [&](double& t) { return base::avanceParametreBorne(t, haut, s, false); });
    case TgenreLibre::entierDansIntervalle: {
        const double valeur = reelObjet1(f, p), a = reelObjet2(f, p), b = reelObjet3(f, p);
        return avanceReel(f, p, 4, [&](double& t) {
            return base::avanceEntierIntervalle(valeur, a, b, t, haut, s, boucle);
        });
    }
    case TgenreLibre::reelDansIntervalle:
        return avanceReel(f, p, 4, [&](double& t) { return base::avanceReelIntervalle(t, haut, s, boucle); });
    case TgenreLibre::reel:
    case TgenreLibre::entier: ajouteAuReel(f, p, 1, haut ? s : -s); return true;
    case TgenreLibre::espace: avanceTroisAxes(f, p, k, s, 1, 2, 3); return true;
    case TgenreLibre::plan:
    case TgenreLibre::polygone:
        if (k != touchePilotePageHaut && k != touchePilotePageBas) avanceTroisAxes(f, p, k, s, 0, 4, 5);
        return true;
    case TgenreLibre::sphere: return avanceSurSphere(f, p, k, s);
    case TgenreLibre::aucun: return true;
    }
    return true;
}

// Recomputes the members of the set, in increasing order.
void recalculeMembres(TfigureKorimble& f, const TensembleObjets& s) {
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n)
        if (dans(s, n)) recalculeObjet(f, n);
}

// A drawn object whose displayed text shows values changes with any number.
bool montreDesValeurs(const TfigureKorimble& f, int n) {
    return objetDessine(objet(f, n).style) && texteAffichageObjet(f, n).find("val(") != std::string::npos;
}
bool couleurVenantDe(const TdescripteurObjet& d, const TensembleObjets& s) {
    return std::any_of(d.style.objetsCouleur.begin(), d.style.objetsCouleur.end(),
                       [&](std::uint8_t c) { return c != 0 && dans(s, c); });
}

void ecranDeTout(TfigureKorimble& f) {
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n)
        if (objetDessinable(objet(f, n))) calculeDessinObjet(f, n);
}

}  // namespace pilotageclavier

using namespace pilotageclavier;

void choisitObjetPilote(TfigureKorimble& f, int o) {
    if (!valide(f, o)) return;
    f.objetPilote = static_cast<std::uint8_t>(o);
    marqueDependantsPilote(f);
}

void marqueDependantsPilote(TfigureKorimble& f) {
    for (int i = premierObjetUtilisateur; i <= f.nombreObjets; ++i)
        fixeMarqueObjet(objetNumero(f, i), marqueDependDuPilote, false);
    const int p = f.objetPilote;
    if (!present(f, p)) return;
    TensembleObjets marques = singleton(p);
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
        if (dependDuPilote(d) || (present(f, lie) && dependDuPilote(objet(f, lie)))) recalculeObjet(f, i);
    }
}

double pasDePilotage(const TfigureKorimble& f) {
    const int p = f.objetPilote;
    if (!valide(f, p)) return 1;
    const double s = pasStocke(f, p);
    const bool reference = referencePasPilotage(objet(f, p));
    const auto distanceAB = [&] { return longueurVecteur(f, antecedent1(f, p), antecedent2(f, p)); };
    switch (genreDe(f, p)) {
    case TgenreLibre::surDroiteGraduee:
    case TgenreLibre::coordonneesEntieres:
    case TgenreLibre::entierDansIntervalle: return pasEntier(s);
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
        return s * demiTour / (std::numbers::pi * sphere.rayon);
    }
    case TgenreLibre::aucun: return 1;
    }
    return 1;
}

bool changePasDePilotage(TfigureKorimble& f, double facteur) {
    const int p = f.objetPilote;
    if (!present(f, p) || nonModifiable(objet(f, p))) return false;
    const int k = reelDuPas(f, p);
    if (k < 1) return false;
    const double ancien = reelObjet(f, p, k);
    double nouveau = ancien * facteur;
    if (!(std::fabs(nouveau) <= pasMaximal) || std::fabs(nouveau) < pasMinimal) return false;
    if (libreDe(f, p).pasEntier) nouveau = std::max(1.0, std::round(nouveau));
    if (nouveau == ancien) return false;
    fixeReel(f, p, k, nouveau);
    f.figureModifiee = 1;
    return true;
}

bool changePasRotation(TfigureKorimble& f, std::uint8_t code) {
    const double pas = f.pasRotationClavier;
    const auto trouve = std::find_if(echelleRotation.begin(), echelleRotation.end(),
                                     [&](double e) { return std::fabs(e - pas) <= toleranceEchelon; });
    if (trouve == echelleRotation.end()) {
        f.pasRotationClavier = pasRotationHorsEchelle;
    } else if (code == commandePasRotationPlus) {
        f.pasRotationClavier = trouve + 1 == echelleRotation.end() ? *trouve : *(trouve + 1);
    } else {
        f.pasRotationClavier = trouve == echelleRotation.begin() ? *trouve : *(trouve - 1);
    }
    f.figureModifiee = 1;
    return true;
}

bool piloteAuClavier(TfigureKorimble& f, std::uint8_t code) {
    const int p = f.objetPilote;
    if (!valide(f, p) || code < touchePiloteHaut || code > touchePilotePageBas) return false;
    const double s = pasDePilotage(f);
    // A step of no finite size (a support of no length) moves nothing.
    if (!std::isfinite(s)) return false;
    const int g = objet(f, p).pointColle;
    const std::array<double, 3> avant = g != 0 ? coordonnees(f, p) : std::array<double, 3>{};
    const bool etaitColle = g != 0 && valide(f, g) && pointsConfondus(f, p, g);
    if (!avanceObjetLibre(f, p, code, s)) return false;
    if (g == 0) {
        recalculeEtRedessineDependants(f, singleton(p));
        f.figureModifiee = 1;
        f.dernierLibreBouge = static_cast<std::uint8_t>(p);
        signaleMouvementPilote(f, raisonMouvementClavier);
        return true;
    }
    recalculeDependantsPilote(f);
    if (!valide(f, g)) {
        if (etaitColle) {
            // Glued to a point that vanished: it stays where it was.
            place(f, p, avant);
            recalculeDependantsPilote(f);
            return false;
        }
        redessineApresMouvement(f);
        signaleMouvementPilote(f, raisonMouvementClavier);
        return true;
    }
    const std::array<double, 3> apres = coordonnees(f, p);
    place(f, p, coordonnees(f, g));
    recalculeDependantsPilote(f);
    if (pointsConfondus(f, p, g)) {
        TensembleObjets deplaces{};
        entraineObjetsColles(f, deplaces);
        redessineEnsembleModifie(f, deplaces);
    } else {
        place(f, p, apres);
        recalculeDependantsPilote(f);
        redessineApresMouvement(f);
    }
    signaleMouvementPilote(f, raisonMouvementClavier);
    return true;
}

void entraineObjetsColles(TfigureKorimble& f, TensembleObjets& deplaces) {
    const int p = f.objetPilote;
    deplaces = {};
    if (!present(f, p)) return;
    deplaces = singleton(p);
    ajouteDependants(f, deplaces);
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        if (n == p || genreDe(f, n) != TgenreLibre::espace) continue;
        const int d = objet(f, n).pointColle;
        if (d == 0 || !dans(deplaces, d) || !valide(f, d) || pointsConfondus(f, n, d)) continue;
        const std::array<double, 3> gardees = coordonnees(f, n);
        TensembleObjets suivants = singleton(n);
        ajouteDependants(f, suivants);
        place(f, n, coordonnees(f, d));
        recalculeMembres(f, suivants);
        if (valide(f, d) && pointsConfondus(f, n, d)) {
            deplaces |= suivants;
        } else {
            place(f, n, gardees);
            recalculeMembres(f, suivants);
        }
    }
}

void redessineEnsembleModifie(TfigureKorimble& f, const TensembleObjets& s) {
    preDessineEnsemble(f, s);
    if (f.planIsoleActif && f.planIsoleModifie) {
        if (f.traces) calculeTraces(f);
        ecranDeTout(f);
    } else if (!f.surfacesPleinesPresentes && !f.planIsoleActif) {
        if (f.traces) calculeDerniereTrace(f);
        for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) {
            const TdescripteurObjet& d = objet(f, n);
            if (objetDessinable(d) && (dans(s, n) || couleurVenantDe(d, s) || montreDesValeurs(f, n)))
                calculeDessinObjet(f, n);
        }
    } else {
        prepareSolidesCachants(f);
        if (f.traces) calculeTraces(f);
        ecranDeTout(f);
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
        if (!present(f, m)) continue;
        const TdescripteurObjet& d = objet(f, m);
        const double valeur = d.nbReels > 0 ? reelObjet1(f, m) : 0;
        double& partagee = t->valeursPartagees[static_cast<std::size_t>(k)];
        std::uint8_t& indefini = t->invalidesPartages[static_cast<std::size_t>(k)];
        if (valeur == partagee && indefini == d.objetInvalide) continue;
        indefini = d.objetInvalide;
        if (d.objetInvalide == 0) partagee = valeur;
        change = true;
    }
    if (change) base::propageVariablesPartagees(t, fenetreDessinFigure(f));
}

void integreImportation(TfigureKorimble& f) {
    TlisteVariablesPartagees* l = f.variablesPartagees;
    if (!l || l->objetsModifies.estVide()) return;
    const TensembleObjets changes = l->objetsModifies;
    l->objetsModifies = {};
    const int nombre = std::min<int>(l->nombreVariables, nombreMaxVariablesFigure);
    for (int j = 0; j < nombre; ++j) {
        const int o = l->objetsVariables[static_cast<std::size_t>(j)];
        if (!present(f, o) || !dans(changes, o)) continue;
        TdescripteurObjet& d = objetNumero(f, o);
        d.objetInvalide = l->invalidesVariables[static_cast<std::size_t>(j)];
        if (d.objetInvalide == 0 && d.nbReels > 0) fixeReel(f, o, 1, l->valeursVariables[static_cast<std::size_t>(j)]);
    }
    // Only what is built on the imported values is recomputed: recomputing an imported variable
    // would make an undefined value valid again.
    TensembleObjets construits = changes;
    ajouteDependants(f, construits);
    construits = construits - changes;
    recalculeEtRedessineDependants(f, construits);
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
