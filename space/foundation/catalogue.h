#pragma once
// The catalogue of constructions of the space figures: one row per construction code, giving
// the sentence that writes such an object, the sizes a new object takes in the figure's pools,
// its category and the sets of codes other parts go by. The rows are constant data here; each
// family of constructions registers the computations of its block of codes when the library
// loads, so that the catalogue never includes its users.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

#include "base/fonctionsformules.h"
#include "base/genrescommandes.h"
#include "space/foundation/figure.h"
#include "space/foundation/genresarguments.h"

namespace kr {

// Computes object `objet` of the figure, writing its reals or marking it invalid.
using TcalculConstruction = void (*)(TfigureKorimble& figure, std::uint8_t objet);

// Facts of a code beyond its sizes, as bits of a row's `usages`.
enum : std::uint16_t {
    usageDessinable = 1,           // drawn
    usageChoixSolution = 2,        // an intersection that chooses one of two solutions
    usageImagesEnListe = 4,        // one image per object of a list
    usageAntecedentsDeListe = 8,   // antecedent count taken from the argument list
    usageSolide = 16,              // a record in the solids store
    usageConvexe = 32,             // a convex object that may limit drawings (command 89)
    usageDonne = 64,               // a given object of a prototype's sub-figure
};

// The kinds of free object.
enum class TgenreLibre : std::uint8_t {
    aucun,
    surDroiteGraduee,
    coordonneesEntieres,
    surSegment,
    surDemiDroite,
    surDroite,
    surCercle,
    surArc,
    entierDansIntervalle,
    reelDansIntervalle,
    reel,
    entier,
    espace,
    plan,
    polygone,
    sphere,
};

// The law of the random value a placing real takes when a test varies the free objects
// (base/essaisaleatoires.h numbers them alike).
enum class TloiAleatoire : std::uint8_t {
    aucune,
    reel,       // [-50, 50)
    position,   // [0, 1)
    angle,      // radians, [-3.1415927, 3.1415927)
    entier,     // integers -50..49
    positif,    // [0, 50)
    longitude,  // degrees, [-180, 180)
    latitude,   // degrees, [-90, 90)
};

// The reals that place a free object, and the law of each (first real first).
struct TobjetLibre {
    std::uint8_t premierReel = 0;
    std::uint8_t nbReels = 0;
    bool pasEntier = false;   // moves by whole steps
    bool intervalle = false;  // a number in an interval, placed by its parameter (real 4)
    bool pilote = false;      // runs over a bounded path: may drive a locus
    TloiAleatoire lois[3]{};
};

// The kinds of free object, indexed by TgenreLibre; aucun places nothing.
inline constexpr TobjetLibre objetsLibres[] = {
    /* aucun */ {},
    /* surDroiteGraduee */ {.premierReel = 4, .nbReels = 1, .pasEntier = true, .lois = {TloiAleatoire::entier}},
    /* coordonneesEntieres */ {.premierReel = 4, .nbReels = 3, .pasEntier = true, .lois = {TloiAleatoire::entier, TloiAleatoire::entier, TloiAleatoire::entier}},
    /* surSegment */ {.premierReel = 4, .nbReels = 1, .pilote = true, .lois = {TloiAleatoire::position}},
    /* surDemiDroite */ {.premierReel = 4, .nbReels = 1, .lois = {TloiAleatoire::positif}},
    /* surDroite */ {.premierReel = 4, .nbReels = 1, .lois = {TloiAleatoire::reel}},
    /* surCercle */ {.premierReel = 4, .nbReels = 1, .pilote = true, .lois = {TloiAleatoire::angle}},
    /* surArc */ {.premierReel = 4, .nbReels = 1, .pilote = true, .lois = {TloiAleatoire::position}},
    /* entierDansIntervalle */ {.premierReel = 4, .nbReels = 1, .pasEntier = true, .intervalle = true, .pilote = true, .lois = {TloiAleatoire::position}},
    /* reelDansIntervalle */ {.premierReel = 4, .nbReels = 1, .intervalle = true, .pilote = true, .lois = {TloiAleatoire::position}},
    /* reel */ {.premierReel = 1, .nbReels = 1, .lois = {TloiAleatoire::reel}},
    /* entier */ {.premierReel = 1, .nbReels = 1, .pasEntier = true, .lois = {TloiAleatoire::entier}},
    /* espace */ {.premierReel = 1, .nbReels = 3, .lois = {TloiAleatoire::reel, TloiAleatoire::reel, TloiAleatoire::reel}},
    /* plan */ {.premierReel = 4, .nbReels = 2, .lois = {TloiAleatoire::reel, TloiAleatoire::reel}},
    /* polygone */ {.premierReel = 4, .nbReels = 2, .lois = {TloiAleatoire::position, TloiAleatoire::position}},
    /* sphere */ {.premierReel = 4, .nbReels = 2, .lois = {TloiAleatoire::longitude, TloiAleatoire::latitude}},  // two angles in degrees
};
static_assert(std::size(objetsLibres) == static_cast<std::size_t>(TgenreLibre::sphere) + 1);

constexpr const TobjetLibre& objetLibreDeGenre(TgenreLibre g) { return objetsLibres[static_cast<std::size_t>(g)]; }

// The reals its settings line writes, in order (i from 0 to nbReels - 1): those that place it,
// or, for a number in an interval, its value, which the reader brings back into the interval.
constexpr int reelEcritLibre(const TobjetLibre& libre, int i) { return (libre.intervalle ? 1 : libre.premierReel) + i; }

// The most items a code's argument text has before the name.
constexpr int nombreMaxItems = 8;

// What running a command object does, by kind (base/genrescommandes.h); the model holds one
// routine per kind.
using base::TgenreCommande;

// Everything that is a fact of one construction code.
struct TligneCatalogue {
    std::uint8_t code = 0;
    std::uint16_t phrase = 0;  // sentence template of the figure text
    // The sentence one number lower adds the unit of length as a last argument.
    bool varianteUnite = false;
    // Sizes a new descriptor receives; 0 for what is sized by the arguments or kept elsewhere.
    std::uint8_t nbReels = 0;
    std::uint8_t nbAntecedents = 0;
    std::uint8_t nbExpressions = 0;
    TcategorieObjet categorie = 0;
    std::uint16_t usages = 0;
    TgenreLibre libre = TgenreLibre::aucun;
    // A line, half-line or segment named by its two points: the brackets around them.
    const char* delimiteurs = nullptr;
    // The kind of the function record its object holds (base::fonction...).
    std::uint8_t genreFonction = base::fonctionAutre;
    // The items of its argument text in its sentence's placeholder order, without the name of
    // the new object read after them (and its unit); genre 0 ends them.
    TitemArgument arguments[nombreMaxItems]{};
    // A command object: what running it does.
    TgenreCommande commande = TgenreCommande::aucune;
};

// Every construction code, named by the object it makes; nothing else names a code.
enum CodeConstruction : std::uint8_t {
    codePointDroiteGraduee = 1,
    codePointCoordonneesEntieres = 2,
    codePointSurSegment = 3,
    codePointSurDemiDroite = 4,
    codePointSurDroite = 5,
    codePointSurCercle = 6,
    codePointSurArc = 7,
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
    codeVecteurPredefini = 57,
    codeVecteurCoordonnees = 58,
    codeAffichageValeur = 59,
    codeAffichageCoordonnees = 60,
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
    codeParametresPilotage = 115,  // the piloting settings of a free object: a request with no row
    codeDroiteNommee = 125,
    codeAffichageTexte = 126,
    codeTableauValeurs = 127,
    codeFonctionParValeurs = 128,
    codeIndicePremierTermeNul = 129,
    codeDemiDroiteOriginePoint = 130,
    codeGrapheFormule = 131,
    codePointLibreEspace = 132,
    codePointCoordonnees = 133,
    codePointCoordonneesPlan = 134,
    codePolygoneEnveloppe = 135,
    codeProjeteOrthogonalDroite = 136,
    codeImageRotation = 137,
    codeSectionPolyedre = 138,
    codeImageSymetriePlan = 139,
    codeProjeteOrthogonalPlan = 140,
    codeParallele = 141,
    codePerpendiculaire = 142,
    codePlanMediateur = 143,
    codeDroitePointVecteur = 144,
    codeRotationAbsolue = 145,
    codeCercleCentreRayon = 146,
    codeCercleCentrePoint = 147,
    codePointLibrePlan = 148,
    codeVueMemorisee = 149,
    codeImagePolyedre = 150,
    codeCercleAxePoint = 151,
    codeArcAxe = 153,
    codeVueDeFace = 154,
    codePolygoneSommets = 155,
    codePolygoneRegulier = 156,
    codePlanParallele = 157,
    codePlanPerpendiculaireDroite = 158,
    codeRotation = 159,
    codeRotationTroisPoints = 160,
    codeIntersectionDroitePlan = 161,
    codePerpendiculairePlan = 162,
    codeVolume = 163,
    codeDistancePointPlan = 164,
    codeAireConvexe = 165,
    codePlanMuniRepere = 166,
    codeAbscissePoint = 167,
    codeOrdonneePoint = 168,
    codeRotationRelative = 169,
    codeAffichageEquationPlan = 170,
    codeSphere = 172,
    codeSectionSphere = 173,
    codeIntersectionPolyedreDemiEspace = 174,
    codePatron = 175,
    codeIntersectionPolyedres = 176,
    codePolyedreSommets = 181,
    codeSegmentNomme = 182,
    codeIntersectionPlans = 184,
    codeCotePoint = 185,
    codeCoteVecteur = 186,
    codeSymetriePlan = 187,
    codeCylindre = 188,
    codePointLibrePolygone = 189,
    codePlanParalleleDroites = 190,
    codePlanNomme = 191,
    codeProjeteParallele = 192,
    codeProjectionOblique = 196,
    codeCone = 197,
    codeTroncCone = 201,
    codeIntersectionDroiteSphere = 202,
    codeSecondeIntersectionDroiteSphere = 203,
    codePlanPointDroite = 204,
    codePlanDeuxDroites = 205,
    codePointLibreSphere = 206,
    codeCalotte = 207,
    codePerimetre = 208,
    codeImagePolygone = 209,
    codeCercleIntersectionSpheres = 210,
    codePrismeRegulier = 211,
    codePyramideReguliere = 212,
    codePolyedreEnveloppe = 213,
    codePlanEquation = 214,
    codeFonctionDeuxVariables = 216,
    codeFonctionTroisVariables = 217,
    codeGrapheDeuxVariables = 218,
    codeLieuDeuxPilotes = 219,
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
    codeVariableMuette = 246,
    codeDroiteDonnee = 247,
    codeSegmentDonne = 248,
    codePolyedreDonne = 249,
    codeSphereDonnee = 250,
    codeConeDonne = 251,
    codeCylindreDonne = 252,
    codeTroncConeDonne = 253,
    codePolygoneDonne = 254,
    codePlanDonne = 255,
};

constexpr std::uint16_t premierePhraseConstruction = 2000;
constexpr std::uint16_t dernierePhraseConstruction = 2445;

// Every row, in increasing code order.
std::span<const TligneCatalogue> lignesCatalogue();
// The row of a code, null when the code has none.
const TligneCatalogue* ligneCatalogue(std::uint16_t code);
// True when the code has a row and that row has the usage.
bool usageCode(std::uint16_t code, std::uint16_t usage);
TgenreLibre genreLibre(std::uint16_t code);
bool codeLibre(std::uint16_t code);
bool codeDessinable(std::uint16_t code);
// Line (30), half-line (33) and segment (34) named by their two points.
bool codeNommeParDeuxPoints(std::uint16_t code);

// The items of a code's argument text (none for a code without a row).
std::span<const TitemArgument> argumentsConstruction(std::uint16_t code);

// Fills the five outputs from the code's row; leaves them as they are for a code without one.
void catalogueConstruction(std::uint16_t code, std::uint16_t& phrase, std::uint8_t& nbAntecedents,
                           std::uint8_t& nbReels, std::uint8_t& nbExpressions, TcategorieObjet& categorie);
// The sentence, one less with a unit when the code has that variant; 0 without a row.
std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite);
// 0 for a code without a row.
TcategorieObjet categorieConstruction(std::uint16_t code);
// The code a sentence creates, 0 when it is no creation sentence.
std::uint16_t constructionDePhrase(std::uint16_t phrase);
// The phrase of the category's type name, 0 for a category without one.
std::uint16_t phraseNomCategorie(std::uint16_t categorie);

// Null when the rows agree with each other and with the inverse table, else what is wrong;
// checked when the library is built, and walked again by the tests.
const char* defautCatalogue();

// The computations, registered by their families when the library loads.
struct TenregistrementCalcul {
    std::uint8_t code;
    TcalculConstruction calcul;
};
// Registers a family's block; refuses the whole block (false, nothing registered) when one of
// its codes has no row or already has another computation.
bool enregistreCalculs(std::span<const TenregistrementCalcul> famille);
// Null for a code that nothing computes.
TcalculConstruction calculConstruction(std::uint16_t code);
// Forgets every registration (library unload, tests).
void oublieCalculs();

}  // namespace kr
