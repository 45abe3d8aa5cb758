/*
 * Carries out the sentences that change a figure's settings or the look and values of its objects.
 * gestionnaireReglage finds the handler of a phrase number in a table. A handler reads its
 * arguments from the analysed sentence, checks them, writes the figure, then updates menus and
 * drawing through hooks that may be empty. Handlers return nothing: a refusal is left in a.erreur.
 * One series of sentences shares state between calls, suiteParametresCommande, which
 * oublieParametresCommande clears. appliqueParticularites, which turns keywords into style bits,
 * serves the drawing sentences and can be called directly.
 */
#include "space/text/reglagesfigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/chaines.h"
#include "base/ecriturecommune.h"
#include "base/formules.h"
#include "base/nombres.h"
#include "base/pilotagelibre.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/modeles.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/demande.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/moteur.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/boite.h"
#include "space/solids/vues.h"
#include "space/text/argumentscommande.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace kr {

// Raised by appliqueParticularites when it styles the last object of the figure. This code never
// lowers it, so a reader interested in one sentence has to clear it beforehand.
bool particularitesDernierObjet = false;

// The table is built on first use, so it can be filled while the library loads whatever the order
// in which sources are initialised. Handlers test a hook before calling it, which lets them run
// with no interface.
CrochetsInterface& crochetsInterface() {
    static CrochetsInterface c;
    return c;
}

// A named namespace rather than an unnamed one: the text library compiles its sources together,
// and the handlers' short names must not meet those of the other sentence handlers.
namespace reglagesespace {

constexpr double hauteurZoneMin = 4;
constexpr std::int32_t margeZoneAffichages = 10;
constexpr double pasRotationMin = 0.05;
constexpr double pasRotationMax = 90;
constexpr double positionAffichageMax = 30000;
constexpr std::int32_t margeAffichageDroite = 20;
constexpr std::int32_t margeAffichageBas = 20;
constexpr std::int32_t xAffichageMin = 2;
constexpr std::int32_t yAffichageMin = 1;
constexpr double periodeHeureMin = 50;
constexpr double periodeHeureMax = 60000;
constexpr double parametreObliqueMax = 2;
constexpr double couleurEntiereMax = 0xFFFFFF;
constexpr std::size_t longueurMaxEntreeNoms = 80;
constexpr std::size_t longueurMaxTexteNoms = 65535;
constexpr double latitudeMax = 90;
constexpr double longitudeMax = 180;
constexpr double fractionCadreMin = 0.01;
constexpr double fractionCadreMax = 0.99;
constexpr double cadreMinPixels = 20;
constexpr double mmReferenceMax = 900;
constexpr double mmReferenceCopieMax = 500;
constexpr double etapesPlanDeFaceMax = 50;
constexpr std::size_t longueurMaxMotsPilotage = 255;

enum : std::uint16_t {
    phraseAffichageGrosCaracteres = 2220,
    phraseCopieAjustee = 2237,
    phrasePrototypeHorsMenu = 2274,
    phraseExportationAutorisee = 2299,
    phraseImportationRotationsInactive = 2311,
    phraseExportationRotationsInactive = 2313,
    phraseParticularitesAncienne = 2420,
    motEnBoucle = 2491,
    motCouleur = 2503,
};

// The state of the "Paramètres pour" lines of the current read.
struct {
    // 0 when no series is open. Object numbers found by a reader start at 1, so the first sentence
    // of a read always opens a new series.
    int objet = 0;
    // How many reals of the object the series has filled; the next sentence writes after them.
    int nombreLus = 0;
} suiteParametresCommande;

// The error shown and left as the sentence's result.
void rgEchoue(TphraseAnalysee& a, std::uint16_t erreur) {
    // The message is shown at once, so nomErreur1 must be filled before this call.
    a.erreur = erreur;
    afficheErreur(erreur);
}

// A reader's refusal (above 532) ends the sentence with its message.
bool rgEchec(TphraseAnalysee& a, std::uint16_t erreur) {
    // Codes that do not block, the reasons of invalidity, let the sentence go on.
    if (!bloque(erreur)) return false;
    rgEchoue(a, erreur);
    return true;
}

bool rgValeur(const TfigureKorimble& f, TphraseAnalysee& a, const std::string& texte, double& v) {
    // A value too long for the formula reader does not stop the read of the objects after it.
    std::string lue = texte;
    // Tried first; when it succeeds the formula reader is not called at all.
    if (base::valeurLigneLongue(lue, v)) return true;
    std::uint16_t e = 0;
    valeurExpression(f, lue, a.niveauAcces, e, v);
    if (e == 0) return true;
    // A code that does not block still means there is no usable number, and a setting needs one:
    // it becomes the out-of-bounds refusal.
    if (!bloque(e)) e = erreurValeurHorsBornes;
    // The message quotes the argument as received, not the working copy handed to the readers.
    nomErreur1.affecte(texte);
    rgEchoue(a, e);
    return false;
}

// An integer value within the bounds, else 624 naming the text.
bool rgEntier(const TfigureKorimble& f, TphraseAnalysee& a, const std::string& texte, double min, double max,
              double& v) {
    if (!rgValeur(f, a, texte, v)) return false;
    // A value that is not a number differs from its own floor, so it is refused here as well; an
    // infinite one fails the bounds.
    if (v == std::floor(v) && v >= min && v <= max) return true;
    nomErreur1.affecte(texte);
    rgEchoue(a, erreurValeurHorsBornes);
    return false;
}

void rgMenus(TfigureKorimble& f) {
    if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
}

void rgRedessine(TfigureKorimble& f, const TphraseAnalysee& a) {
    if (a.redessiner && crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
}

void rgVue(TfigureKorimble& f, const TphraseAnalysee& a) {
    // The screen frame is recalculated even when no redraw is wanted, so that the next drawing,
    // whoever asks for it, starts from the right view.
    calculeRepereEcran(f);
    rgRedessine(f, a);
}

// The objects of a list argument; false after the message.
struct ListeReglage {
    // Only the first nombre entries count. begin and end make a range loop visit just those, each
    // a number for objetNumero.
    std::uint8_t nombre = 0;
    std::array<std::uint8_t, capaciteObjets + 1> objets{};
    const std::uint8_t* begin() const { return objets.data(); }
    const std::uint8_t* end() const { return objets.data() + nombre; }
};

bool rgListe(const TfigureKorimble& f, TphraseAnalysee& a, const std::string& texte, ListeReglage& l) {
    std::uint16_t e = 0;
    analyseListeObjets(f, texte, a.niveauAcces, l.nombre, l.objets, e);
    return !rgEchec(a, e);
}

// The whole list is resolved before the first mark is set, so a refused name changes no object.
// The mask may join several marks; they are added to those the object has, never removed.
void rgMarqueListe(TfigureKorimble& f, TphraseAnalysee& a, std::uint16_t masque) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    for (std::uint8_t k : l) fixeMarqueObjet(objetNumero(f, k), masque, true);
}

// --- settings with no argument ------------------------------------------------------------

void nomsPointsCaches(TfigureKorimble& f, TphraseAnalysee& a) {
    // Names already hidden: no redraw and no menu update for a sentence that changes nothing.
    if (f.nomsPointsAffiches == 0) return;
    f.nomsPointsAffiches = 0;
    rgRedessine(f, a);
    rgMenus(f);
}
void anglesEnDegres(TfigureKorimble& f, TphraseAnalysee&) { f.anglesEnDegresParDefaut = 1; }
void cadrageInterdit(TfigureKorimble& f, TphraseAnalysee&) { f.cadrageInterdit = 1; }
void filDeFer(TfigureKorimble& f, TphraseAnalysee& a) {
    f.filDeFer = 1;
    rgRedessine(f, a);
    rgMenus(f);
}
void cachesEnPointille(TfigureKorimble& f, TphraseAnalysee& a) {
    f.pointillesCaches = 1;
    rgRedessine(f, a);
    rgMenus(f);
}
void repereAffiche(TfigureKorimble& f, TphraseAnalysee& a) {
    // The frame shown on screen is an object like the others, so it is made visible through its
    // style and not by a flag of the figure.
    appliqueStyle(objetNumero(f, objetRxyz).style, commandeStyleDessine);
    rgRedessine(f, a);
    rgMenus(f);
}
void projectionOblique(TfigureKorimble& f, TphraseAnalysee& a) {
    f.projectionOblique = 1;
    rgMenus(f);
    rgVue(f, a);
}
void planDeFaceMaintenu(TfigureKorimble& f, TphraseAnalysee& a) {
    f.planDeFaceMaintenu = 1;
    rgMenus(f);
    (void)a;
}
void vueInterdite(TfigureKorimble& f, TphraseAnalysee&) { f.vueModifiable = 0; }
void nonValides(TfigureKorimble& f, TphraseAnalysee& a) {
    // Two opposite sentences share this handler and only the phrase number tells them apart: the
    // permission sets 1, the prohibition 0. The two handlers of rotation exchanges work the same
    // way.
    f.objetsInvalidesPermis = a.numeroPhrase == phraseAutoriseNonValides ? 1 : 0;
}
void grosCaracteres(TfigureKorimble& f, TphraseAnalysee&) { f.grosCaracteres = 1; }
void prototypeHorsMenu(TfigureKorimble& f, TphraseAnalysee&) { f.prototypeHorsMenu = 1; }
void rotationsImportees(TfigureKorimble& f, TphraseAnalysee& a) {
    f.importeRotations = a.numeroPhrase == phraseImportationRotations ? 1 : 0;
}
void rotationsExportees(TfigureKorimble& f, TphraseAnalysee& a) {
    f.exporteRotations = a.numeroPhrase == phraseExportationRotations ? 1 : 0;
}
void exportationInterdite(TfigureKorimble& f, TphraseAnalysee&) { f.octetValeursPartagees = 0; }
// A direct sentence: nothing while the start-up lines are deferred.
void exportationAutorisee(TfigureKorimble& f, TphraseAnalysee&) {
    if (!demarrageDiffere) f.octetValeursPartagees = 1;
}
// Posted to the drawing window when there is one.
void afficheGrosCaracteres(TfigureKorimble& f, TphraseAnalysee&) {
    if (f.fenetreFigure && crochetsInterface().posteCommande)
        crochetsInterface().posteCommande(f, commandeGrosCaracteres);
}

// --- values -----------------------------------------------------------------------------------

void zoom(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    // A figure saved at any other zoom would not open again as it was. A figure's text is not
    // lost to its zoom line: only the view moves. A host's line on its own is refused.
    const bool tel = zoomRelisible(v);
    // Clamping is reserved for the reading of a whole text. NaN is kept out because it has no
    // order for std::clamp, and the test that follows judges the value as it then stands.
    if (!tel && lectureTexteEnCours() && !std::isnan(v)) v = std::clamp(v, zoomMinimal, zoomMaximal);
    if (!zoomRelisible(v)) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurValeurHorsBornes);
        return;
    }
    // zoom and zoomLu go together: the second pairs the value with its written form. After a clamp
    // that form is left empty, since the argument's text describes another number.
    f.zoom = v;
    // Saved unchanged, the line keeps the number as it was written.
    f.zoomLu = {v, base::ChaineCourte::de(tel ? base::texteNombreLu(a.parametre(1), v) : std::string())};
    // rgVue is not used here because the curves have to be recalculated between the new screen
    // frame and the drawing.
    calculeRepereEcran(f);
    // The curves keep their points at the integer scale, which the zoom changes.
    recalculeCourbes(f);
    rgRedessine(f, a);
}

