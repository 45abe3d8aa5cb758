#pragma once
// Object names of a space figure and the readers of single arguments: the rules of a valid name
// for each category, the resolution of a written name to an object, the name of an object to
// create or redefine, points written together, lines, half-lines, segments and planes given by
// their name or by their points, and key names.
//
// Every reader takes the caller's error slot and does nothing when it already holds a code above
// 532 (the first refusal stands); a reason of invalidity (416 to 510) lets it go on. A refusal
// writes the phrase number of its message and fills nomErreur1 (and nomErreur2 where said) for
// it; nothing here shows a message or changes the figure.
//
// The origin tells who asks: 0 or 1 a text line or a test (no access checks), 2 and above a
// figure file or interactive input (forbidden objects refused, protections enforced), 4 the
// command dialog (invalid objects refused, a redefinition confirmed by the user).
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"
#include "space/model/creation.h"
#include "space/model/formules.h"

namespace kr {

// Phrase numbers of the readers' messages; 534, 535, 537, 538, 539, 584 and 600 are named in
// the model (creation.h, formules.h), the reasons of invalidity in raisons.h.
enum : std::uint16_t {
    erreurDonneeIncorrecteTexte = 533,  // "Donnée incorrecte:\r #1"
    erreurPointsIdentiques = 541,
    erreurAngleNonDefini = 551,
    erreurNomSuite = 595,
    erreurObjetNeConvientPas = 596,
    erreurNomTouche = 597,
    erreurObjetNonLibre = 604,
    erreurNomTropLong = 637,
    erreurNomSansLettre = 638,
    erreurDeuxiemeCaractere = 640,
    erreurTroisiemeCaractere = 641,
    erreurQuatriemeCaractere = 642,
    erreurMotReserve = 644,
    erreurPointEtNonDroite = 664,
    erreurPasUnPlan = 666,
};

// Other phrases of the name checks and keys.
enum : std::uint16_t {
    phraseMain = 2528,       // the key name of the hand, code 227
    phraseRedefinir = 4404,  // "Voulez-vous redéfinir #1? (O/N):"
    phraseObjetAccesInterdit = 9901,
    phraseObjetProtege = 9903,
};

// Key codes with a name of their own.
enum : std::uint8_t {
    toucheEspace = 32,
    toucheMain = 227,
    toucheAucune = 255,
};

constexpr std::size_t longueurMaxNomValide = 4;
constexpr std::size_t longueurMaxNomLu = 10;   // a name is cut to this before any test
constexpr std::size_t longueurMaxDesignation = 80;

// Two categories are compatible when equal, or both among cylinder, cone and frustum.
bool categoriesCompatibles(TcategorieObjet a, TcategorieObjet b);

// Appends " (", the category's type name and ")".
void ajouteNomCategorie(std::string& texte, TcategorieObjet categorie);

// Leaves the slot alone when the name (its first 10 characters) is valid for the category;
// otherwise 637, 638, 595, 640 to 642 or 644, the first rule broken (644 with #2 the reserved
// word found, in capitals).
void verifieNom(TcategorieObjet categorie, std::string_view nom, std::uint16_t& erreur);

// The object a name designates for a category (a vector also by its bare name; never a line,
// half-line or segment named by its two points), or the object count + 1 when none does, the
// name then checked by verifieNom. 539 empty, 600 forbidden (origin 2 and above), 596 an object
// of an incompatible category (#1 its name and type).
void resoutNomObjet(const TfigureKorimble& figure, TcategorieObjet categorie, std::string_view nom,
                    std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);
// An existing object of a compatible category: resoutNomObjet, then 537 when the name designates
// nothing, and 437 at origin 4 when the object is invalid (#1 the text).
void objetExistant(const TfigureKorimble& figure, TcategorieObjet categorie, std::string_view nom,
                   std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);
// An existing point.
void objetDeNom(const TfigureKorimble& figure, std::string_view nom, std::uint8_t origine, std::uint8_t& numero,
                std::uint16_t& erreur);
// The object a text designates, whatever its category: 537 when none, 600 when its access is
// forbidden and acces is 2 or more; #1 the text.
void chercheObjetParNom(const TfigureKorimble& figure, std::string_view texte, std::uint8_t acces,
                        std::uint8_t& numero, std::uint16_t& erreur);
// chercheObjetParNom, then 604 when the object is not free.
void objetLibreDeNom(const TfigureKorimble& figure, std::string_view texte, std::uint8_t acces,
                     std::uint8_t& numero, std::uint16_t& erreur);

// The number of the object a request creates (the object count + 1) or redefines under a name.
// 538 "Il existe déjà un objet #1." when the name is a predefined object's, an incompatible
// object's, a forbidden one's, or a protected one's from origin 2; 538 with the name as written
// when an object of another category (not a segment or half-line) bears it. At origin 4 the user
// confirms a redefinition (4404); No gives 534. Runs after a reason of invalidity.
void nomObjetACreer(const TfigureKorimble& figure, TcategorieObjet categorie, std::string_view nom,
                    std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);

// "vec(u)" (VEC( in any case, then ")" at the end) becomes u, at most 80 characters; any other
// text gives 584 with #1 the text. The text changes only on success.
void extraitNomVecteur(std::string& texte, std::uint16_t& erreur);
// "vec(u)" becomes the dialog field's stored form "\vec(u);s:u\", cut to the capacity; 584, or
// the name rules of a vector. The text changes only on success.
void normaliseNomVecteur(std::string& texte, std::size_t capacite, std::uint16_t& erreur);

// Takes the next point name off a run of point names, after its leading blanks and commas: a
// letter and up to three double quotes, quotes or digits. An empty run gives an empty name; a run
// that starts with anything but a letter gives 638.
void extraitNomPoint(std::string& texte, std::string& nom, std::uint16_t& erreur);

// Two existing points written together, read on 10 characters without their blanks; 533 (#1 the
// text) for a name that breaks the point-name rules or text left over.
void analyseDeuxPoints(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// Then 541 when they are the same object.
void analyseDeuxPointsDistincts(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// Then, from origin 2, 434 when they coincide.
void analyseDeuxPointsSepares(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// Three points, read on 80 characters without blanks, brackets and commas.
void analyseTroisPoints(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                        std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// Then 541 when two are the same object.
void analyseTroisPointsDistincts(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                 std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// Then, from origin 2, 435 when they are aligned.
void analyseTroisPointsNonAlignes(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                  std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// A point, the vertex, a point: 551 when the vertex is one of the others, 443 when it coincides
// with one of them, whatever the origin.
void analyseAngle(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                  std::uint8_t& sommet, std::uint8_t& c, std::uint16_t& erreur);

// A line, half-line, segment or plane (texts read on 80 characters): either the object found by
// its own name and zeros (437 when it is invalid, whatever the origin), or its points.
// A line: "(d)" or "(AB)"; 664 when the text names a point.
void analyseDroite(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                   std::uint8_t& b, std::uint16_t& erreur);
// A half-line: "ox", "oy", "oz" are the axes; blanks, brackets and commas are ignored.
void analyseDemiDroite(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// A segment: "[s]" or "[AB]"; two points that must be different and not coincide when distincts.
void analyseSegment(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine, bool distincts,
                    std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// A plane: "(xoy)" and the like are the coordinate planes 11 to 13, a plane object by its name,
// or three points that are not aligned; any refusal of the points becomes 666 (#1 the text).
void analysePlan(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine, std::uint8_t& a,
                 std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);

// The category of what a test-sentence argument designates: an object by name, a plane, a line
// "(AB)", a segment "[AB]" or a half-line "[AB)"; 0 for anything else. Reports nothing.
TcategorieObjet genreObjetDesigne(const TfigureKorimble& figure, std::string_view texte);

// The key a name designates: 32 for the space key's name, 255 for none, 227 for the hand, a
// digit or letter its upper-case code, "CTRL-" and a letter other than B and M 129 to 154, else 0.
std::uint8_t codeTouche(std::string_view texte);
// codeTouche, with 597 for a name that designates no key.
void analyseTouche(std::string_view texte, std::uint8_t& touche, std::uint16_t& erreur);

// The model's hooks for names (crochets.h), filled when the library loads.
void installeCrochetsNoms();

}  // namespace kr
