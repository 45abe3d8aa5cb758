// Command objects of a space figure. Runs happen on the figure window's thread: a key press, a
// timer tick or an export runs its commands to the end before the next message.
#include "space/model/commandes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/textefigure.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/descripteurobjet.h"
#include "space/model/moteur.h"
#include "space/model/renumerotation.h"
#include "space/model/solides.h"
#include "space/model/nouvellefigure.h"

namespace kr {

// Runs the command objects of a space figure, from a key, from a repetition's timer tick or
// directly by object number. These roads meet in executeObjetCommande, which finds the object's
// catalogue row and calls the table entry for its kind of command. The entries change the figure's
// tables and hand drawing, placing and turning the view to hooks; an empty hook skips its step. A
// command may renumber objects while a list is being run, so running lists are registered and
// numerosRepetitionsChanges rewrites them, along with the timers, which bear object numbers. A
// repetition's running state is its premierPointCourbe: 0 when stopped, otherwise its timer's
// number.
CrochetsCommandes& crochetsCommandes() {
    static CrochetsCommandes crochets;
    return crochets;
}

namespace {

constexpr std::uint16_t phraseTempsActif = 99;
// The reader's bounds for a constant period.
constexpr double periodeMin = 50, periodeMax = 60000;
constexpr int valeursParPlacement = 40;

// k counts from 1 inside the object's own reals: with premierReel 12, k = 4 is real 15 of the
// figure. The result is a reference, so callers write through it, and k must lie within the
// object's reals.
double& reel(TfigureKorimble& f, int n, int k) { return reelNumero(f, objetNumero(f, n).premierReel + k - 1L); }

void metAJourMenus(TfigureKorimble& f) {
    if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
}

void redessine(TfigureKorimble& f) {
    if (crochetsCommandes().redessineFigure) crochetsCommandes().redessineFigure(f);
}

// The lists of objects being run (a key's commands, a repetition and its commands): they follow
// objects that change numbers meanwhile, as an iteration early in a list moves the later ones.
struct ListeSuivie;
// Works as a stack of pointers to local lists, owned by the functions that run them. Lists must
// end in the reverse order of their creation, as locals do, because the destructor takes off the
// last entry without looking at it.
std::vector<ListeSuivie*> listesEnCours;

struct ListeSuivie {
    const TfigureKorimble* figure;
    std::vector<int> objets;
    // The address is registered, not the numbers, so a renumbering changes this very list while
    // its owner is still going through it.
    ListeSuivie(const TfigureKorimble& f, std::vector<int> o) : figure(&f), objets(std::move(o)) {
        listesEnCours.push_back(this);
    }
    ~ListeSuivie() { listesEnCours.pop_back(); }
    // A copy would not be registered, yet its destructor would still take an entry off the stack;
    // hence no copying.
    ListeSuivie(const ListeSuivie&) = delete;
    ListeSuivie& operator=(const ListeSuivie&) = delete;
};

// Either kind of trace counts: neither can start while the other runs, and no iteration creates
// objects meanwhile.
bool modeTraceActif(const TfigureKorimble& f) { return f.modeTrace != 0 || f.modeTraceALaDemande != 0; }

TensembleObjets ensembleDesObjetsAntecedents(const TfigureKorimble& f, int objet) {
    TensembleObjets e;
    for (int k = 1; k <= objetNumero(f, objet).nbAntecedents; ++k) e.ajoute(antecedentObjet(f, objet, k));
    return e;
}

// The object becomes drawn (a curve recomputed first) or not drawn.
void fixeDessine(TfigureKorimble& f, int n, bool dessine) {
    TdescripteurObjet& d = objetNumero(f, n);
    appliqueStyle(d.style, dessine ? commandeStyleDessine : commandeStyleNonDessine);
    if (dessine && d.categorie == categorieCourbe) recalculeObjet(f, n);
}

// The objects pre-drawn (displays: their screen record rebuilt), then the screen drawing
// rebuilt, wholly when a filled solid now hides things, and the figure repainted.
void montreObjets(TfigureKorimble& f, const std::vector<int>& objets) {
    const CrochetsCommandes& c = crochetsCommandes();
    // Cleared before the loop, since nothing here sets it: when it is read below it tells only
    // what the pre-drawing of these objects found.
    f.surfacesPleinesPresentes = 0;
    for (int n : objets) {
        if (objetNumero(f, n).categorie == categorieAffichage) {
            if (c.calculeDessinObjet) c.calculeDessinObjet(f, n);
        } else if (c.preDessineObjet) {
            c.preDessineObjet(f, n);
        }
    }
    if (f.surfacesPleinesPresentes) {
        // The hiding solids are prepared before the whole drawing is rebuilt, as they may now
        // cover parts of objects outside the list.
        if (c.prepareSolidesCachants) c.prepareSolidesCachants(f);
        if (c.calculeDessinFigure) c.calculeDessinFigure(f);
    } else if (c.calculeDessinObjet) {
        for (int n : objets) c.calculeDessinObjet(f, n);
    }
    redessine(f);
}

// Flips every object on its own rather than giving all one state: with A drawn and B not, a run
// hides A and shows B. All styles are set before the single repaint.
void dessineEnBloc(TfigureKorimble& f, int objet) {
    std::vector<int> objets;
    for (int k = 1; k <= objetNumero(f, objet).nbAntecedents; ++k) {
        const int n = antecedentObjet(f, objet, k);
        fixeDessine(f, n, !objetDessine(objetNumero(f, n).style));
        objets.push_back(n);
    }
    montreObjets(f, objets);
}

// One run shows the first object of the list that is not drawn, and stops there. When all are
// drawn it hides them all: with three hidden objects, runs one to three show them in turn and the
// fourth hides the three.
void dessineParEtapes(TfigureKorimble& f, int objet) {
    const int nb = objetNumero(f, objet).nbAntecedents;
    for (int k = 1; k <= nb; ++k) {
        const int n = antecedentObjet(f, objet, k);
        if (objetDessine(objetNumero(f, n).style)) continue;
        fixeDessine(f, n, true);
        montreObjets(f, {n});
        return;
    }
    std::vector<int> objets;
    for (int k = 1; k <= nb; ++k) {
        const int n = antecedentObjet(f, objet, k);
        fixeDessine(f, n, false);
        objets.push_back(n);
    }
    montreObjets(f, objets);
}

void commenceTrace(TfigureKorimble& f, int objet, bool aLaDemande) {
    if (modeTraceActif(f)) return;
    const CrochetsCommandes& c = crochetsCommandes();
    // The set of objects to trace is handed over before the mode starts, so that the start finds
    // it ready.
    if (c.ensembleDesAntecedents) c.ensembleDesAntecedents(f, objet);
    if (auto demarre = aLaDemande ? c.demarreTraceALaDemande : c.demarreModeTrace) demarre(f);
    metAJourMenus(f);
}

void quitteTrace(TfigureKorimble& f) {
    if (!modeTraceActif(f)) return;
    if (crochetsCommandes().arreteModesTrace) crochetsCommandes().arreteModesTrace(f);
    metAJourMenus(f);
}

// Every target is placed: the values go to placeObjetsLibres in runs of whole objects of at
// most the 40 values its list holds.
void placeParTranches(TfigureKorimble& f, const std::vector<std::pair<int, std::vector<double>>>& cibles) {
    // Each object's values stay in one run. With three values per object, thirteen make 39; the
    // fourteenth would make 42, so the thirteen are placed first and it opens the next run.
    // Exactly 40 still fits.
    auto place = crochetsCommandes().placeObjetsLibres;
    if (!place) return;
    TensembleObjets tranche;
    std::vector<double> valeurs;
    auto vide = [&] {
        // Nothing gathered means no call, which covers both an empty target list and the first
        // target.
        if (valeurs.empty()) return;
        place(f, tranche, valeurs, true);
        tranche.vide();
        valeurs.clear();
    };
    for (const auto& [n, v] : cibles) {
        if (valeurs.size() + v.size() > valeursParPlacement) vide();
        tranche.ajoute(n);
        valeurs.insert(valeurs.end(), v.begin(), v.end());
    }
    vide();
}

// Whether free object n's settings line, with these parameters in place of its own, is written
// so that its reader reads it back.
bool parametresEcrivibles(TfigureKorimble& f, int n, std::span<const double> parametres) {
    // Without the hook there is no line to measure, and the parameters are accepted.
    if (!crochetsTexte.valeursObjetLibre) return true;
    const int premier = objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction)).premierReel;
    std::vector<double> gardees;
    for (std::size_t i = 0; i < parametres.size(); ++i) {
        // The trial values are written into the object itself, because the hook reads the object
        // and takes no values; the old ones are kept for the restoring loop below.
        double& r = reel(f, n, premier + static_cast<int>(i));
        gardees.push_back(r);
        r = parametres[i];
    }
    // The hook gives the line without the CR LF that the writer's bound counts.
    const bool ecrivible = base::ligneEcrivible(
        [&] { return std::string(base::finDeLigneTexte) + crochetsTexte.valeursObjetLibre(f, n); });
    // Put back whatever the answer: this is only a test, and the object must not have moved when
    // the caller refuses the values.
    for (std::size_t i = 0; i < parametres.size(); ++i) reel(f, n, premier + static_cast<int>(i)) = gardees[i];
    return ecrivible;
}