void rotationsRxyz(TfigureKorimble& f, TphraseAnalysee& a) {
    // The three angles are read before any is stored, so a refused argument leaves the view
    // unchanged.
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
        if (!rgValeur(f, a, a.parametre(i + 1), v[static_cast<std::size_t>(i)])) return;
    // The sentence gives degrees and the figure keeps radians: 90 is stored as about 1.5708.
    constexpr double radiansParDegre = 3.14159265358979323846 / 180;
    // Saved unchanged, the line keeps the numbers as they were written.
    f.rotationsLues = {{v[0] * radiansParDegre, v[1] * radiansParDegre, v[2] * radiansParDegre},
                       {base::ChaineCourte::de(base::texteNombreLu(a.parametre(1), v[0])),
                        base::ChaineCourte::de(base::texteNombreLu(a.parametre(2), v[1])),
                        base::ChaineCourte::de(base::texteNombreLu(a.parametre(3), v[2]))}};
    if (a.redessiner) {
        // Redrawn, and passed on to the figures that import the rotations.
        fixeAnglesDeVue(f, v[0] * radiansParDegre, v[1] * radiansParDegre, v[2] * radiansParDegre);
        return;
    }
    // Without a redraw the same angles, in the same order, are stored directly and nothing is
    // passed on to other figures.
    f.angleVertical = v[0] * radiansParDegre;
    f.angleHorizontal = v[1] * radiansParDegre;
    f.angleFrontal = v[2] * radiansParDegre;
    calculeRepereEcran(f);
}

// The drawing window's client size, which a figure without a window keeps too.
std::int32_t hauteurClient(const TfigureKorimble& f) { return f.hauteurFenetre; }
std::int32_t largeurClient(const TfigureKorimble& f) { return f.largeurFenetre; }

void hauteurAffichages(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    // The window limit is applied last and therefore wins over the minimum. In a window 600 high,
    // 700 becomes 590 and 1 becomes 4. The fraction is then dropped.
    v = std::max(v, hauteurZoneMin);
    v = std::min(v, static_cast<double>(hauteurClient(f) - margeZoneAffichages));
    f.hauteurZoneAffichages = static_cast<std::int32_t>(v);
}

void pasRotation(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    // An excessive step is corrected, not refused: 0.01 becomes 0.05 and 200 becomes 90.
    f.pasRotationClavier = std::clamp(v, pasRotationMin, pasRotationMax);
}

void periodeHeure(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    // Here a value outside 50 to 60000 is refused, not clamped. The upper bound also keeps the
    // conversion to 16 bits exact.
    if (!rgEntier(f, a, a.parametre(1), periodeHeureMin, periodeHeureMax, v)) return;
    f.delaiHorloge = static_cast<std::uint16_t>(v);
}

void positionRxyz(TfigureKorimble& f, TphraseAnalysee& a) {
    double x = 0, y = 0;
    if (!rgValeur(f, a, a.parametre(1), x) || !rgValeur(f, a, a.parametre(2), y)) return;
    // Both coordinates are fractions from 0 to 1. They are checked together before either is
    // stored, and the message quotes the first one at fault.
    if (x < 0 || x > 1 || y < 0 || y > 1) {
        nomErreur1.affecte(a.parametre(x < 0 || x > 1 ? 1 : 2));
        rgEchoue(a, erreurValeurHorsBornes);
        return;
    }
    f.positionX = x;
    f.positionY = y;
    rgVue(f, a);
}

