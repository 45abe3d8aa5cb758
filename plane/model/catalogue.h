#pragma once
// The catalogue of constructions: one row per construction code, giving the size of the
// object in the figure's pools, its category and the figure-text sentence that defines it.
// Everything that goes by construction code (creation, the figure text, the engine) reads these
// rows; a new construction is one new row.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "base/genrescommandes.h"
#include "base/itemsarguments.h"
#include "plane/model/figure.h"

namespace vr {

// Computes object `objet` of the figure from its antecedents; gives 0 or the phrase number of
// the reason why the object is undefined.
using TcalculConstruction = std::uint16_t (*)(TfigureVarenda& figure, std::uint8_t objet);

// What else may be done with the objects of a code, as bits of a row's `usages`.
enum : std::uint8_t {
    usageDessinable = 1,      // drawn, and picked on the drawing
    usageCherchable = 2,      // named in a search of objects by code
    usagePrototype = 4,       // made by a prototype's sub-figure
    usageDialogue = 8,        // made and redefined through the command dialog
    usageDependDeLaVue = 16,  // recomputed when the view changes
};

// The list the command dialog offers with its first field: the figure's frames, the angle
// units or its units of length.
enum class TgroupeCode : std::uint8_t { aucun, repere, angle, unite };

// The kinds of free object: what drags, keys, piloting and assignments set.
enum class TgenreLibre : std::uint8_t {
    aucun,
    surDroiteGraduee,     // integer abscissa on a line with a frame
    coordonneesEntieres,  // integer coordinates in a frame
    surSegment,
    surDemiDroite,
    surDroite,
    surCercle,
    surArc,
    plan,
    cadre,  // in a box frame
    entierDansIntervalle,
    reelDansIntervalle,
    reel,
    entier,
};
// The rows of the kinds are in plane/model/genreslibres.h.
inline constexpr std::size_t nombreGenresLibres = static_cast<std::size_t>(TgenreLibre::entier) + 1;

// How one item of a construction's argument text is read and written (the kinds are named in
// genresarguments.h). 1 to 50: the name of the object to create, of that category.
using TgenreArgument = std::uint8_t;
// One item: its kind and up to three positions (the list's entries, slots or reals).
using base::TitemArgument;

constexpr int nombreMaxItems = 6;

// The lists a search by antecedents tries besides the names as written: the first two swapped,
// the second and third swapped, or for two lines by two points each pair's two swapped.
enum class TessaisRecherche : std::uint8_t { liste, echange12, echange23, quadrilatere };
// Another order of the names a search tries when none of its basic lists matches: field k of the
// new list is field ordre[k] of the written one (from 0).
using TordreRecherche = std::array<std::uint8_t, 4>;
inline constexpr TordreRecherche ordresEchange12[] = {{1, 0, 2, 3}};
inline constexpr TordreRecherche ordresEchange13[] = {{2, 1, 0, 3}};
inline constexpr TordreRecherche ordresPairesEchangees[] = {{2, 3, 0, 1}};
inline constexpr TordreRecherche ordresTriangle[] = {
    {1, 0, 2, 3}, {0, 2, 1, 3}, {1, 2, 0, 3}, {2, 0, 1, 3}, {2, 1, 0, 3}};

// What running a command object does (by its key, its button or a line of text).
using base::TgenreCommande;
using TexecutionCommande = void (*)(TfigureVarenda& figure, int objet);
// The runner of a kind of command, one for each kind (plane/model/commandes.cpp): a catalogue row
// names the kind alone, so that what a key marks and what runs cannot disagree. Null for a kind
// the plane does not run.
TexecutionCommande executionCommande(TgenreCommande genre);

// How a display writes its value: the display's real 4, the value of its first antecedent, the
// coordinates in its reals 4-5, or the equation of its line.
enum class TvaleurAffichage : std::uint8_t { reel, valeurAntecedent, coordonnees, equation };

// Which reals of an object a search by expressions compares with one expression it is given: one
// real (second 0), or two compared with a vector's two; premier 0 leaves the expression out.
struct TreelsCompares {
    std::uint8_t premier = 0;
    std::uint8_t second = 0;
};

// Everything that is a fact of one construction code. Each family of constructions
// (plane/model/constructions/) writes the rows of its codes beside their computations.
struct TligneCatalogue {
    std::uint16_t code = 0;
    // Sizes a new descriptor receives; 0 for the constructions sized by their arguments.
    std::uint8_t nbAntecedents = 0;
    std::uint8_t nbReels = 0;
    std::uint8_t nbExpressions = 0;
    TcategorieObjet categorie = 0;
    std::uint16_t phrase = 0;  // sentence template of the figure text
    // The sentence one number lower adds the unit of length as a last argument.
    bool varianteUnite = false;
    // Null for the codes that compute nothing.
    TcalculConstruction calcul = nullptr;
    std::uint8_t usages = 0;
    TgroupeCode groupe = TgroupeCode::aucun;
    TgenreLibre libre = TgenreLibre::aucun;
    // A line, half-line or segment named by its two points: the brackets around them ("()", "[)",
    // "[]"), and the code of the same object made under a name of its own.
    const char* delimiteurs = nullptr;
    std::uint16_t codeNomme = 0;
    // Made from a list of objects and a list of names, one image of each object.
    bool imagesEnListe = false;
    // The number of creation fields that makes the last one a unit of length; 0 without a unit.
    std::uint8_t champsAvecUnite = 0;
    // The letters of its formulas' variables: X and Y, then the first nbLettresVariables letters
    // of formula formuleVariables; a name made of one of them would read two ways.
    bool variablesXY = false;
    std::uint8_t formuleVariables = 0;
    std::uint8_t nbLettresVariables = 0;
    // The items of its argument text in its sentence's placeholder order (the name of the new
    // object and its unit after them); genre 0 ends them.
    TitemArgument arguments[nombreMaxItems]{};
    // A command object's kind (base/genrescommandes.h): what running it does (the runner is the
    // kind's, executionCommande) and what a key that runs it marks.
    TgenreCommande commande = TgenreCommande::aucune;
    // A display: the antecedents whose names it shows, in order (0 ends them; one the object
    // lacks is left out), and how it writes its value.
    std::uint8_t antecedentsNommes[3]{};
    TvaleurAffichage valeurAffichage = TvaleurAffichage::reel;
    // The kind of its function record (base::fonctionFormule ...); 0 for the codes that make
    // none of their own, whose record is the header only.
    std::uint8_t genreFonction = 0;
    // The orders in which a search by antecedents tries the names it is given.
    TessaisRecherche essaisRecherche = TessaisRecherche::liste;
    std::span<const TordreRecherche> autresOrdres{};
    // A search by expressions: the reals compared with each of its expressions, in order.
    TreelsCompares reelsCompares[4]{};
};

// Every construction code, named by the object it makes; nothing else names a code.
enum CodeConstruction : std::uint16_t {
    // Free points on their supports.
    codePointDroiteGraduee = 1,  // integer abscissa on a line with a frame
    codePointCoordonneesEntieres = 2,
    codePointSurSegment = 3,
    codePointSurDemiDroite = 4,
    codePointSurDroite = 5,
    codePointSurCercle = 6,
    codePointSurArc = 7,
    // Points.
    codePointAbscisseSurDroite = 8,
    codePointDistanceSurDemiDroite = 9,
    codeIntersectionDroites = 10,
    codeIntersectionDroiteCercle = 11,
    codeSecondeIntersectionDroiteCercle = 12,
    codeIntersectionCercles = 13,
    codeSecondeIntersectionCercles = 14,
    codeMilieu = 15,
    codeCentreGravite = 16,
    codeCentreCercleInscrit = 17,
    codeCentreCercleCirconscrit = 18,
    codeOrthocentre = 19,
    codeCentreCercle = 20,
    codeBarycentre = 21,
    codeRepetitionCommandes = 22,
    codeCourbeParametree = 23,
    codeImageTranslationVecteur = 24,
    codeImageSymetrieAxiale = 25,
    codeImageSymetrieCentrale = 26,
    codeImageHomothetie = 27,
    codeImageHomothetieTroisPoints = 28,
    codeImageTransformation = 29,
    codeDroiteDeuxPoints = 30,
    codeBissectrice = 31,
    codeImageDroite = 32,
    codeDemiDroiteDeuxPoints = 33,
    codeSegmentDeuxPoints = 34,
    codeCercleCirconscrit = 35,
    codeCercleInscrit = 36,
    codeLieu = 37,
    codeTranslationVecteur = 38,
    codeSymetrieAxiale = 39,
    codeSymetrieCentrale = 40,
    codeHomothetie = 41,
    codeHomothetieTroisPoints = 42,
    codeComposeeTransformations = 43,
    codeEntierDansIntervalle = 44,
    codeReelDansIntervalle = 45,
    codeRayon = 46,
    codeAireTriangle = 47,
    codeDistancePointDroite = 48,
    codeAbscisseSurDroite = 49,
    codeAngleGeometrique = 50,
    codeAbscisseVecteur = 51,
    codeOrdonneeVecteur = 52,
    codeCalculAlgebrique = 53,
    codeFonctionUneVariable = 54,
    codeRepere = 55,
    codeUniteLongueur = 56,
    codeExpressionVectorielle = 57,
    codeVecteurCoordonnees = 58,
    codeAffichageValeur = 59,
    codeAffichageCoordonnees = 60,
    // Command objects.
    codeCreationIterative = 61,
    codeDessinEnBloc = 62,
    codeDessinParEtapes = 63,
    codeTrace = 64,
    codeAffectationsDirectes = 65,
    codePositionsMemorisees = 66,
    codeAffectationsAleatoires = 67,
    codeDroiteMunieRepere = 71,
    codeTraceALaDemande = 72,
    codeSelectionPilotage = 73,
    codeVariableReelleLibre = 74,
    codeVariableEntiereLibre = 75,
    codeSortieModeTrace = 76,
    codeSuite = 101,
    codeSuiteRecurrenteOrdreUn = 102,
    codeSuiteRecurrenteOrdreDeux = 103,
    codeTranslationDeuxPoints = 104,
    codeImageTranslationDeuxPoints = 105,
    codeAffichageLongueur = 113,
    // The piloting step of a free object, set through the creation road; it makes no object.
    codePasPilotage = 115,
    codeDroiteNommee = 125,
    codeAffichageTexte = 126,
    codeTableauValeurs = 127,
    codeFonctionParValeurs = 128,
    codeIndicePremierTermeNul = 129,
    codeDemiDroiteNommee = 130,
    codeGrapheFormule = 131,  // curve y = f(x) given by its formula
    codePointLibrePlan = 132,
    codePointLibreCadre = 133,
    codePointCoordonnees = 134,
    codePointSurCercleAngle = 135,
    codeProjeteOrthogonal = 136,
    codeImageRotation = 137,
    codeImageRotationTroisPoints = 138,
    codeImageSimilitude = 139,
    codeImageSimilitudeTroisPoints = 140,
    codeParallele = 141,
    codePerpendiculaire = 142,
    codeMediatrice = 143,
    codeDroitePointPente = 144,
    codeDroiteEquation = 145,
    codeCercleCentreRayon = 146,
    codeCercleCentrePoint = 147,
    codeCercleCentreTangente = 148,
    codeCercleDiametre = 149,
    codeImageCercle = 150,
    codeDemiCercle = 151,
    codeArcExtremitesCercle = 152,
    codeArcExtremitesCentre = 153,
    codeGrapheFonction = 154,  // graph of a function object already made
    codePolygone = 155,        // by its vertices
    codePolygoneRegulier = 156,
    codeRectangleDiagonale = 157,
    codeRectangleCoordonnees = 158,
    codeRotation = 159,
    codeRotationTroisPoints = 160,
    codeSimilitude = 161,
    codeSimilitudeTroisPoints = 162,
    codeLongueurSegment = 163,
    codePente = 164,
    codeMesureProduitScalaire = 165,
    codeAngleVecteurs = 166,
    codeAbscissePoint = 167,
    codeOrdonneePoint = 168,
    codeCadre = 169,
    codeAffichageEquation = 170,
    codeAffichageEquationReduite = 171,
    codeZoomSurPoint = 172,
    codeDemiPlanDroitePoint = 173,
    codeDemiPlanInequation = 174,
    codeCourbePolaire = 175,
    codeProjeteParallele = 176,
    codeGrapheSuite = 177,
    codeAffichageAire = 180,
    codeAffichageAngle = 181,
    codeSegmentNomme = 182,
    codeFonctionDeuxVariables = 216,
    codeFonctionTroisVariables = 217,
    // The given objects of a prototype's sub-figure, its results and its dummy variables.
    codePointDonne = 230,
    codeDemiDroiteDonnee = 231,
    codeCercleDonne = 232,
    codeReelDonne = 233,
    codeVecteurDonne = 234,
    codeRepereDonne = 235,
    codeUniteDonnee = 236,
    codeTransformationDonnee = 237,
    codeArcDonne = 238,
    codeFonctionDonnee = 239,
    codeSuiteDonnee = 240,
    codeFonctionDeuxVariablesDonnee = 241,
    codeFonctionTroisVariablesDonnee = 242,
    codeFonctionDeuxVariablesPrototype = 243,
    codeFonctionTroisVariablesPrototype = 244,
    codeFonctionUneVariablePrototype = 245,
    codeVariableLocale = 246,
    codeDroiteDonnee = 247,
    codeSegmentDonne = 248,
};

// The given objects of a prototype's sub-figure (230 to 242, 247, 248): they take their values
// from the object the prototype makes.
constexpr bool codeObjetDonne(std::uint16_t code) {
    return (code >= codePointDonne && code <= codeFonctionTroisVariablesDonnee) || code == codeDroiteDonnee || code == codeSegmentDonne;
}

constexpr std::uint16_t premierePhraseConstruction = 2000;
constexpr std::uint16_t dernierePhraseConstruction = 2363;

// Every row, in increasing code order.
std::span<const TligneCatalogue> lignesCatalogue();
// The row of a code, null when the code has none.
const TligneCatalogue* ligneCatalogue(std::uint16_t code);

// The items of a code's argument text (genre 0 ends them, or the sixth); null for a code that no
// sentence makes. The piloting step's change has its own, without a row.
const TitemArgument* argumentsConstruction(std::uint16_t code);
// The number of items before the end.
int nombreArguments(const TitemArgument* arguments);

// True when the code has a row and that row has the usage (usageDessinable ...).
bool usageCode(std::uint16_t code, std::uint8_t usage);
// The kind of free object a code makes; aucun for the other codes.
TgenreLibre genreLibre(std::uint16_t code);
bool codeObjetLibre(std::uint16_t code);
// True for the codes whose objects are named by their two points between brackets.
bool codeNommeParDeuxPoints(std::uint16_t code);
// The code of the same object made under a name of its own; the code itself for the others.
std::uint16_t codeNommeDe(std::uint16_t code);

// Fills the five outputs from the code's row; leaves them as they are for a code without one.
void catalogueConstruction(std::uint16_t code, std::uint8_t& nbAntecedents, std::uint8_t& nbReels,
                           std::uint8_t& nbExpressions, TcategorieObjet& categorie,
                           std::uint16_t& phrase);
// The single-value readers answer 0 for a code without a row.
std::uint8_t nbAntecedentsConstruction(std::uint16_t code);
std::uint8_t nbReelsConstruction(std::uint16_t code);
std::uint8_t nbExpressionsConstruction(std::uint16_t code);
TcategorieObjet categorieConstruction(std::uint16_t code);
// The sentence phrase, one less with a unit when the code has that variant; 0 without a row.
std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite);
// The code a sentence defines, 0 when it defines none.
std::uint16_t constructionDePhrase(std::uint16_t phrase);
// The phrase of the category's type name, 0 for a category without one.
std::uint16_t phraseNomCategorie(TcategorieObjet categorie);

// Null when the rows agree with each other and with the inverse table, else what is wrong.
// Checked when the library is built (the computations when asked); the tests walk the same rows.
const char* defautCatalogue();

}  // namespace vr