// The first h antecedents are the targets, and each takes one source, an antecedent or an
// expression, so the two counts add up to 2h. For targets A (point), x (number) and B (point)
// there are 5 antecedents and 1 expression: h = 3, A takes antecedent 4, x takes expression 1, B
// takes antecedent 5. The work goes in stages: read every value, convert and check every value,
// then place.
void affecteDirectement(TfigureKorimble& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    const int h = (d.nbAntecedents + d.nbExpressions) / 2;
    if (h < 1 || h > d.nbAntecedents) return;
    // Sources in order: the points of the second half for point targets, the expressions for numbers.
    std::vector<int> cibles;
    for (int k = 1; k <= h; ++k) cibles.push_back(antecedentObjet(f, objet, k));
    // All values are read before anything is placed, so a command that sends A onto B and B onto A
    // exchanges them.
    std::vector<std::array<double, 3>> valeurs(cibles.size());
    int source = h, expression = 0;
    for (std::size_t i = 0; i < cibles.size(); ++i) {
        const int c = cibles[i];
        if (objetNumero(f, c).categorie == categoriePoint) {
            const int p = antecedentObjet(f, objet, ++source);
            // One missing source gives up the whole command, with no target placed.
            if (p == 0) return;
            valeurs[i] = {reelObjet(f, p, 1), reelObjet(f, p, 2), reelObjet(f, p, 3)};
        } else {
            ++expression;
            if (expression > d.nbExpressions) return;
            double v = 0;
            if (!evalueExpressionDansReel(f, objet, expression, expression, v)) {
                // A failed evaluation must not leave the command object itself marked invalid; the
                // next run evaluates again with the values of that moment.
                objetNumero(f, objet).objetInvalide = 0;
                return;
            }
            valeurs[i] = {v, 0, 0};
        }
    }
    f.dernierLibreBouge = static_cast<std::uint8_t>(cibles.back());
    std::vector<std::size_t> ordre(cibles.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
    // placeObjetsLibres gets a set of objects and one flat list of values, with nothing else to
    // pair them, so the targets go by increasing number. An index is sorted rather than the
    // targets, to keep each with its value.
    std::stable_sort(ordre.begin(), ordre.end(), [&](auto a, auto b) { return cibles[a] < cibles[b]; });
    std::vector<std::pair<int, std::vector<double>>> places;
    for (std::size_t i : ordre) {
        const int c = cibles[i];
        std::array<double, 3> p = valeurs[i];
        // Turns the wanted coordinates or number into the object's own free parameters. A refusal
        // ends the command before any target is placed.
        if (auto conv = crochetsCommandes().parametresObjetLibre; conv && !conv(f, c, valeurs[i], p)) return;
        const int nb = nombreParametresLibres(objetNumero(f, c).codeConstruction);
        // A value the figure's text could not write back (not finite, or more digits than its
        // line holds) is not assigned, as one out of reach: the command does nothing, on every
        // road that runs it (its name, its key, a repetition's tick).
        if (!parametresEcrivibles(f, c, std::span<const double>(p.data(), static_cast<std::size_t>(nb)))) return;
        places.emplace_back(c, std::vector<double>(p.begin(), p.begin() + nb));
    }
    placeParTranches(f, places);
    // The last argument tells the sources of a move apart: 2 here, 3 for stored positions, 4 for
    // random values.
    if (crochetsCommandes().signaleMouvementPilote) crochetsCommandes().signaleMouvementPilote(f, 2);
}

// The command's reals are the stored parameters of its antecedents laid end to end. The index r
// runs on from one object to the next: if the first takes two reals and the second one, reals 1
// and 2 go to the first and real 3 to the second.
void restaurePositions(TfigureKorimble& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    int r = 1;
    auto prend = [&](int n, int premier, int nombre) {
        for (int i = 0; i < nombre; ++i, ++r) {
            // When the stored reals run out, the remaining parameters keep their present values.
            if (r > objetNumero(f, objet).nbReels) return;
            reel(f, n, premier + i) = reelObjet(f, objet, r);
        }
    };
    for (int k = 1; k <= d.nbAntecedents; ++k) {
        const int n = antecedentObjet(f, objet, k);
        const TobjetLibre& l = objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction));
        prend(n, l.premierReel, l.nbReels);
    }
    if (d.nbAntecedents == 0) return;
    f.dernierLibreBouge = antecedentObjet(f, objet, d.nbAntecedents);
    // The parameters were written straight into the tables, so what depends on the restored
    // objects is recomputed only here, once for all of them.
    if (crochetsCommandes().recalculeEtRedessineDependants)
        crochetsCommandes().recalculeEtRedessineDependants(f, ensembleDesObjetsAntecedents(f, objet));
    if (crochetsCommandes().signaleMouvementPilote) crochetsCommandes().signaleMouvementPilote(f, 3);
}