void parametresProjection(TfigureKorimble& f, TphraseAnalysee& a) {
    double p = 0, q = 0;
    if (!rgValeur(f, a, a.parametre(1), p) || !rgValeur(f, a, a.parametre(2), q)) return;
    // The bound applies to the size of each parameter whatever its sign: -2 is accepted, -2.1
    // refused.
    if (std::fabs(p) > parametreObliqueMax || std::fabs(q) > parametreObliqueMax) {
        nomErreur1.affecte(a.parametre(std::fabs(p) > parametreObliqueMax ? 1 : 2));
        rgEchoue(a, erreurValeurHorsBornes);
        return;
    }
    f.parametresOblique = {p, q};
    rgVue(f, a);
}

void positionAffichage(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetExistant(f, categorieAffichage, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    double x = 0, y = 0;
    if (!rgEntier(f, a, a.parametre(2), 0, positionAffichageMax, x) ||
        !rgEntier(f, a, a.parametre(3), 0, positionAffichageMax, y))
        return;
    auto xi = static_cast<std::int32_t>(x), yi = static_cast<std::int32_t>(y);
    // A position beyond 30000 has been refused already; a smaller one that falls outside the
    // window is brought in. In a window 800 wide, x = 1000 becomes 780. The minimum is applied
    // last, so a very narrow window still gives 2.
    xi = std::max(std::min(xi, largeurClient(f) - margeAffichageDroite), xAffichageMin);
    yi = std::max(std::min(yi, hauteurClient(f) - margeAffichageBas), yAffichageMin);
    TdescripteurObjet& o = objetNumero(f, k);
    // The first two reals of a display hold its position, x then y.
    reelNumero(f, o.premierReel) = xi;
    reelNumero(f, o.premierReel + 1) = yi;
}

// --- objects ----------------------------------------------------------------------------------

void objetPiloteClavier(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    if (interditDePilotage(objetNumero(f, k))) {
        nomErreur1.affecte(nomObjet(f, k));
        rgEchoue(a, erreurPilotageClavierInterdit);
        return;
    }
    // Set before the hook runs: the hook receives only the figure and can learn the piloted object
    // from nothing but this field.
    f.objetPilote = k;
    if (crochetsCreation.marqueDependantsPilote) crochetsCreation.marqueDependantsPilote(f);
}

void objetsBloques(TfigureKorimble& f, TphraseAnalysee& a) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    // Objects are treated in list order, and a refusal stops there: those before it keep their new
    // mark.
    for (std::uint8_t k : l) {
        if (!objetLibre(objetNumero(f, k))) {
            nomErreur1.affecte(nomObjet(f, k));
            rgEchoue(a, erreurObjetNonLibre);
            return;
        }
        fixeMarqueObjet(objetNumero(f, k), marqueSansPilotage, true);
        // An object that may no longer be piloted must not remain the one the keyboard moves.
        if (f.objetPilote == k) f.objetPilote = 0;
    }
}

void accesInterdits(TfigureKorimble& f, TphraseAnalysee& a) { rgMarqueListe(f, a, marqueAccesInterdit); }
void proteges(TfigureKorimble& f, TphraseAnalysee& a) { rgMarqueListe(f, a, marqueProtege); }
void protegesSaufRedefinition(TfigureKorimble& f, TphraseAnalysee& a) {
    // The protection mark is set along with the second one, which only qualifies it: an object
    // with the second alone would not count as protected.
    rgMarqueListe(f, a, marqueProtege | marqueProtegeSaufRedefinition);
}
void protegesRappelLimite(TfigureKorimble& f, TphraseAnalysee& a) {
    rgMarqueListe(f, a, marqueProtege | marqueRappelLimite);
}

void repereParDefaut(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    // The category given to the reader is what stops any other existing object from becoming the
    // default frame.
    objetExistant(f, categorieRepere, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    f.repereParDefaut = k;
}

void uniteParDefaut(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetExistant(f, categorieUniteLongueur, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    f.uniteParDefaut = k;
}

void pilotageEnBoucleListe(TfigureKorimble& f, TphraseAnalysee& a) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    for (std::uint8_t k : l) {
        // The loop is recorded in the mark marqueAutreSolution, so the kind is checked first: only
        // a free number in an interval may take it here.
        if (!nombreLibreDansIntervalle(objetNumero(f, k))) {
            nomErreur1.affecte(nomObjet(f, k));
            rgEchoue(a, erreurDonneeIncorrecteTexte);
            return;
        }
        fixeMarqueObjet(objetNumero(f, k), marqueAutreSolution, true);
    }
}

void selectionTrace(TfigureKorimble& f, TphraseAnalysee& a) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    // The first sentence starts a new selection and the continuation adds to it, which lets a long
    // list be cut over several sentences. It is emptied only after the list has been read, so a
    // refused list keeps the old selection. Objects that cannot be drawn are passed over without a
    // message.
    if (a.numeroPhrase == phraseSelectionTrace) f.selectionTrace.vide();
    for (std::uint8_t k : l)
        if (objetDessinable(objetNumero(f, k))) f.selectionTrace.ajoute(k);
}

// 2223: the reals of a memorised-positions or memorised-view object, over as many lines as the
// writer cut them into.
void parametresPour(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    TdescripteurObjet& o = objetNumero(f, k);
    if (o.codeConstruction != codePositionsMemorisees && o.codeConstruction != codeVueMemorisee) {
        nomErreur1.affecte(nomObjet(f, k));
        rgEchoue(a, erreurObjetPasCommande);
        return;
    }
    std::uint8_t n = 0;
    TlisteNombres valeurs{};
    analyseListeNombres(f, a.parametre(2), a.niveauAcces, n, valeurs, e);
    if (rgEchec(a, e)) return;
    auto& suite = suiteParametresCommande;
    // A sentence about another object abandons the series in progress and opens a new one.
    if (suite.objet != k) suite = {k, 0};
    // All the reals are cleared when a series opens, so numbers that never arrive stay 0 and do
    // not keep values from before.
    if (suite.nombreLus == 0)
        for (int i = 0; i < o.nbReels; ++i) reelNumero(f, o.premierReel + i) = 0;
    // Checked before writing, since the reals after this object's own belong to others. The
    // refusal also closes the series.
    if (suite.nombreLus + n > o.nbReels) {
        nomErreur1.affecte(nomObjet(f, k));
        rgEchoue(a, erreurTropDeNombres);
        suite = {};
        return;
    }
    // With 10 reals written over sentences of 6 and 4 numbers, the first fills ranks 0 to 5 and
    // the second, starting at nombreLus = 6, ranks 6 to 9.
    for (int i = 0; i < n; ++i) reelNumero(f, o.premierReel + suite.nombreLus + i) = valeurs[static_cast<std::size_t>(i)];
    suite.nombreLus += n;
    // The series is complete: another sentence for the same object would start again from its
    // first real.
    if (suite.nombreLus >= o.nbReels) suite.nombreLus = 0;
}

