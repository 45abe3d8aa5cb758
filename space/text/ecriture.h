#pragma once
// The figure text of a space figure and its writer. The text is what a ".k3w" file holds, what
// the editor shows and what hosts receive: single-byte Windows-1252, lines
// ended by CR LF (none before the first line, none after the last), each line an indentation
// of 0, 2 or 3 blanks and one sentence of the current language. The order of the sentences is
// one table, etapesTexteFigure, walked by the writer. The writer never gives a cut text: a
// line that would pass 255 characters with its CR LF and indentation, or a text that would
// pass 65,535, makes it refuse with 535.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/textefigure.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"
#include "space/foundation/phrases.h"

namespace kr {

// Bounds of the text: its characters before the terminating zero, one written line with its CR
// LF and indentation, an item of a list, and the length past which a list goes to a new line
// (names and values; menu positions).
using base::longueurMaxTexteFigure;
using base::longueurMaxLigneFigure;
constexpr std::size_t longueurMaxItem = 80;
constexpr std::size_t longueurMorceau = 60;
constexpr std::size_t longueurMorceauPositions = 50;
using base::finDeLigneTexte;
constexpr std::uint8_t indentationObjet = 3;   // free values, piloting, particulars, positions
constexpr std::uint8_t indentationValeurs = 2; // points of a function, picture preferences

// The writer's answer when the text would not fit.
constexpr std::uint16_t erreurTexteTropLong = phraseStructureSaturee;

// The sentences of the text's frame and settings.
enum : std::uint16_t {
    phraseAfficherALaPlace = 2001,
    phraseAfficherEnGrand = 2002,
    phraseObjetLibreUnParametre = 2202,
    phraseObjetLibreTroisParametres = 2203,
    phraseDessinDe = 2204,
    phraseZoom = 2205,
    phraseRotationsRxyz = 2206,
    phraseNumeroVersion = 2207,
    phraseObjetPiloteClavier = 2209,
    phraseHauteurAffichages = 2210,
    phraseObjetsBloques = 2211,
    phraseObjetsAccesInterdit = 2212,
    phraseObjetsProteges = 2213,
    phraseRepereParDefaut = 2214,
    phraseUniteParDefaut = 2215,
    phraseDessinsLimites = 2216,
    phrasePilotageEnBoucle = 2217,
    phraseValeursPour = 2218,
    phraseNomsPointsCaches = 2221,
    phrasePositionAffichage = 2222,
    phraseParametresPour = 2223,
    phrasePasPilotage = 2225,
    phraseOptionsInterdites = 2226,
    phrasePeriodeHeure = 2227,
    phraseAnglesEnDegres = 2228,
    phraseCadrageInterdit = 2229,
    phraseFilDeFer = 2230,
    phraseCachesEnPointille = 2231,
    phraseObjetLibreDeuxParametres = 2232,
    phraseRepereAffiche = 2233,
    phrasePositionRxyz = 2234,
    phraseDoubleCadre = 2235,
    phraseProjectionOblique = 2238,
    phraseParametresProjection = 2239,
    phrasePlanDeFace = 2240,
    phrasePlanIsoleParDefaut = 2241,
    phrasePlanIsole = 2242,
    phrasePlanDeFaceMaintenu = 2243,
    phrasePasRotation = 2244,
    phraseFinFigure = 2245,
    phraseVueInterdite = 2246,
    phraseSelectionTrace = 2247,
    phraseImportationActive = 2248,
    phraseExportationInterdite = 2262,
    phraseSuiteSelectionTrace = 2249,
    phraseCommentaire = 2251,
    phrasePreferencesImage = 2254,
    phraseUniteReference = 2255,
    phraseTypeCopie = 2256,
    phraseEnteteFrancais = 2257,
    phraseEnteteAnglais = 2258,
    phraseEnteteAllemand = 2259,
    phraseProtegeSaufRedefinition = 2260,
    phraseProtegesRappelLimite = 2261,
    phrasePointColle = 2263,
    phraseInterditNonValides = 2264,
    phraseAutoriseNonValides = 2265,
    phraseGrosCaracteres = 2266,
    phraseCouleurFond = 2273,
    phraseImportationRotations = 2310,
    phraseExportationRotations = 2312,
};

// Keywords of the piloting line and of the picture preferences.
enum : std::uint16_t {
    motModifiable = 2483,
    motNonModifiable = 2484,
    motParArc = 2486,
    motParCercle = 2487,
    motParSegment = 2488,
    motParRepereDemiDroite = 2489,
    motParUxyz = 2490,
    motParRepereDroite = 2492,
    motLargeurImage = 2500,
    motUniteUxyz = 2501,
    motVectoriseeCouleur = 2535,
    motVectoriseeNoirEtBlanc = 2536,
    motPointParPoint = 2537,
};

// The keyboard piloting of a kind of free object by default, and the reference its step may be
// measured on: the support's own keyword, and whether the step-reference mark means Uxyz (else
// it means the support). A kind without a support keyword has no choice of reference.
struct TpilotageParDefaut {
    const char* pas;
    std::uint16_t motSupport;
    bool uxyzQuandMarque;
};
const TpilotageParDefaut& pilotageParDefaut(TgenreLibre genre);

// One step of the text, in the order the writer takes them. A row writes one sentence (with
// the arguments its `arguments` gives), or a list sentence over as many lines as its items take
// (`items`, the further lines with phraseSuite), or, for the steps of many sentences, whatever
// its `ecrit` writes.
class EcritureFigure;
enum class TligneVide : std::uint8_t { aucune, avant, avantPremiere };
struct TetapeTexteFigure {
    std::uint8_t etape = 0;
    std::uint16_t phrase = 0;       // 0 when `ecrit` chooses the sentences
    std::uint16_t phraseSuite = 0;  // the further lines of a list; 0: the same sentence
    TligneVide ligneVide = TligneVide::aucune;
    std::uint8_t indentation = 0;
    bool (*condition)(const TfigureKorimble& figure) = nullptr;  // null: always
    std::string (*arguments)(const TfigureKorimble& figure) = nullptr;
    std::vector<std::string> (*items)(const TfigureKorimble& figure) = nullptr;
    void (*ecrit)(EcritureFigure& ecriture, const TetapeTexteFigure& etape) = nullptr;
};
// The 53 steps, in order.
std::span<const TetapeTexteFigure> etapesTexteFigure();

// On from the loading of the library: displays and command objects are written in their own
// sections after the other objects; the snapshot mode writes them in their places.
extern bool sectionsSeparees;

// What the writer asks of the menus: the positions ("2-1-1-9") of the commands the figure does
// not allow, a submenu none of whose commands is allowed standing for all of them, in menu
// order. Empty: no "Options interdites" line.
struct CrochetsEcriture {
    std::vector<std::string> (*positionsMenusInterdits)(const TfigureKorimble& figure) = nullptr;
};
extern CrochetsEcriture crochetsEcriture;

// Writes the whole text into texte: 0, or 535 with texte empty when it would not fit. With
// enSections clear, displays and command objects stay in their places (snapshot mode). The
// figure is not changed. The editor alone passes base::longueurTexteEditeur.
std::uint16_t ecritTexteFigure(const TfigureKorimble& figure, std::string& texte, bool enSections,
                               std::size_t longueurMax = longueurMaxTexteFigure);
inline std::uint16_t ecritTexteFigure(const TfigureKorimble& figure, std::string& texte) {
    return ecritTexteFigure(figure, texte, sectionsSeparees);
}
// Whether the figure's whole text can be written: a figure that could not be would be neither
// saved nor handed to a host, so a change that makes one is refused.
bool texteFigureEcrivible(const TfigureKorimble& figure);
// The figure's text in the snapshot mode: every object in its place; empty when it would not
// fit. Undo keeps copies of the figure, not this text.
std::string texteInstantaneFigure(const TfigureKorimble& figure);
// The prototypes of the list as an undo snapshot keeps them: the text's first line and each
// prototype's block as the figure text writes it, never cut; empty when the list has none.
std::string textePrototypesAnnulation(const TlistePrototypes& liste);

// The lines below begin with CR LF and are not cut; an empty string means no line.
// Sentence n of the current language with its ';'-separated arguments, after the indentation.
std::string ligneTexteFigure(std::uint16_t numero, std::string_view parametres, std::uint8_t indentation);
// The first line, naming the current language (any language but English and German writes
// French), without line break.
std::string ligneEnTeteFigure();
// The parameter line of a free object; empty for an object that is not free.
std::string valeursObjetLibre(const TfigureKorimble& figure, int objet);
// The piloting line of a free object, empty when its piloting is the default.
std::string lignePasPilotage(const TfigureKorimble& figure, int objet);
// The same; relisible false when the step it gives does not read back as the step held.
std::string lignePasPilotage(const TfigureKorimble& figure, int objet, bool& relisible);
// The "Dessin de" line of an object, empty when it has no particulars.
std::string particularitesDessin(const TfigureKorimble& figure, int objet);
// The "Valeurs pour" lines of a function defined by values, every point written.
std::vector<std::string> lignesValeursFonction(const TfigureKorimble& figure, int objet);
// The next line of a start-up text in the current language (a coded line becomes its sentence),
// without line break, the cursor moved past it; empty at the end.
std::string ligneDemarrageLocalisee(const char*& curseur);

// The model's text hooks that the writer answers (free values and drawing particulars of a
// prototype's objects, without their line breaks); library load.
void installeCrochetsEcriture();

}  // namespace kr