void affecteAleatoirement(TfigureKorimble& f, int objet) {
    const int nb = objetNumero(f, objet).nbAntecedents;
    if (nb == 0) return;
    // Every free integer's bounds first: one too wide changes nothing at all.
    for (int k = 1; k <= nb; ++k) {
        const int n = antecedentObjet(f, objet, k);
        if (objetNumero(f, n).codeConstruction != codeEntierDansIntervalle) continue;
        // Both bounds are tested by absolute value, so the span drawn from below is at most 60000.
        if (std::abs(reelObjet(f, n, 2)) > 30000 || std::abs(reelObjet(f, n, 3)) > 30000) return;
    }
    for (int k = 1; k <= nb; ++k) {
        const int n = antecedentObjet(f, objet, k);
        // The set is filled along the way and must be complete before the recalculation below,
        // during which placementAleatoire is raised.
        f.objetsPlacesAleatoirement.ajoute(n);
        switch (genreLibre(objetNumero(f, n).codeConstruction)) {
            case TgenreLibre::surDroiteGraduee: reel(f, n, 4) = std::round(3 * plat::randomReal() - 3); break;
            case TgenreLibre::surSegment:
            case TgenreLibre::surDemiDroite:
            case TgenreLibre::surDroite:
            case TgenreLibre::surArc:
            case TgenreLibre::reelDansIntervalle: reel(f, n, 4) = plat::randomReal(); break;
            // The parameter on a circle is an angle in radians, drawn over one full turn.
            case TgenreLibre::surCercle: reel(f, n, 4) = 2 * std::numbers::pi * plat::randomReal(); break;
            // The stored parameter is the place in the interval as a fraction, not the integer
            // itself: with bounds 2 and 7 the span is 5, and a draw of 3 is stored as 3 / 5 = 0.6.
            // The bounds may come in either order.
            case TgenreLibre::entierDansIntervalle: {
                const double lo = std::min(reelObjet(f, n, 2), reelObjet(f, n, 3));
                const double hi = std::max(reelObjet(f, n, 2), reelObjet(f, n, 3));
                const double etendue = std::round(hi - lo);
                // Equal bounds, or a span that rounds to 0, take the fraction 0; this also keeps
                // the division by hi - lo away from zero.
                reel(f, n, 4) = hi == lo || etendue < 1
                                    ? 0
                                    : plat::randomInt(static_cast<std::uint32_t>(etendue) + 1) / (hi - lo);
                break;
            }
            // The longitude is drawn evenly in degrees, but the latitude goes through an arc
            // cosine so that points spread evenly over the surface instead of crowding at the
            // poles. A draw of 0.5 gives 90 - 90 = 0, the equator; a draw of 1 gives 90 - 0 = 90,
            // a pole.
            case TgenreLibre::sphere: {
                reel(f, n, 4) = (2 * plat::randomReal() - 1) * 180;
                reel(f, n, 5) = 90 - std::acos(2 * plat::randomReal() - 1) * 180 / std::numbers::pi;
                break;
            }
            default: break;
        }
    }
    f.placementAleatoire = 1;
    if (crochetsCommandes().recalculeEtRedessineDependants)
        crochetsCommandes().recalculeEtRedessineDependants(f, ensembleDesObjetsAntecedents(f, objet));
    // The flag and the set hold only for the recalculation above; left in place, they would make
    // later recalculations look like random placements.
    f.placementAleatoire = 0;
    f.objetsPlacesAleatoirement.vide();
    f.dernierLibreBouge = antecedentObjet(f, objet, nb);
    if (crochetsCommandes().signaleMouvementPilote) crochetsCommandes().signaleMouvementPilote(f, 4);
}