// 2226: each comma-separated position; the popup menu is dropped first so that it is built
// again from the new set.
void optionsInterdites(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::string& texte = a.parametre(1);
    std::size_t debut = 0;
    // The end is included so that the last item, which has no comma after it, goes through the
    // same path; debut then passes the end and the loop stops. Empty items, as in "a,,b", are
    // skipped.
    while (debut <= texte.size()) {
        std::size_t fin = texte.find(',', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string position = texte.substr(debut, fin - debut);
        base::oteBlancsExtremes(position);
        debut = fin + 1;
        if (position.empty()) continue;
        if (crochetsFigure().detruitMenuFigure) crochetsFigure().detruitMenuFigure(f);
        // With no hook to recognise positions, the code set here stands and the position is
        // refused.
        std::uint16_t e = erreurPositionMenu;
        if (crochetsInterface().interditMenu) {
            e = 0;
            crochetsInterface().interditMenu(position, f.commandesPermises, e);
        }
        // Whatever code the hook gives, the message is that of an unknown menu position. Positions
        // handled before it remain forbidden.
        if (e != 0) {
            nomErreur1.affecte(position);
            rgEchoue(a, erreurPositionMenu);
            return;
        }
    }
}

// 2273: "couleur RVB(r,g,b)" or one integer red + 256 green + 65536 blue.
void couleurFond(TfigureKorimble& f, TphraseAnalysee& a) {
    std::string texte = a.parametre(1);
    base::oteBlancsExtremes(texte);
    std::int32_t couleur = 0;
    // Only a text that begins with the colour phrase is read as three components; anything else
    // must be a single number.
    if (base::chercheCouleurRVB(texte, phraseDeNumero(phraseCouleurRVB), true, true).position == 0) {
        const std::size_t ouvre = texte.find('(');
        const std::size_t ferme = texte.find(')', ouvre);
        std::string composantes = texte.substr(ouvre + 1, ferme == std::string::npos ? std::string::npos : ferme - ouvre - 1);
        std::array<double, 3> c{};
        std::size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t virgule = composantes.find(',', pos);
            const bool derniere = i == 2;
            // Exactly two commas and a closing bracket are required: the first two components need
            // a comma after them and the third must have none.
            if (ferme == std::string::npos || (derniere ? virgule != std::string::npos : virgule == std::string::npos)) {
                nomErreur1.affecte(texte);
                rgEchoue(a, erreurComposanteCouleur);
                return;
            }
            std::string item = composantes.substr(pos, derniere ? std::string::npos : virgule - pos);
            std::uint16_t e = 0;
            double v = 0;
            valeurExpression(f, item, a.niveauAcces, e, v);
            // Each component may be an expression, and any error code refuses it, even one that
            // does not block. The range is tested before rounding: 254.6 gives 255, 255.2 is
            // refused.
            if (e != 0 || v < 0 || v > 255) {
                nomErreur1.affecte(item);
                rgEchoue(a, erreurComposanteCouleur);
                return;
            }
            c[static_cast<std::size_t>(i)] = std::round(v);
            // On the last turn virgule is npos and this sum wraps to 0, which is harmless because
            // the loop ends.
            pos = virgule + 1;
        }
        // RVB(255,128,0) gives 255 + 256 * 128 + 0 = 33023, with red in the low byte.
        couleur = static_cast<std::int32_t>(c[0]) + 256 * static_cast<std::int32_t>(c[1]) +
                  65536 * static_cast<std::int32_t>(c[2]);
    } else {
        double v = 0;
        // Above 24 bits the value is no colour: refused rather than overflowing it.
        if (!rgValeur(f, a, texte, v)) return;
        if (v < 0 || v != std::floor(v) || v > couleurEntiereMax) {
            nomErreur1.affecte(texte);
            rgEchoue(a, erreurDonneeIncorrecteTexte);
            return;
        }
        couleur = static_cast<std::int32_t>(v);
    }
    // Written only when the whole colour has been accepted, so a refused sentence keeps the former
    // background.
    f.couleurFondPropre = couleur;
    f.fondPropre = 1;
    rgRedessine(f, a);
}


// --- the lines of objects ---------------------------------------------------------------------

// The text of the display sentences: what follows the first ":" of the sentence as written,
// blanks and case kept; one blank after the ":" is the sentence's own.
std::string rgTexteApresDeuxPoints(const TphraseAnalysee& a) {
    const std::size_t deuxPoints = a.phraseLue.find(':');
    // A sentence that starts with these marks, or that has no ":", has its text in the second
    // argument.
    if (a.phraseLue.rfind(";\\;", 0) == 0 || deuxPoints == std::string::npos) return a.parametre(2);
    std::size_t debut = deuxPoints + 1;
    // Only one blank goes: after ":" followed by two blanks, the text keeps the second.
    if (debut < a.phraseLue.size() && a.phraseLue[debut] == ' ') ++debut;
    return a.phraseLue.substr(debut);
}

// The object's entry of the names text replaced and moved to its end; false when the names text
// would pass what its 16-bit positions reach.
bool rgRemplaceEntreeNoms(TfigureKorimble& f, int k, const std::string& entree) {
    TdescripteurObjet& o = objetNumero(f, k);
    // debutNom counts from 1 and 0 means no entry; the end of the text is then used as the
    // starting place.
    const std::size_t debut = o.debutNom >= 1 ? o.debutNom - 1u : f.texteNoms.size();
    const std::size_t longueur = o.longueurNom;
    // Tested before anything moves, so that a refusal leaves the names text and every position
    // intact.
    if (f.texteNoms.size() - longueur + entree.size() > longueurMaxTexteNoms) return false;
    if (longueur > 0 && debut + longueur <= f.texteNoms.size()) {
        f.texteNoms.erase(debut, longueur);
        // Entries behind the removed one slide back by its length, so their positions must follow.
        // Take "AB1C" with A at 1, B1 at 2, C at 4: replacing A by "A x" leaves B1 at 1, C at 3
        // and puts the new entry at 4.
        for (int i = 1; i <= f.nombreObjets; ++i) {
            TdescripteurObjet& autre = objetNumero(f, i);
            if (i != k && autre.longueurNom > 0 && autre.debutNom > debut + 1)
                autre.debutNom = static_cast<std::uint16_t>(autre.debutNom - longueur);
        }
    }
    o.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
    // The length is kept on 8 bits, so the caller must cut the entry beforehand; afficheALaPlace
    // cuts it to 80.
    o.longueurNom = static_cast<std::uint8_t>(entree.size());
    f.texteNoms += entree;
    return true;
}

// 2001 and 2002: the text a user point shows in place of its name.
void afficheALaPlace(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetDeNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    // Predefined objects keep their names and are refused here.
    if (k <= nombreObjetsPredefinis) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurDonneeIncorrecteTexte);
        return;
    }
    std::string texte = rgTexteApresDeuxPoints(a);
    const std::string nom = nomObjet(f, k);
    // The entry holds the name, a blank, then the text to show, for example "A sommet" for point
    // A. An empty text, or one equal to the name, goes back to the bare name.
    std::string entree = texte.empty() || texte == nom ? nom : nom + " " + texte;
    if (entree.size() > longueurMaxEntreeNoms) entree.resize(longueurMaxEntreeNoms);
    if (!rgRemplaceEntreeNoms(f, k, entree)) {
        rgEchoue(a, erreurStructureSaturee);
        return;
    }
    TstyleObjet& s = objetNumero(f, k).style;
    // For this sentence the bit records the large form. Both sentences write it, so using the
    // plain one later cancels the large one.
    if (a.numeroPhrase == phraseAfficherEnGrand) s.motStyle = static_cast<std::uint16_t>(s.motStyle | styleMarquesNumeriques);
    else s.motStyle = static_cast<std::uint16_t>(s.motStyle & ~styleMarquesNumeriques);
    rgRedessine(f, a);
}

