#include "space/text/reglagesfigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/chaines.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"

namespace kr {

bool particularitesDernierObjet = false;

CrochetsInterface& crochetsInterface() {
    static CrochetsInterface c;
    return c;
}

namespace {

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
constexpr int nombreMaxNombresCommande = 40;

// The state of the "Paramètres pour" lines of the current read.
struct {
    int objet = 0;
    int nombreLus = 0;
} suiteParametresCommande;

// The error shown and left as the sentence's result.
void rgEchoue(TphraseAnalysee& a, std::uint16_t erreur) {
    a.erreur = erreur;
    afficheErreur(erreur);
}

// A reader's refusal (above 532) ends the sentence with its message.
bool rgEchec(TphraseAnalysee& a, std::uint16_t erreur) {
    if (!bloque(erreur)) return false;
    rgEchoue(a, erreur);
    return true;
}

bool rgValeur(const TfigureKorimble& f, TphraseAnalysee& a, const std::string& texte, double& v) {
    std::uint16_t e = 0;
    valeurExpression(f, texte, a.niveauAcces, e, v);
    if (e == 0) return true;
    if (!bloque(e)) e = erreurValeurHorsBornes;
    nomErreur1.affecte(texte);
    rgEchoue(a, e);
    return false;
}

// An integer value within the bounds, else 624 naming the text.
bool rgEntier(const TfigureKorimble& f, TphraseAnalysee& a, const std::string& texte, double min, double max,
              double& v) {
    if (!rgValeur(f, a, texte, v)) return false;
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
    calculeRepereEcran(f);
    rgRedessine(f, a);
}

// The objects of a list argument; false after the message.
struct ListeReglage {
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

void rgMarqueListe(TfigureKorimble& f, TphraseAnalysee& a, std::uint16_t masque) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    for (std::uint8_t k : l) fixeMarqueObjet(objetNumero(f, k), masque, true);
}

// --- settings with no argument ------------------------------------------------------------

void nomsPointsCaches(TfigureKorimble& f, TphraseAnalysee& a) {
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
void exportationAutorisee(TfigureKorimble& f, TphraseAnalysee&) { f.octetValeursPartagees = 1; }
// Posted to the drawing window when there is one.
void afficheGrosCaracteres(TfigureKorimble& f, TphraseAnalysee&) {
    if (f.fenetreFigure && crochetsInterface().posteCommande)
        crochetsInterface().posteCommande(f, commandeGrosCaracteres);
}

// --- values -----------------------------------------------------------------------------------

void zoom(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    f.zoom = v;
    rgVue(f, a);
}

void rotationsRxyz(TfigureKorimble& f, TphraseAnalysee& a) {
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
        if (!rgValeur(f, a, a.parametre(i + 1), v[static_cast<std::size_t>(i)])) return;
    constexpr double radiansParDegre = 3.14159265358979323846 / 180;
    f.angleVertical = v[0] * radiansParDegre;
    f.angleHorizontal = v[1] * radiansParDegre;
    f.angleFrontal = v[2] * radiansParDegre;
    rgVue(f, a);
}

std::int32_t hauteurClient(const TfigureKorimble& f) { return f.rectangleClient.bottom - f.rectangleClient.top; }
std::int32_t largeurClient(const TfigureKorimble& f) { return f.rectangleClient.right - f.rectangleClient.left; }

void hauteurAffichages(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    v = std::max(v, hauteurZoneMin);
    v = std::min(v, static_cast<double>(hauteurClient(f) - margeZoneAffichages));
    f.hauteurZoneAffichages = static_cast<std::int32_t>(v);
}

void pasRotation(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgValeur(f, a, a.parametre(1), v)) return;
    f.pasRotationClavier = std::clamp(v, pasRotationMin, pasRotationMax);
}

void periodeHeure(TfigureKorimble& f, TphraseAnalysee& a) {
    double v = 0;
    if (!rgEntier(f, a, a.parametre(1), periodeHeureMin, periodeHeureMax, v)) return;
    f.delaiHorloge = static_cast<std::uint16_t>(v);
}

void positionRxyz(TfigureKorimble& f, TphraseAnalysee& a) {
    double x = 0, y = 0;
    if (!rgValeur(f, a, a.parametre(1), x) || !rgValeur(f, a, a.parametre(2), y)) return;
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
    xi = std::max(std::min(xi, largeurClient(f) - margeAffichageDroite), xAffichageMin);
    yi = std::max(std::min(yi, hauteurClient(f) - margeAffichageBas), yAffichageMin);
    TdescripteurObjet& o = objetNumero(f, k);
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
    f.objetPilote = k;
    if (crochetsCreation.marqueDependantsPilote) crochetsCreation.marqueDependantsPilote(f);
}

void objetsBloques(TfigureKorimble& f, TphraseAnalysee& a) {
    ListeReglage l;
    if (!rgListe(f, a, a.parametre(1), l)) return;
    for (std::uint8_t k : l) {
        if (!objetLibre(objetNumero(f, k))) {
            nomErreur1.affecte(nomObjet(f, k));
            rgEchoue(a, erreurObjetNonLibre);
            return;
        }
        fixeMarqueObjet(objetNumero(f, k), marqueSansPilotage, true);
        if (f.objetPilote == k) f.objetPilote = 0;
    }
}

void accesInterdits(TfigureKorimble& f, TphraseAnalysee& a) { rgMarqueListe(f, a, marqueAccesInterdit); }
void proteges(TfigureKorimble& f, TphraseAnalysee& a) { rgMarqueListe(f, a, marqueProtege); }
void protegesSaufRedefinition(TfigureKorimble& f, TphraseAnalysee& a) {
    rgMarqueListe(f, a, marqueProtege | marqueProtegeSaufRedefinition);
}
void protegesRappelLimite(TfigureKorimble& f, TphraseAnalysee& a) {
    rgMarqueListe(f, a, marqueProtege | marqueRappelLimite);
}

void repereParDefaut(TfigureKorimble& f, TphraseAnalysee& a) {
    std::uint8_t k = 0;
    std::uint16_t e = 0;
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
    if (suite.objet != k) suite = {k, 0};
    if (suite.nombreLus == 0)
        for (int i = 0; i < o.nbReels; ++i) reelNumero(f, o.premierReel + i) = 0;
    if (suite.nombreLus + n > o.nbReels) {
        nomErreur1.affecte(nomObjet(f, k));
        rgEchoue(a, erreurTropDeNombres);
        suite = {};
        return;
    }
    for (int i = 0; i < n; ++i) reelNumero(f, o.premierReel + suite.nombreLus + i) = valeurs[static_cast<std::size_t>(i)];
    suite.nombreLus += n;
    if (suite.nombreLus >= o.nbReels) suite.nombreLus = 0;
}

// 2226: each comma-separated position; the popup menu is dropped first so that it is built
// again from the new set.
void optionsInterdites(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::string& texte = a.parametre(1);
    std::size_t debut = 0;
    while (debut <= texte.size()) {
        std::size_t fin = texte.find(',', debut);
        if (fin == std::string::npos) fin = texte.size();
        std::string position = texte.substr(debut, fin - debut);
        base::oteBlancsExtremes(position);
        debut = fin + 1;
        if (position.empty()) continue;
        if (crochetsFigure().detruitMenuFigure) crochetsFigure().detruitMenuFigure(f);
        std::uint16_t e = erreurPositionMenu;
        if (crochetsInterface().interditMenu) {
            e = 0;
            crochetsInterface().interditMenu(position, f.commandesPermises, e);
        }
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
    const std::string rvb = phraseDeNumero(phraseCouleurRVB);
    std::int32_t couleur = 0;
    if (base::majuscules(texte).rfind(base::majuscules(rvb), 0) == 0) {
        const std::size_t ouvre = texte.find('(');
        const std::size_t ferme = texte.find(')', ouvre);
        std::string composantes = texte.substr(ouvre + 1, ferme == std::string::npos ? std::string::npos : ferme - ouvre - 1);
        std::array<double, 3> c{};
        std::size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            std::size_t virgule = composantes.find(',', pos);
            const bool derniere = i == 2;
            if (ferme == std::string::npos || (derniere ? virgule != std::string::npos : virgule == std::string::npos)) {
                nomErreur1.affecte(texte);
                rgEchoue(a, erreurComposanteCouleur);
                return;
            }
            std::string item = composantes.substr(pos, derniere ? std::string::npos : virgule - pos);
            std::uint16_t e = 0;
            double v = 0;
            valeurExpression(f, item, a.niveauAcces, e, v);
            if (e != 0 || v < 0 || v > 255) {
                nomErreur1.affecte(item);
                rgEchoue(a, erreurComposanteCouleur);
                return;
            }
            c[static_cast<std::size_t>(i)] = std::round(v);
            pos = virgule + 1;
        }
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
    f.couleurFondPropre = couleur;
    f.fondPropre = 1;
    rgRedessine(f, a);
}

struct EntreeReglage {
    std::uint16_t numero;
    TgestionnairePhrase gestionnaire;
};

constexpr EntreeReglage tableReglages[] = {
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
    {2220, afficheGrosCaracteres},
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
    {2262, exportationInterdite},
    {phraseInterditNonValides, nonValides},
    {phraseAutoriseNonValides, nonValides},
    {phraseGrosCaracteres, grosCaracteres},
    {phraseCouleurFond, couleurFond},
    {2274, prototypeHorsMenu},
    {2299, exportationAutorisee},
    {phraseImportationRotations, rotationsImportees},
    {phraseImportationRotations + 1, rotationsImportees},
    {phraseExportationRotations, rotationsExportees},
    {phraseExportationRotations + 1, rotationsExportees},
};

}  // namespace

void oublieParametresCommande() { suiteParametresCommande = {}; }

TgestionnairePhrase gestionnaireReglage(std::uint16_t numero) {
    for (const EntreeReglage& e : tableReglages)
        if (e.numero == numero) return e.gestionnaire;
    return nullptr;
}

void appliqueParticularites(TfigureKorimble&, int, TphraseAnalysee&, bool) {}

}  // namespace kr