// The reals of a view command, 0 past its count.
double reelVue(const TfigureKorimble& f, int objet, int k) {
    // A shorter command thus reads as one with zeros at its end: with three reals, r(4) is 0,
    // which means no steps for vueDeFace and no turn at all for rotationRelative.
    return k <= objetNumero(f, objet).nbReels ? reelObjet(f, objet, k) : 0.0;
}

void vueMemorisee(TfigureKorimble& f, int objet) {
    auto r = [&](int k) { return reelVue(f, objet, k); };
    if (const auto c = crochetsCommandes().fixeVueEtMemorise) c(f, r(1), r(2), r(3));
}

void vueDeFace(TfigureKorimble& f, int objet) {
    if (objetNumero(f, objet).objetInvalide) return;
    const CrochetsCommandes& c = crochetsCommandes();
    auto r = [&](int k) { return reelVue(f, objet, k); };
    // The number of steps is passed on in 8 bits, so it is rounded and held within 0 to 255: 12.4
    // gives 12, 300 gives 255 and -2 gives 0.
    const double etapes = std::clamp(std::round(r(4)), 0.0, 255.0);
    if (c.tourneVuePasAPas) c.tourneVuePasAPas(f, static_cast<std::uint8_t>(etapes), r(1), r(2), r(3));
    // The view is memorised after the turn, so it is the final one that is kept.
    if (c.memoriseVue) c.memoriseVue(f);
}

void rotationRelative(TfigureKorimble& f, int objet) {
    if (objetNumero(f, objet).objetInvalide) return;
    const CrochetsCommandes& c = crochetsCommandes();
    auto r = [&](int k) { return reelVue(f, objet, k); };
    // Without an angle there is nothing to turn, and the memorised view is left alone too.
    if (r(4) == 0) return;
    if (c.tourneVueAutourAxeEcran) c.tourneVueAutourAxeEcran(f, r(1), r(2), r(3), r(4));
    if (c.memoriseVue) c.memoriseVue(f);
}

void rotationAbsolue(TfigureKorimble& f, int objet) {
    if (objetNumero(f, objet).objetInvalide) return;
    auto r = [&](int k) { return reelVue(f, objet, k); };
    if (const auto c = crochetsCommandes().tourneVueEtMemorise) c(f, r(1), r(2), r(3), r(4));
}

// One command both sets and removes the oblique projection: a nonzero parameter turns it on or
// changes it, two zeros turn it off. Two zeros while it is already off change nothing.
void projectionOblique(TfigureKorimble& f, int objet) {
    if (objetNumero(f, objet).objetInvalide) return;
    const CrochetsCommandes& c = crochetsCommandes();
    auto r = [&](int k) { return reelVue(f, objet, k); };
    if (r(1) != 0 || r(2) != 0) {
        const bool etait = f.projectionOblique != 0;
        f.projectionOblique = 1;
        f.parametresOblique = {r(1), r(2)};
        if (c.tourneVueEtRedessine) c.tourneVueEtRedessine(f, 1, 0, 0, 0);
        // The menus show only whether the projection is on, so a mere change of its parameters
        // leaves them as they are.
        if (!etait) metAJourMenus(f);
    } else if (f.projectionOblique) {
        f.projectionOblique = 0;
        if (c.tourneVueEtRedessine) c.tourneVueEtRedessine(f, 1, 0, 0, 0);
        metAJourMenus(f);
    }
}

bool estRepetition(const TfigureKorimble& f, std::uint32_t t);

}  // namespace

// Splits the name into a stem and its final number, then counts up from that number to the first
// free name: A9 gives A10 when A9 is taken, and A gives A1 when that is free. The result is empty
// when the name would pass 10 characters or verifieNom refuses it, and callers take that as a
// failure.
std::string nomLibreSuivant(const TfigureKorimble& figure, bool vecteur, std::string_view nom,
                            TcategorieObjet categorie, const std::vector<std::string>& dejaChoisis) {
    std::string base(nom);
    std::string chiffres;
    while (!base.empty() && base.back() >= '0' && base.back() <= '9') {
        chiffres.insert(chiffres.begin(), base.back());
        base.pop_back();
    }
    // Leading zeros are kept out of the count: A07 goes on as A8.
    unsigned long long numero = chiffres.empty() ? 1 : std::stoull(chiffres.substr(0, 18));
    // The loop ends even if every candidate is taken, because the growing number finally passes
    // the 10 characters.
    for (;; ++numero) {
        const std::string candidat = base + std::to_string(numero);
        if (candidat.size() > 10) return {};
        // Names chosen for earlier copies of the same run are not in the figure yet, so the search
        // in the figure cannot find them.
        if (std::find(dejaChoisis.begin(), dejaChoisis.end(), candidat) != dejaChoisis.end()) continue;
        // A vector is looked up under its written form, vec(AB) for AB, as its bare name alone
        // does not designate it.
        if (numeroObjetDesigne(figure, vecteur ? "vec(" + candidat + ")" : candidat) != 0) continue;
        std::uint16_t erreur = 0;
        if (crochetsCreation.verifieNom) crochetsCreation.verifieNom(categorie, candidat, erreur);
        if (erreur != 0) return {};
        return candidat;
    }
}