// 2202, 2203, 2232: the values of a free object, checked by its kind, then placed.
void objetLibreParametres(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    const TdescripteurObjet& o = objetNumero(f, k);
    const std::uint8_t code = o.codeConstruction;
    // genreLibre can be trusted here because objetLibreDeNom has refused every object that is not
    // free.
    const TobjetLibre& libre = objetLibreDeGenre(genreLibre(code));
    // Noted before the values are examined, so an object whose values are refused is in the set
    // too.
    f.objetsValeursEcrites.ajoute(k);
    // The first argument is the name, the others are values, and no more than three are used.
    const int nombre = std::min<int>(a.nombreParametres - 1, 3);
    std::array<double, 3> v{};
    for (int i = 0; i < nombre; ++i)
        if (!rgValeur(f, a, a.parametre(i + 2), v[static_cast<std::size_t>(i)])) return;
    // These refusals name the object, not the value, since what is wrong depends on the object's
    // kind.
    auto refuse = [&] {
        nomErreur1.affecte(nomObjet(f, k));
        rgEchoue(a, erreurValeurObjetLibre);
    };
    // Kinds that move by whole steps refuse a fraction. Numbers in an interval are exempt because
    // parametresObjetLibre does their rounding.
    for (int i = 0; i < nombre; ++i)
        if (libre.pasEntier && !libre.intervalle && v[static_cast<std::size_t>(i)] != std::floor(v[static_cast<std::size_t>(i)]))
            return refuse();
    double t = 0;
    if (code == codePointSurSegment || code == codePointSurArc) {
        // The call also corrects v[0]: 1.0000005 passes and is placed as 1.
        if (rameneEntreZeroEtUn(v[0])) return refuse();
    } else if (code == codePointSurDemiDroite) {
        if (v[0] < 0) return refuse();
    } else if (libre.intervalle && o.objetInvalide && lectureTexteEnCours()) {
        // An interval that cannot be computed places no value: read from a whole text, a real
        // stays undefined and holds the value written, as the figure that wrote it did, until
        // the interval is computed and the value brought into it; a whole number as it stands.
        if (code != codeReelDansIntervalle) return;
        if (!std::isfinite(v[0])) return refuse();
        // The written value goes into the object's own real, while the placing step receives
        // positionAPlacer in place of a fraction it could not compute.
        fixeReel(f, k, 1, v[0]);
        v[0] = base::positionAPlacer;
    } else if (code == codeReelDansIntervalle && !o.objetInvalide &&
               base::positionValeurEcrite(v[0], reelObjet2(f, k), reelObjet3(f, k), t)) {
        // What the writer gives for a value kept at an end stays at that end, even where the
        // piloting loops and the end would be the other one.
        v[0] = t;
    } else if (libre.intervalle) {
        // The text holds the value, but placing wants the position between the bounds: 2.5 from 0
        // to 10 becomes 0.25. p2 and p3 are only there for the call.
        double p2 = 0, p3 = 0, p1 = 0;
        std::uint16_t erreur = 0;
        parametresObjetLibre(f, k, p1, v[0], 0, 0, p2, p3, erreur);
        if (rgEchec(a, erreur)) return;
        v[0] = p1;
    } else if (code == codePointLibreSphere) {
        // Written as the point's reals: the longitude first, then the latitude. A longitude of
        // -180 is the meridian kept as +180: keys, draws and drags reach it, and the text writes
        // a longitude a hair above it so.
        if (v[0] == -longitudeMax) v[0] = longitudeMax;
        // Longitude excludes -180 and includes 180, so a meridian has one writing only; latitude
        // includes both poles.
        if (v[0] <= -longitudeMax || v[0] > longitudeMax || v[1] < -latitudeMax || v[1] > latitudeMax) return refuse();
    }
    // Placing works on a set of objects with their values in a row, here one object with only the
    // values that were read.
    TensembleObjets ensemble;
    ensemble.ajoute(k);
    if (crochetsCommandes().placeObjetsLibres)
        crochetsCommandes().placeObjetsLibres(f, ensemble, std::span<const double>(v.data(), static_cast<std::size_t>(nombre)),
                                              a.redessiner);
}

// 2204 and 2420.
void dessinDe(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    if (!objetDessinable(objetNumero(f, k))) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurObjetNonDessinable);
        return;
    }
    // The style is reset first, so the sentence describes the whole look and does not add to the
    // old one. appliqueParticularites only leaves its error in the sentence; showing it is up to
    // this handler.
    appliqueParticularites(f, k, a, true);
    if (a.erreur != 0) afficheErreur(a.erreur);
}

// 2216: the drawable objects of the list limited to the convex object.
void dessinsLimites(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t c = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, a.parametre(1), a.niveauAcces, c, e);
    if (rgEchec(a, e)) return;
    // The limiting object is checked before the list is read, so nothing is limited by an object
    // that is not convex.
    if (!usageCode(objetNumero(f, c).codeConstruction, usageConvexe)) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurPasConvexe);
        return;
    }
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(2), l)) return;
    for (std::uint8_t k : l) {
        if (!objetDessinable(objetNumero(f, k))) {
            nomErreur1.affecte(nomObjetAvecDelimiteurs(f, k));
            rgEchoue(a, erreurObjetNonDessinable);
            return;
        }
        // The limit is stored object by object: one that cannot be drawn stops the loop, and those
        // before it keep the new limit. Only a curve is recalculated at once.
        objetNumero(f, k).boiteLimite = c;
        if (objetNumero(f, k).categorie == categorieCourbe) recalculeObjet(f, k);
    }
}

// 2218: the points of a function by values.
void valeursPour(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    chercheObjetParNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    const TdescripteurObjet& o = objetNumero(f, k);
    if (o.codeConstruction != codeFonctionParValeurs) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurPasFonctionParValeurs);
        return;
    }
    // The last object is brought up to date by its own creation; the others wait for the update.
    // (the host's line-by-line execution keeps its objects to update in ensembleDialogue)
    if (k != f.nombreObjets) f.ensembleDialogue.ajoute(k);
    // The points go to the function the object refers to. The flag tells whether the lines are
    // being run on a figure that already exists.
    analysePointsFonction(f, o.fonctionObjet, a.parametre(2), f.lignesSurFigureExistante != 0, e);
    if (rgEchec(a, e)) return;
    rgRedessine(f, a);
}

// 2225: the piloting step and its keywords, made as a piloting request.
void pasPilotage(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    objetLibreDeNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    std::string mots = a.parametre(3);
    // What the sentence gets when it says nothing: the step can be modified. If contradictory
    // keywords are given, the last one wins.
    std::string modifiable = "1";
    std::string reference;
    while (!mots.empty()) {
        std::string item;
        std::uint16_t mot = 0;
        // The length before extraction shows whether the reader advanced. An empty item that
        // consumed nothing ends the loop, which would otherwise never finish; an empty item
        // between commas is merely skipped.
        const std::size_t reste = mots.size();
        reconnaissancePhrases().extraitMotCle(mots, longueurMaxMotsPilotage, item, mot);
        base::oteBlancsExtremes(item);
        if (item.empty() && mot == 0) {
            if (mots.size() >= reste) break;
            continue;
        }
        if (mot == motModifiable) modifiable = "1";
        else if (mot == motNonModifiable) modifiable = "0";
        else if (mot == motParUxyz) reference = "1";
        else if (mot == motParArc || mot == motParCercle || mot == motParSegment || mot == motParRepereDemiDroite ||
                 mot == motParRepereDroite || mot == motEnBoucle)
            reference = "0";
        else {
            nomErreur1.affecte(item);
            rgEchoue(a, erreurMotCleInconnu);
            return;
        }
    }
    // Only the kinds with a choice of reference take the flag: for the others it means
    // something else (a number's loop).
    const bool choixReference = pilotageParDefaut(genreLibre(objetNumero(f, k).codeConstruction)).motSupport != 0;
    if (reference.empty() && choixReference) reference = "1";
    if (!choixReference) reference.clear();
    TdemandeCreation d{};
    d.code = codeParametresPilotage;
    d.depuisPhrase = 1;
    d.origine = a.niveauAcces;
    d.numeroObjet = k;
    // The request takes its arguments as one text, in the order modifiable, step, reference. A
    // fixed step of 0.5 by Uxyz gives "0;0.5;1"; a kind with no choice of reference stops after
    // the step.
    d.texteArguments.affecte(modifiable + ";" + a.parametre(2) + (reference.empty() ? "" : ";" + reference));
    modifieParametresPilotage(f, d);
    if (bloque(d.erreur)) a.erreur = d.erreur;
}

// 2235: the picture frame, in fractions of the window.
void doubleCadre(TfigureKorimble& f, TphraseAnalysee& a) {
    std::array<double, 4> v{};
    for (int i = 0; i < 4; ++i) {
        double& x = v[static_cast<std::size_t>(i)];
        if (!rgValeur(f, a, a.parametre(i + 1), x)) return;
        // Each edge is kept off the border and rounded to the hundredth: 0.337 becomes 0.34, 1.2
        // becomes 0.99.
        x = std::round(std::clamp(x, fractionCadreMin, fractionCadreMax) * 100) / 100;
    }
    // The two corners may be given in any order; the frame is always stored with the smaller
    // fractions first.
    const double x1 = std::min(v[0], v[2]), x2 = std::max(v[0], v[2]);
    const double y1 = std::min(v[1], v[3]), y2 = std::max(v[1], v[3]);
    // At least 20 pixels are needed each way. In a window 800 wide, 0.50 to 0.52 is only 16 pixels
    // and is refused.
    if ((x2 - x1) * largeurClient(f) < cadreMinPixels || (y2 - y1) * hauteurClient(f) < cadreMinPixels) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurValeurHorsBornes);
        return;
    }
    f.cadreImage = {x1, y1, x2, y2};
    rgMenus(f);
}

// 2255 and 2237: the reference length of copies.
void uniteReference(TfigureKorimble& f, TphraseAnalysee& a) {
    const bool ajustee = a.numeroPhrase == phraseCopieAjustee;
    // The adjusted form has the copy type as its first argument, which pushes the reference and
    // the millimetres one place further.
    const int rangMm = ajustee ? 3 : 2;
    double mm = 0;
    if (!rgEntier(f, a, a.parametre(rangMm), 1, ajustee ? mmReferenceCopieMax : mmReferenceMax, mm)) return;
    // Compared in capitals, so case does not matter. Any text other than the keyword for the
    // image's width gives 0.
    const std::string reference = base::majuscules(a.parametre(rangMm - 1));
    f.millimetresReference = static_cast<std::int32_t>(mm);
    f.referenceLargeurImage = reference == base::majuscules(phraseDeNumero(motLargeurImage)) ? 1 : 0;
    if (ajustee)
        f.typeCopie = base::majuscules(a.parametre(1)) == base::majuscules(phraseDeNumero(motCouleur)) ? 1 : 3;
}

void typeCopie(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::string t = base::majuscules(a.parametre(1));
    // Two texts select the vector types 2 and 3; every other text falls back to 1 without a
    // message.
    f.typeCopie = t == base::majuscules(phraseDeNumero(motVectoriseeCouleur))       ? 2
                  : t == base::majuscules(phraseDeNumero(motVectoriseeNoirEtBlanc)) ? 3
                                                                                     : 1;
}

bool rgPlan(TfigureKorimble& f, TphraseAnalysee& a, std::array<std::uint8_t, 3>& plan) {
    std::uint16_t e = 0;
    // The three numbers are either a plane object followed by two zeros, or three points.
    analysePlan(f, a.parametre(1), a.niveauAcces, plan[0], plan[1], plan[2], e);
    return !rgEchec(a, e);
}

void planDeFace(TfigureKorimble& f, TphraseAnalysee& a) {
    std::array<std::uint8_t, 3> plan{};
    if (!rgPlan(f, a, plan)) return;
    double n = 0;
    if (!rgValeur(f, a, a.parametre(2), n)) return;
    f.planDeFace = plan;
    // Rounded and kept between 1 and 50: 0.2 gives 1 and 80 gives 50, which also fits the 8-bit
    // field.
    f.etapesPlanDeFace = static_cast<std::uint8_t>(std::clamp(std::round(n), 1.0, etapesPlanDeFaceMax));
}

void planIsoleParDefaut(TfigureKorimble& f, TphraseAnalysee& a) {
    std::array<std::uint8_t, 3> plan{};
    if (!rgPlan(f, a, plan)) return;
    f.planIsole = plan;
}

void planIsole(TfigureKorimble& f, TphraseAnalysee& a) {
    std::array<std::uint8_t, 3> plan{};
    if (!rgPlan(f, a, plan)) return;
    f.planIsole = plan;
    f.planIsoleActif = 1;
    f.octetPlanDeFace = 0;
    // calculePlanIsole receives only the figure, so the plane and its flags have to be in place
    // before the call, and the redraw has to come after it.
    calculePlanIsole(f);
    rgMenus(f);
    rgRedessine(f, a);
}

void importationActive(TfigureKorimble& f, TphraseAnalysee&) {
    // Already active: leaving here avoids registering the shared variables a second time.
    if (f.echangeActif != 0) return;
    f.echangeActif = 1;
    inscritVariablesPartagees(f);
    rgMenus(f);
}

// 2263: a free point of space stuck to another point.
void pointColle(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0, p = 0;
    std::uint16_t e = 0;
    objetDeNom(f, a.parametre(1), a.niveauAcces, k, e);
    if (rgEchec(a, e)) return;
    // Only a point free in the whole space can be stuck. One bound to a line or a plane is refused
    // with the same message as an object that is not free.
    if (objetNumero(f, k).codeConstruction != codePointLibreEspace) {
        nomErreur1.affecte(a.parametre(1));
        rgEchoue(a, erreurObjetNonLibre);
        return;
    }
    objetDeNom(f, a.parametre(2), a.niveauAcces, p, e);
    if (rgEchec(a, e)) return;
    objetNumero(f, k).pointColle = p;
}

// A phrase number and the handler that carries it out. Several numbers may share a handler, which
// then tells them apart by a.numeroPhrase.
struct EntreeReglage {
    std::uint16_t numero;
    TgestionnairePhrase gestionnaire;
};