namespace {

// The antecedents are k objects to reproduce, then p objects to replace, then their p
// replacements, with k kept in premierPointCourbe: k = 2 and 6 antecedents give p = 2. All the
// room, names and text lengths are checked before the first write, so a refusal leaves the figure
// as it was.
void creeParIterationInterne(TfigureKorimble& f, int objet) {
    if (modeTraceActif(f)) return;
    // A copy of the descriptor, so the counts used for the checks stay fixed while the tables
    // grow.
    const TdescripteurObjet commandeIt = objetNumero(f, objet);
    const int k = commandeIt.premierPointCourbe;
    if (k < 1 || k > commandeIt.nbAntecedents) return;
    const int p = (commandeIt.nbAntecedents - k) / 2;
    std::vector<int> aReproduire;
    for (int i = 1; i <= k; ++i) aReproduire.push_back(antecedentObjet(f, objet, i));

    // Room first: nothing is made unless all of it fits.
    long reels = 0, antecedents = 0, expressions = 0, points = 0, constantes = 0, operandes = 0, solides = 0;
    for (int x : aReproduire) {
        const TdescripteurObjet& d = objetNumero(f, x);
        reels += d.nbReels, antecedents += d.nbAntecedents, expressions += d.nbExpressions;
        points += d.nbPointsCourbe;
        for (int e = 0; e < d.nbExpressions; ++e) {
            const TdescripteurExpression& x2 = expressionNumero(f, d.premiereExpression + e);
            constantes += x2.nbConstantes, operandes += x2.nbOperandes;
        }
        solides += codeSolide(d.codeConstruction);
    }
    // Each table has its own capacity, and the copies are appended without further checks, so
    // every sum is compared here first.
    if (f.nombreReels + reels > capaciteReels || f.nombreExpressions + expressions > capaciteExpressions ||
        f.nombreAntecedents + antecedents > capaciteAntecedents ||
        f.nombrePointsCourbes + points > capacitePointsCourbes || f.nombreObjets + long(k) > 250 ||
        f.nombreConstantes + constantes > capaciteConstantes || f.nombreOperandes + operandes > capaciteOperandes)
        return;
    if (solides > 0 && (!f.solides || nombrePlacesLibresSolides(*f.solides) < solides)) return;

    // Every name is chosen before the first copy: one that cannot be found makes nothing.
    std::vector<std::string> noms;
    // An object without a name puts an empty text in the list, which keeps noms and aReproduire in
    // step by index.
    for (int x : aReproduire) {
        const TdescripteurObjet& d = objetNumero(f, x);
        std::string nom;
        if (d.longueurNom > 0) {
            nom = nomLibreSuivant(f, d.categorie == categorieVecteur, nomObjet(f, x), d.categorie, noms);
            if (nom.empty()) return;
        }
        noms.push_back(nom);
    }
    // The text starts are 16-bit: texts that would pass them make nothing.
    std::size_t longueurNoms = 0, longueurTextes = 0;
    for (std::size_t i = 0; i < aReproduire.size(); ++i) {
        const TdescripteurObjet& d = objetNumero(f, aReproduire[i]);
        longueurNoms += noms[i].size();
        for (int e = 0; e < d.nbExpressions; ++e) longueurTextes += expressionNumero(f, d.premiereExpression + e).longueurTexte;
    }
    // Starts count from 1, so the next text begins at size + 1; that is why 1 is added to both
    // sums.
    if (f.texteNoms.size() + longueurNoms + 1 > debutMaxTexte ||
        f.texteExpressions.size() + longueurTextes + 1 > debutMaxTexte)
        return;

    // Maps an old object number to the one its copy must use. It begins as the identity, so
    // objects that are neither replaced nor reproduced stay shared between the original and the
    // copy.
    std::array<std::uint8_t, 256> image{};
    for (int i = 0; i < 256; ++i) image[i] = static_cast<std::uint8_t>(i);
    for (int i = 1; i <= p; ++i)
        image[antecedentObjet(f, objet, k + i)] = antecedentObjet(f, objet, k + p + i);

    // The copies are made in list order and the map grows with them, so a copy refers to the
    // copies made before it. An antecedent that stands later in the list would still be mapped to
    // the original.
    for (std::size_t i = 0; i < aReproduire.size(); ++i) {
        const int x = aReproduire[i];
        const TdescripteurObjet d = objetNumero(f, x);
        const int n = f.nombreObjets + 1;
        // Counts, style and code come over with the descriptor; what follows corrects the starts,
        // which must point to the copy's own stretch of each table.
        TdescripteurObjet c = d;
        image[x] = static_cast<std::uint8_t>(n);
        c.objetUnite = image[d.objetUnite];
        if (d.longueurNom > 0) {
            c.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
            c.longueurNom = static_cast<std::uint8_t>(noms[i].size());
            f.texteNoms += noms[i];
        }
        c.premierAntecedent = static_cast<std::uint16_t>(f.nombreAntecedents + 1);
        for (int a = 1; a <= d.nbAntecedents; ++a)
            antecedentNumero(f, ++f.nombreAntecedents) = image[antecedentObjet(f, x, a)];
        c.premierReel = static_cast<std::uint16_t>(f.nombreReels + 1);
        for (int r = 1; r <= d.nbReels; ++r) reelNumero(f, ++f.nombreReels) = reelObjet(f, x, r);
        // premierPointCourbe has three uses: the timer number of a repetition, the count k of an
        // iterative creation, which the copy keeps unchanged, and the first curve point for the
        // other objects.
        if (d.codeConstruction == codeRepetitionCommandes) {
            c.premierPointCourbe = 0;  // a copy starts stopped
        } else if (d.codeConstruction != codeCreationIterative) {
            c.premierPointCourbe = static_cast<std::uint16_t>(f.nombrePointsCourbes + 1);
            f.nombrePointsCourbes = static_cast<std::uint16_t>(f.nombrePointsCourbes + d.nbPointsCourbe);
        }
        c.premiereExpression = static_cast<std::uint16_t>(f.nombreExpressions + 1);
        for (int e = 0; e < d.nbExpressions; ++e) {
            const TdescripteurExpression src = expressionNumero(f, d.premiereExpression + e);
            TdescripteurExpression nx = src;
            nx.premiereConstante = static_cast<std::uint16_t>(f.nombreConstantes + 1);
            for (int q = 0; q < src.nbConstantes; ++q)
                constanteNumero(f, ++f.nombreConstantes) = constanteNumero(f, src.premiereConstante + q);
            nx.debutTexte = static_cast<std::uint16_t>(f.texteExpressions.size() + 1);
            f.texteExpressions += f.texteExpressions.substr(src.debutTexte - 1, src.longueurTexte);
            nx.premierOperande = static_cast<std::uint16_t>(f.nombreOperandes + 1);
            // Only some operands are object numbers: the second gives how many, and they begin at
            // the fourth. With a count of 2, operands 4 and 5 go through the map and the others
            // are copied as they are.
            const int nbObjetsOperandes = src.nbOperandes >= 2 ? operandeNumero(f, src.premierOperande + 1L) : 0;
            for (int q = 1; q <= src.nbOperandes; ++q) {
                std::uint8_t b = operandeNumero(f, src.premierOperande + q - 1L);
                if (q >= 4 && q <= nbObjetsOperandes + 3) b = image[b];
                operandeNumero(f, ++f.nombreOperandes) = b;
            }
            expressionNumero(f, ++f.nombreExpressions) = nx;
        }
        // The copied descriptor still names the original's place among the solids, so a solid copy
        // gets a place of its own; the free places were counted above.
        if (codeSolide(d.codeConstruction)) c.rangementObjet = ajouteSolide(f, d.categorie);
        // The object is counted and its descriptor stored only once its rows in the tables are
        // complete, and then it is computed, so the copies after it can build on its values.
        f.nombreObjets = static_cast<std::uint8_t>(n);
        objetNumero(f, n) = c;
        recalculeObjet(f, n);
    }
    // The command moves on, every antecedent through the map (the replacements too): the next
    // run builds the next step.
    TdescripteurObjet& dc = objetNumero(f, objet);
    // Say object 7 is built on 5, with 5 replaced by 7, and the copy is 9 (built on 7). The map
    // has 5 to 7 and 7 to 9, so the command now reproduces 9 and replaces 7 by 9. Each entry
    // passes through the map once, not in a chain.
    for (int a = 1; a <= k + 2 * p; ++a) {
        std::uint8_t& b = antecedentNumero(f, dc.premierAntecedent + a - 1L);
        b = image[b];
    }
    std::uint16_t erreur = 0;
    // The command now rests on copies numbered after it, which the order of dependencies does not
    // allow; this call puts the figure in order and may change object numbers.
    verifieDependances(f, erreur);
    if (f.objetPilote && crochetsCommandes().choisitObjetPilote) crochetsCommandes().choisitObjetPilote(f, f.objetPilote);
    std::vector<int> objets;
    // Numbers from the command's old place onward may now belong to other objects, so all of those
    // are shown again, with the reproduced ones that lie before it.
    const int premier = std::min<int>(objet, f.nombreObjets);
    for (int o = nombreObjetsPredefinis + 1; o <= f.nombreObjets; ++o)
        if (o >= premier || std::find(aReproduire.begin(), aReproduire.end(), o) != aReproduire.end()) objets.push_back(o);
    montreObjets(f, objets);
}

// Takes any 32-bit number, as timer numbers come from outside; a negative object number converted
// by a caller becomes very large and is refused as well.
bool estRepetition(const TfigureKorimble& f, std::uint32_t t) {
    return t >= 1 && t <= f.nombreObjets && objetNumero(f, static_cast<long>(t)).codeConstruction == codeRepetitionCommandes;
}

}  // namespace

// A kind whose row counts no reals still takes one value, hence the minimum of 1.
int nombreParametresLibres(std::uint8_t code) { return std::max<int>(1, objetLibreDeGenre(genreLibre(code)).nbReels); }

namespace {

// The choice makes the object the piloted one, or refuses it (an invalid object) and changes nothing.
void selectionPilotage(TfigureKorimble& figure, int objet) {
    if (objetNumero(figure, objet).nbAntecedents == 0) return;
    if (crochetsCommandes().choisitObjetPilote)
        crochetsCommandes().choisitObjetPilote(figure, antecedentObjet(figure, objet, 1));
}

void tableauValeurs(TfigureKorimble& figure, int objet) {
    if (crochetsCommandes().afficheTableauDeValeurs) crochetsCommandes().afficheTableauDeValeurs(figure.numeroFigure, objet);
}

// What running a command object does, by its catalogue row's kind of command.
using TexecutionCommande = void (*)(TfigureKorimble& figure, int objet);
// Indexed by the kind of command, so the entries must stand in the order of that enumeration. A
// null entry means that running the object does nothing.
constexpr TexecutionCommande executionsCommandes[] = {
    /* aucune */ nullptr,
    /* repetition */ basculeRepetition,
    /* iteration */ creeParIteration,
    /* dessinEnBloc */ dessineEnBloc,
    /* dessinParEtapes */ dessineParEtapes,
    /* trace */ [](TfigureKorimble& f, int o) { commenceTrace(f, o, false); },
    /* traceALaDemande */ [](TfigureKorimble& f, int o) { commenceTrace(f, o, true); },
    /* sortieModeTrace */ [](TfigureKorimble& f, int) { quitteTrace(f); },
    /* affectationsDirectes */ affecteDirectement,
    /* positionsMemorisees */ restaurePositions,
    /* affectationsAleatoires */ affecteAleatoirement,
    /* selectionPilotage */ selectionPilotage,
    /* tableauValeurs */ tableauValeurs,
    /* vueMemorisee */ vueMemorisee,
    /* vueDeFace */ vueDeFace,
    /* rotationRelative */ rotationRelative,
    /* rotationAbsolue */ rotationAbsolue,
    /* projectionOblique */ projectionOblique,
    /* zoomSurPoint, a plane command */ nullptr,
};
// Catches a kind added without its entry, but not two entries in the wrong order.
static_assert(std::size(executionsCommandes) == base::nombreGenresCommandes);

}  // namespace