// Every sentence handled here needs its line. The search takes the first match, so a number listed
// twice would only ever use its first handler.
constexpr EntreeReglage tableReglages[] = {
    {phraseAfficherALaPlace, afficheALaPlace},
    {phraseAfficherEnGrand, afficheALaPlace},
    {phraseObjetLibreUnParametre, objetLibreParametres},
    {phraseObjetLibreTroisParametres, objetLibreParametres},
    {phraseObjetLibreDeuxParametres, objetLibreParametres},
    {phraseDessinDe, dessinDe},
    {phraseParticularitesAncienne, dessinDe},
    {phraseDessinsLimites, dessinsLimites},
    {phraseValeursPour, valeursPour},
    {phrasePasPilotage, pasPilotage},
    {phraseDoubleCadre, doubleCadre},
    {phraseUniteReference, uniteReference},
    {phraseCopieAjustee, uniteReference},
    {phraseTypeCopie, typeCopie},
    {phrasePlanDeFace, planDeFace},
    {phrasePlanIsoleParDefaut, planIsoleParDefaut},
    {phrasePlanIsole, planIsole},
    {phraseImportationActive, importationActive},
    {phrasePointColle, pointColle},
    {phraseZoom, zoom},
    {phraseRotationsRxyz, rotationsRxyz},
    {phraseObjetPiloteClavier, objetPiloteClavier},
    {phraseHauteurAffichages, hauteurAffichages},
    {phraseObjetsBloques, objetsBloques},
    {phraseObjetsAccesInterdit, accesInterdits},
    {phraseObjetsProteges, proteges},
    {phraseRepereParDefaut, repereParDefaut},
    {phraseUniteParDefaut, uniteParDefaut},
    {phrasePilotageEnBoucle, pilotageEnBoucleListe},
    {phraseAffichageGrosCaracteres, afficheGrosCaracteres},
    {phraseNomsPointsCaches, nomsPointsCaches},
    {phrasePositionAffichage, positionAffichage},
    {phraseParametresPour, parametresPour},
    {phraseOptionsInterdites, optionsInterdites},
    {phrasePeriodeHeure, periodeHeure},
    {phraseAnglesEnDegres, anglesEnDegres},
    {phraseCadrageInterdit, cadrageInterdit},
    {phraseFilDeFer, filDeFer},
    {phraseCachesEnPointille, cachesEnPointille},
    {phraseRepereAffiche, repereAffiche},
    {phrasePositionRxyz, positionRxyz},
    {phraseProjectionOblique, projectionOblique},
    {phraseParametresProjection, parametresProjection},
    {phrasePlanDeFaceMaintenu, planDeFaceMaintenu},
    {phrasePasRotation, pasRotation},
    {phraseVueInterdite, vueInterdite},
    {phraseSelectionTrace, selectionTrace},
    {phraseSuiteSelectionTrace, selectionTrace},
    {phraseProtegeSaufRedefinition, protegesSaufRedefinition},
    {phraseProtegesRappelLimite, protegesRappelLimite},
    {phraseExportationInterdite, exportationInterdite},
    {phraseInterditNonValides, nonValides},
    {phraseAutoriseNonValides, nonValides},
    {phraseGrosCaracteres, grosCaracteres},
    {phraseCouleurFond, couleurFond},
    {phrasePrototypeHorsMenu, prototypeHorsMenu},
    {phraseExportationAutorisee, exportationAutorisee},
    {phraseImportationRotations, rotationsImportees},
    {phraseImportationRotationsInactive, rotationsImportees},
    {phraseExportationRotations, rotationsExportees},
    {phraseExportationRotationsInactive, rotationsExportees},
};

}  // namespace reglagesespace

// To be called between two reads. Otherwise a series cut short would go on, and the next sentence
// for an object of the same number would write after the old numbers.
void oublieParametresCommande() { reglagesespace::suiteParametresCommande = {}; }

TgestionnairePhrase gestionnaireReglage(std::uint16_t numero) {
    for (const reglagesespace::EntreeReglage& e : reglagesespace::tableReglages)
        if (e.numero == numero) return e.gestionnaire;
    // Not a settings sentence; the caller must test for null before calling the result.
    return nullptr;
}