// A number out of range, a construction without a catalogue row or a kind without a function is
// passed over silently. Whether the object is valid is left to the individual commands.
void executeObjetCommande(TfigureKorimble& figure, int objet) {
    if (objet < 1 || objet > figure.nombreObjets) return;
    const TligneCatalogue* l = ligneCatalogue(objetNumero(figure, objet).codeConstruction);
    if (!l) return;
    if (const TexecutionCommande execution = executionsCommandes[static_cast<std::size_t>(l->commande)])
        execution(figure, objet);
}

// The list goes by increasing object number, which is also the order in which the key runs its
// commands.
std::vector<std::uint8_t> commandesDeTouche(const TfigureKorimble& figure, std::uint8_t touche) {
    std::vector<std::uint8_t> liste;
    for (int n = nombreObjetsPredefinis + 1; n <= figure.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(figure, n);
        if (d.categorie == categorieCommande && toucheCommande(d) == touche) liste.push_back(static_cast<std::uint8_t>(n));
    }
    return liste;
}

bool commandesDeVueSeule(const TfigureKorimble& figure, const std::vector<std::uint8_t>& objets) {
    return base::changentLaVueSeule(objets, [&](std::uint8_t o) {
        const TligneCatalogue* l =
            o <= figure.nombreObjets ? ligneCatalogue(objetNumero(figure, o).codeConstruction) : nullptr;
        // A number past the last object counts as no command at all.
        return l ? l->commande : TgenreCommande::aucune;
    });
}

// The result tells whether the key has any command, not whether one of them changed something: it
// is true even if each of them declined to act.
bool executeCommandesDeTouche(TfigureKorimble& figure, std::uint8_t touche) {
    const std::vector<std::uint8_t> liste = commandesDeTouche(figure, touche);
    if (liste.empty()) return false;
    // Commands that only move the view do not mark the figure as modified; one other command in
    // the list is enough to mark it.
    if (!commandesDeVueSeule(figure, liste)) figure.figureModifiee = 1;
    ListeSuivie suivie(figure, {liste.begin(), liste.end()});
    // Entries are read again at each step, because the command just run may have changed the later
    // numbers; 0 stands for an object that no longer exists.
    for (std::size_t i = 0; i < suivie.objets.size(); ++i)
        if (suivie.objets[i] != 0) executeObjetCommande(figure, suivie.objets[i]);
    return true;
}

// Starts a stopped repetition or stops a running one. Its reals are the number of ticks to make,
// the period in milliseconds and the ticks made so far, and its timer bears the object's own
// number.
void basculeRepetition(TfigureKorimble& figure, int objet) {
    if (!figure.fenetreFigure || !estRepetition(figure, static_cast<std::uint32_t>(objet))) return;
    TdescripteurObjet& d = objetNumero(figure, objet);
    const plat::Hwnd fenetre = fenetreDessinFigure(figure);
    if (d.premierPointCourbe == 0) {
        // A period the reader would refuse for a constant starts nothing.
        const double periode = std::round(reelObjet(figure, objet, 2));
        // The test is on the rounded period: 49.6 becomes 50 and starts, 49.4 becomes 49 and does
        // not. Written as a negation, it also turns away a period that is not a number.
        if (!(periode >= periodeMin && periode <= periodeMax)) return;
        // The timer comes first: if it cannot be set, the repetition stays marked as stopped and
        // its count is untouched.
        if (!plat::setTimer(fenetre, static_cast<std::uint32_t>(objet), static_cast<std::uint32_t>(periode))) return;
        d.premierPointCourbe = static_cast<std::uint16_t>(objet);
        reel(figure, objet, 3) = 0;
        if (!figure.repetitionsEnMarche) {
            figure.repetitionsEnMarche = 1;
            metAJourMenus(figure);
        }
        return;
    }
    plat::killTimer(fenetre, d.premierPointCourbe);
    d.premierPointCourbe = 0;
    // repetitionEnCours answers false at once when the flag is 0, so it must be asked while the
    // flag is still raised.
    figure.repetitionsEnMarche = repetitionEnCours(figure) ? 1 : 0;
    if (!figure.repetitionsEnMarche) {
        // Killing a timer does not take back ticks already waiting, so they are removed when the
        // last repetition stops.
        if (crochetsCommandes().retireMessagesEnAttente) crochetsCommandes().retireMessagesEnAttente(figure);
        metAJourMenus(figure);
    }
}

// Handles one tick: the commands run first, then the count goes up. With 3 ticks asked for, the
// third runs its commands and then stops the repetition. False means that t is not the timer of a
// running repetition; true means that the tick was dealt with.
bool avanceRepetition(TfigureKorimble& figure, std::uint32_t t) {
    // Only a running repetition whose timer is t: a stray tick of a renumbered one does nothing.
    if (!estRepetition(figure, t) || objetNumero(figure, static_cast<long>(t)).premierPointCourbe != t) return false;
    std::vector<int> liste{static_cast<int>(t)};
    for (int k = 1; k <= objetNumero(figure, static_cast<long>(t)).nbAntecedents; ++k)
        liste.push_back(antecedentObjet(figure, static_cast<int>(t), k));
    // The repetition itself heads the list: its commands may move it.
    ListeSuivie suivie(figure, std::move(liste));
    for (std::size_t i = 1; i < suivie.objets.size(); ++i)
        if (suivie.objets[i] != 0) executeObjetCommande(figure, suivie.objets[i]);
    // The repetition's number is read back from the list, since t may by now designate another
    // object.
    const int objet = suivie.objets[0];
    if (objet == 0 || objetNumero(figure, objet).codeConstruction != codeRepetitionCommandes) return true;
    reel(figure, objet, 3) += 1;
    // One of the commands may already have stopped this repetition; without the last test the
    // toggle would start it again.
    if (reelObjet(figure, objet, 3) >= reelObjet(figure, objet, 1) && objetNumero(figure, objet).premierPointCourbe != 0)
        basculeRepetition(figure, objet);
    return true;
}

void creeParIteration(TfigureKorimble& figure, int objet) { creeParIterationInterne(figure, objet); }

// To be called once the descriptors stand at their new places, while premierPointCourbe still
// holds the old timer numbers; nouveaux gives the new number for each old one, 0 for an object
// removed.
void numerosRepetitionsChanges(TfigureKorimble& figure, const std::array<std::uint8_t, 256>& nouveaux) {
    // The running lists are updated before the early return, since a key's commands need it even
    // when no repetition runs. Entries already at 0 go through the map too and stay 0 only if
    // nouveaux[0] is 0.
    for (ListeSuivie* liste : listesEnCours)
        if (liste->figure == &figure)
            for (int& o : liste->objets)
            if (o >= 0 && o <= 255) o = nouveaux[static_cast<std::size_t>(o)];
    if (!figure.repetitionsEnMarche) return;
    const plat::Hwnd fenetre = fenetreDessinFigure(figure);
    // Every moved timer is killed before any is set again: two may trade numbers.
    for (int o = 1; o <= capaciteObjets; ++o)
        if (nouveaux[o] != o && plat::timerExists(fenetre, static_cast<std::uint32_t>(o)))
            plat::killTimer(fenetre, static_cast<std::uint32_t>(o));
    for (int n = nombreObjetsPredefinis + 1; n <= figure.nombreObjets; ++n) {
        TdescripteurObjet& d = objetNumero(figure, n);
        if (d.codeConstruction != codeRepetitionCommandes || d.premierPointCourbe == 0 || d.premierPointCourbe > capaciteObjets) continue;
        // A repetition moved from 12 to 15 still holds 12 here: it takes 15, and a timer numbered
        // 15 is set with its present period. Its count of ticks made is kept.
        const std::uint8_t nouveau = nouveaux[d.premierPointCourbe];
        if (nouveau == d.premierPointCourbe) continue;
        d.premierPointCourbe = nouveau;
        if (nouveau == 0) continue;
        const double periode = std::round(reelObjet(figure, n, 2));
        // If the timer cannot be set again, the repetition counts as stopped rather than waiting
        // for ticks that will not come.
        if (!plat::setTimer(fenetre, nouveau, static_cast<std::uint32_t>(periode))) d.premierPointCourbe = 0;
    }
    figure.repetitionsEnMarche = repetitionEnCours(figure) ? 1 : 0;
}

// The flag spares the scan in the usual case, so a repetition is found only if the flag was raised
// when it started.
bool repetitionEnCours(const TfigureKorimble& figure) {
    if (!figure.repetitionsEnMarche) return false;
    for (int n = nombreObjetsPredefinis + 1; n <= figure.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(figure, n);
        if (d.codeConstruction == codeRepetitionCommandes && d.premierPointCourbe != 0) return true;
    }
    return false;
}

// Stops the clock as well as the repetitions. Waiting messages are removed after the timers are
// killed, so no new tick can slip in between, and the menus are refreshed last, on the final
// state.
void arreteMinuteries(TfigureKorimble& figure) {
    const plat::Hwnd fenetre = fenetreDessinFigure(figure);
    if (figure.horlogeEnMarche && figure.fenetreFigure) {
        plat::killTimer(fenetre, minuterieTemps);
        figure.horlogeEnMarche = 0;
        if (figure.menuFigure) base::decocheItemMenuPhrase(phraseDeNumero, figure.menuFigure, phraseTempsActif);
    }
    arreteRepetitions(figure);
    if (crochetsCommandes().retireMessagesEnAttente) crochetsCommandes().retireMessagesEnAttente(figure);
    metAJourMenus(figure);
}

// Only kills the timers and clears the marks; the waiting messages and the menus are left to the
// caller, as arreteMinuteries does. The counts of ticks made stay, and the next start sets them
// back to 0.
void arreteRepetitions(TfigureKorimble& figure) {
    if (figure.repetitionsEnMarche) {
        const plat::Hwnd fenetre = fenetreDessinFigure(figure);
        for (int n = nombreObjetsPredefinis + 1; n <= figure.nombreObjets; ++n) {
            TdescripteurObjet& d = objetNumero(figure, n);
            if (d.codeConstruction != codeRepetitionCommandes || d.premierPointCourbe == 0) continue;
            plat::killTimer(fenetre, d.premierPointCourbe);
            d.premierPointCourbe = 0;
        }
    }
    figure.repetitionsEnMarche = 0;
}

}  // namespace kr