namespace reglagesespace {

// The colour code of each colour keyword, in keyword order from "blanc".
constexpr std::uint16_t premierMotCouleur = 2447;
// Indexed by keyword number minus 2447: 2447 gives 15, 2448 gives 0. The 16 entries cover 2447 to
// 2462, just below motOpaque, so their order must follow the keywords.
constexpr int codesMotsCouleurs[] = {15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
constexpr std::size_t ecartRechercheFinCouleur = 10;
constexpr std::size_t capaciteParticularites = 255;
constexpr double composanteMax = 255;

enum : std::uint16_t {
    motOpaque = 2463,
    motMarqueNonDessinee = 2464,
    motNomNonDessine = 2465,
    motTirete = 2466,
    motTraitEpais = 2467,
    motNonGradue = 2468,
    motMarquesNumeriques = 2469,
    motQuadrillage = 2470,
    motHachuresHorizontales = 2471,
    motHachuresVerticales = 2472,
    motHachuresDiagonales = 2473,
    motHachuresDiagonalesInverses = 2474,
    motNomAGauche = 2475,
    motNomAuDessus = 2476,
    motNomAuDessous = 2477,
    motNomADroite = 2478,
    motNonDessine = 2479,
    motPointsNonLies = 2480,
    motDessine = 2495,
    motPointsLies = 2496,
    motPointsFins = 2497,
    motMarqueFine = 2498,
    motMarqueEpaisse = 2499,
    motNiveauPremierParametre = 2538,
    motNiveauDeuxiemeParametre = 2539,
};
constexpr std::uint16_t commandeStyleQuadrillage = 38;

void rgBits(TstyleObjet& s, std::uint16_t fixes, std::uint16_t effaces = 0) {
    // Bits are cleared first and set afterwards, so one present in both masks ends up set.
    s.motStyle = static_cast<std::uint16_t>((s.motStyle & ~effaces) | fixes);
}

// The categories drawn from their points, which may be joined.
bool rgDessineParPoints(TcategorieObjet c) {
    return c == categorieCercle || c == categorieArc || c == categorieCourbe || c == categorieSphere ||
           c == categorieMaillage;
}

// One component of the RGB item: a number 0..255, or the name of a real giving it. 0 when it
// is refused.
bool rgComposante(const TfigureKorimble& f, std::string item, double& valeur, std::uint8_t& objetReel) {
    base::oteBlancsExtremes(item);
    objetReel = 0;
    if (item.empty()) return false;
    // The first character decides: a digit announces a number, anything else the name of a real.
    if (item[0] >= '0' && item[0] <= '9') {
        char* fin = nullptr;
        valeur = std::strtod(item.c_str(), &fin);
        // The number must take up the whole item, so "12a" is refused. The range is tested before
        // rounding, which makes 255.4 a refusal and not 255.
        if (*fin != '\0' || !(valeur >= 0 && valeur <= composanteMax)) return false;
        valeur = std::round(valeur);
        return true;
    }
    const int k = chercheObjetDeCategorie(f, item, categorieReel);
    if (k == 0) return false;
    // The object's number is returned with its value so that the colour can stay tied to the real.
    objetReel = static_cast<std::uint8_t>(k);
    // A real may hold anything, so its value is clamped where a written number would be refused:
    // 300 gives 255, 12.6 gives 13.
    valeur = std::clamp(std::round(reelObjet1(f, k)), 0.0, composanteMax);
    return true;
}

// Takes "couleur RVB(r,g,b)" out of the particulars and gives it to the style; false after 676.
bool rgCouleurRVB(TfigureKorimble& f, TstyleObjet& s, std::string& texte, std::uint16_t& erreur) {
    const base::OuvertureCouleurRVB o = base::chercheCouleurRVB(texte, phraseDeNumero(phraseCouleurRVB), false, true);
    const std::size_t p = o.position;
    // No colour phrase is not an error: the text stays whole for the keyword loop. Unlike the
    // background colour, the phrase may stand anywhere in it.
    if (p == std::string::npos) return true;
    // min keeps the starting place inside the text when the phrase stands near its end.
    const std::size_t ferme = texte.find(')', std::min(texte.size(), p + ecartRechercheFinCouleur));
    const std::size_t ouvre = p + o.longueur;
    std::string composantes = texte.substr(ouvre, ferme == std::string::npos ? std::string::npos : ferme - ouvre);
    std::array<double, 3> v{};
    std::array<std::uint8_t, 3> objets{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t virgule = composantes.find(',', pos);
        const bool derniere = i == 2;
        // The first two components need a comma after them and the last must have none. This is
        // tested before the component is cut out and read.
        if (ferme == std::string::npos || (derniere != (virgule == std::string::npos)) ||
            !rgComposante(f, composantes.substr(pos, derniere ? std::string::npos : virgule - pos), v[i], objets[i])) {
            nomErreur1.affecte(texte.substr(p));
            erreur = erreurComposanteCouleur;
            return false;
        }
        pos = virgule + 1;
    }
    const auto octet = [](double x) { return static_cast<std::uint8_t>(x); };
    // With no real involved the colour is fixed. As soon as one component comes from a real the
    // colour is variable, and a 0 marks each component that stays constant.
    if (objets == std::array<std::uint8_t, 3>{}) fixeRVB(s, octet(v[0]), octet(v[1]), octet(v[2]));
    else fixeCouleurVariable(s, octet(v[0]), octet(v[1]), octet(v[2]), objets[0], objets[1], objets[2]);
    // The colour item and the blanks and commas around it go.
    std::size_t avant = p, apres = ferme + 1;
    while (avant > 0 && (texte[avant - 1] == ' ' || texte[avant - 1] == ',')) --avant;
    while (apres < texte.size() && (texte[apres] == ' ' || texte[apres] == ',')) ++apres;
    // One comma is put back only when text remains on both sides: "a, couleur RVB(1,2,3), b"
    // becomes "a,b".
    texte = texte.substr(0, avant) + (avant > 0 && apres < texte.size() ? "," : "") + texte.substr(apres);
    base::oteBlancsExtremes(texte);
    return true;
}

void rgMotCle(TstyleObjet& s, std::uint16_t mot) {
    // Colour keywords are consecutive numbers, so one range test and a table lookup replace
    // sixteen cases.
    if (mot >= premierMotCouleur && mot < premierMotCouleur + std::size(codesMotsCouleurs)) {
        fixeCouleurParCode(s, codesMotsCouleurs[mot - premierMotCouleur]);
        return;
    }
    switch (mot) {
    case motOpaque: appliqueStyle(s, commandeStyleOpaque); break;
    case motMarqueNonDessinee: rgBits(s, 0, styleTailleMarque); break;
    case motNomNonDessine: rgBits(s, styleNomCache); break;
    case motTirete: rgBits(s, styleTirete); break;
    case motTraitEpais: rgBits(s, styleEpais); break;
    case motNonGradue: rgBits(s, styleNonGradue); break;
    case motMarquesNumeriques: rgBits(s, styleMarquesNumeriques); break;
    case motQuadrillage: appliqueStyle(s, commandeStyleQuadrillage); break;
    case motHachuresHorizontales: appliqueStyle(s, commandeStyleHorizontal); break;
    case motHachuresVerticales: appliqueStyle(s, commandeStyleVertical); break;
    case motHachuresDiagonales: appliqueStyle(s, commandeStyleDiagonal); break;
    case motHachuresDiagonalesInverses: appliqueStyle(s, commandeStyleDiagonaleInverse); break;
    case motNomAGauche: rgBits(s, styleNomAGauche); break;
    case motNomAuDessus: rgBits(s, styleNomAuDessus); break;
    case motNomAuDessous: rgBits(s, styleNomAuDessous); break;
    case motNomADroite: rgBits(s, styleNomADroite); break;
    case motNonDessine: appliqueStyle(s, commandeStyleNonDessine); break;
    case motDessine: appliqueStyle(s, commandeStyleDessine); break;
    // For objects drawn from their points, the bit that hides a name on other objects says that
    // the points are joined. These two keywords therefore act on the same bit as motNomNonDessine.
    case motPointsNonLies: rgBits(s, 0, styleNomCache); break;
    case motPointsLies: rgBits(s, styleNomCache); break;
    case motPointsFins: rgBits(s, 0, styleEpais); break;
    // Mark keywords share bits with line keywords. A point starts with styleNonGradue after a
    // reset, and the thin mark has to clear it as well as set styleEpais.
    case motMarqueFine: rgBits(s, styleEpais, styleNonGradue); break;
    case motMarqueEpaisse: rgBits(s, styleTailleMarque); break;
    // The two levels differ by the name-position bit they add to styleNomCache, so they reuse the
    // bits of motNomAuDessus and motNomAuDessous.
    case motNiveauPremierParametre: rgBits(s, styleNomCache | styleNomAuDessus); break;
    case motNiveauDeuxiemeParametre: rgBits(s, styleNomCache | styleNomAuDessous); break;
    default: break;  // a keyword of other sentences: no effect here
    }
}

}  // namespace reglagesespace

// Applies the keywords of the second argument to object k, after clearing its style when
// remiseAZero is true. Keywords act in the order written. An unknown one stops the loop with its
// error left in a.erreur, and those before it stay applied. No message is shown here: the caller
// does that.
void appliqueParticularites(TfigureKorimble& f, int k, TphraseAnalysee& a, bool remiseAZero) {
    using namespace reglagesespace;
    TdescripteurObjet& o = objetNumero(f, k);
    TstyleObjet& s = o.style;
    a.nomPremierParametre = nomObjet(f, k).substr(0, longueurMaxNomLu);
    if (k == f.nombreObjets) particularitesDernierObjet = true;
    // Read before the reset, which would erase the answer needed at the end.
    const bool etaitDessine = objetDessine(s);
    if (remiseAZero) {
        // An empty style is not the starting look of every category: objects drawn from points
        // begin with their points joined, the origin and the axes begin in red, and a point gets
        // its usual mark bit.
        s.motStyle = 0;
        if (rgDessineParPoints(o.categorie)) {
            s.ensemblePoints = 1;
            rgBits(s, styleNomCache);
        }
        if (k >= objetOrigine && k <= objetAxeZ) fixeCouleurParCode(s, couleurRouge);
        if (o.categorie == categoriePoint) rgBits(s, styleNonGradue);
    }
    std::string texte = a.parametre(2);
    base::oteBlancsExtremes(texte);
    std::uint16_t e = 0;
    // The colour is taken out first because its commas would otherwise be read as separators
    // between keywords.
    if (!rgCouleurRVB(f, s, texte, e)) {
        a.erreur = e;
        return;
    }
    while (!texte.empty()) {
        std::string item;
        std::uint16_t mot = 0;
        // Kept to see whether the extraction advanced; with no progress and no item the loop must
        // stop.
        const std::size_t reste = texte.size();
        reconnaissancePhrases().extraitMotCle(texte, capaciteParticularites, item, mot);
        base::oteBlancsExtremes(item);
        if (texte.size() >= reste && item.empty()) break;
        if (mot == 0) {
            if (item.empty()) continue;
            nomErreur1.affecte(item);
            a.erreur = erreurMotCleInconnu;
            return;
        }
        rgMotCle(s, mot);
    }
    const bool lies = !pointsNonLies(s);
    // Points are computed again when the object has just gone from not drawn to drawn, or for a
    // locus whose points are joined. This comes before the redraw, which uses them.
    if (s.ensemblePoints != 0 && ((!etaitDessine && objetDessine(s)) || (o.codeConstruction == codeLieu && lies)))
        recalculeObjet(f, k);
    rgRedessine(f, a);
}

}  // namespace kr
