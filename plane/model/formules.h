#pragma once
// Figure formulas: the analyser that reads a formula against the objects of a figure, the
// compiler that writes its code image, and the register machine that runs it. The reals,
// vectors and conditions that objects compute from other objects are all formulas of this
// language. It shares words with the expression language of mathematical text, not code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "plane/model/figure.h"
#include "plane/model/fonctions.h"

namespace vr {

// Types of values, numbered like the object categories.
enum : std::uint8_t {
    typePoint = 1,
    typeReel = 8,
    typeVecteur = 14,
    typeRelation = 18,
};
// Registers a value of the type takes: 2 for a point or a vector, 1 for a real or a relation.
std::uint8_t nbReelsType(std::uint8_t type);

// Registers of the machine.
enum : std::uint8_t {
    registreUnite = 0,  // the unit of length the formula measures with
    registreResultat = 1,  // and 2 for a vector
    premierRegistreVariable = 4,
    premierRegistreConstante = 13,
    dernierRegistreLitteral = 28,
    dernierRegistreConstante = 40,
    premierRegistreOperande = 41,
    dernierRegistreOperande = 80,
    premierRegistreIntermediaire = 81,
    dernierRegistre = 180,
};

// Bytes of the coded text: each reserved word becomes one byte.
enum : std::uint8_t {
    motArccos = 11,
    motArcsin = 12,
    motArctan = 13,
    motRac = 14,
    motMin = 15,
    motMax = 16,
    motSqrt = 17,
    motAbs = 18,
    motCos = 19,
    motSin = 20,
    motTan = 21,
    motExp = 22,
    motInt = 23,
    motLn = 24,
    motAnp = 25,
    motCnp = 26,
    motVec = 27,
    motNorm = 28,
    motDist = 29,
    motVecDeuxPoints = 31,  // vec(A,B)
    motDifferent = 165,     // <>
    motPi = 227,
    motSupEgal = 242,
    motInfEgal = 243,
    motEt = 244,
    motOu = 245,
    motNon = 246,
    caractereCarre = 178,   // the square sign, read as ^2
    caractereMu = 181,      // the number of a condition, 1 or 0
    caractereTerme1 = 251,  // u(n-1) of a recurrent sequence being read
    caractereTerme2 = 252,  // u(n-2)
};

constexpr int capaciteNoeuds = 40;
constexpr int capaciteLettres = 26;
constexpr int capaciteOperandes = 40;
constexpr int capaciteConstantesFormule = dernierRegistreConstante - premierRegistreConstante + 1;
// Characters of a formula's coded text and of its display form.
constexpr std::size_t longueurMaxFormule = 80;

// Phrase numbers of the analyser's messages.
enum : std::uint16_t {
    erreurOperandeNonValide = 421,
    erreurStructureSaturee = 519,
    erreurNomInconnu = 521,
    erreurTropDeVariables = 545,
    erreurSyntaxe = 547,
    erreurTropDeConstantes = 549,
    erreurCalculImpossible = 550,
    erreurMajusculeY = 552,
    erreurPasVectorielle = 554,
    erreurPasNumerique = 555,
    erreurArgumentSansParentheses = 564,
    erreurTermeSuite1 = 566,
    erreurTermeSuite2 = 567,
    erreurVecteurSansVec = 568,
    erreurTypesIncompatibles = 570,
    erreurAmbiguDivisionProduit = 571,
    erreurAmbiguDivisions = 572,
    erreurAmbiguPuissances = 573,
    erreurRelationArgument = 574,
    erreurMuSansRelation = 575,
    erreurVecteurMalEcrit = 576,
    erreurVirguleManquante2 = 577,
    erreurVirgule = 578,
    erreurAccesInterdit = 584,
    erreurNonLineaire = 594,
    erreurPasRelation = 606,
    erreurMajusculeX = 615,
    erreurParentheses = 646,
    erreurVirguleManquante3 = 649,
};
// Errors above this one stop the work; those up to it are reasons that let it go on.
constexpr std::uint16_t dernierCodeNonBloquant = 516;

// One operation built by the analyser: children come before their parents, the root last.
struct TnoeudFormule {
    std::uint8_t code{};
    std::uint8_t registreResultat{};
    std::uint8_t typeResultat{};
    std::uint8_t nbOperandes{};  // 1 to 3
    std::array<std::uint8_t, 3> operandes{};
};

// The analysis of one formula. The caller sets the dummy variables, the expected type, the
// access mode and the text; the analyser fills the rest.
struct TanalyseExpression {
    std::array<std::uint8_t, capaciteProgramme> imageCode{};  // byte k at [k - 1]
    std::uint8_t nbVariables{};  // dummy variables, 0 to 3
    std::array<std::uint8_t, 3> categoriesVariables{};  // 8 real, 22 sequence
    std::array<char, 3> lettresVariables{};  // as written; 251 and 252 for the sequence terms
    std::uint8_t typeResultat{};  // expected on entry, found on exit
    std::uint8_t longueurImage{};
    std::uint8_t nbOperandes{};  // operand objects, in the order of their letters
    std::array<std::uint8_t, capaciteOperandes> operandes{};
    std::array<std::uint8_t, capaciteLettres> premierRegistre{};  // of the letters A to Z
    std::array<std::uint8_t, capaciteLettres> categorieLettre{};
    std::uint8_t dernierRegistreOperandes{dernierRegistreConstante};
    // The text analysed; on exit the dummy variables' letters and the display form, in which
    // each operand is its letter.
    base::ChaineCourte texteCode{};
    std::uint8_t derniereConstante{premierRegistreConstante - 1};
    std::array<double, capaciteConstantesFormule> constantes{};  // register 13 at [0]
    std::uint8_t estConstante{};  // the value is constant register 13
    std::uint8_t uniteNecessaire{};  // the formula measures lengths
    std::uint8_t modeAcces{};  // 2 and above: forbidden objects refused, invalid ones reported
    std::uint8_t operateurPrincipal{};
};

// A formula made ready to run as many times as wanted.
struct TexpressionCompilee : TexecutionProgramme {
    std::uint8_t arretExecution{};  // nothing to run: the value is already in register 1
    std::uint8_t erreurExecution{};
    std::uint8_t nbObjetsProgramme{};
    std::uint8_t nbVariablesProgramme{};
    std::uint16_t registreParametre{premierRegistreVariable};  // where a curve's parameter goes
};

// State of the analyser, one analysis at a time on the user-interface thread.
extern base::ChaineCourte nomErreur1;  // replaces #1 in the next message shown
extern base::ChaineCourte nomErreur2;  // replaces #2
extern bool rapportErreurActif;        // when clear, the next report is skipped
extern bool controleLinearite;         // the formula must be linear in X and Y
extern std::uint16_t codeSuiteEnDefinition;  // 0, or 102 or 103 while a recurrent sequence is read
extern base::Chaine10 nomSuiteEnDefinition;

// The resting state, at library load.
void initialiseFormules();

// Analyses texteCode of a prepared analysis against the figure and writes its code image.
// formesExplicites: the display form shows ² as ^2 and two adjacent points as dist(A,B).
// erreur: 0, 421 (an operand object is invalid; the analysis went on) or a message number
// above 516. Nothing happens when erreur is already above 516.
void analyseExpression(const TfigureVarenda& figure, TanalyseExpression& analyse,
                       bool formesExplicites, std::uint16_t& erreur);
// The compiling part of analyseExpression: nodes from the coded text (operands are letters,
// reserved words codes), the type check, then the back end and the code image.
void compileAnalyse(TanalyseExpression& analyse, std::string_view texteCode, std::uint16_t& erreur);

// Rewrites a formula typed by the user in its stored form, "\" formula ";s:" symbols ";f:"
// functions "\", within capacite characters. On failure the text has lost its dummy-variable
// prefix only.
void normaliseExpression(const TfigureVarenda& figure, std::string& texte, std::size_t capacite,
                         std::uint16_t& erreur);
// Analyses a formula written with an optional prefix of real dummy variables ("xy;..."); null
// on any error, 421 included.
std::unique_ptr<TanalyseExpression> analyseAvecVariables(const TfigureVarenda& figure,
                                                         std::string_view texte,
                                                         std::uint8_t modeAcces,
                                                         std::uint16_t& erreur,
                                                         std::uint8_t typeAttendu);

// Lexical passes shared with the display of stored formulas.
void remplaceCarres(std::string& texte, std::size_t capacite);
// u_(n)^2 becomes (u_(n))^2, and the same before "!".
void parentheseIndicesAvantPuissance(std::string& texte, std::size_t capacite);
// Reserved words become their one-byte codes; names are case-sensitive, words are not.
void codeMotsReserves(std::string& texte);
// Codes back to words, "et", "ou" and "non" between blanks.
std::string decodeMotsReserves(std::string_view texte);
// Passes on a coded text whose operands are letters of the analysis: two adjacent points become
// their distance; then the parentheses are checked (646), implicit products get their "*" and a
// vector must be written vec(u) (568, #1 its name).
void distancesImplicites(const TanalyseExpression& analyse, std::string& texte);
void verifieParenthesesEtProduits(const TfigureVarenda& figure, const TanalyseExpression& analyse,
                                  std::string& texte, std::uint16_t& erreur);

// Shows message n with #1 and #2 replaced by nomErreur1 and nomErreur2, captioned "ERREUR".
void afficheErreur(std::uint16_t numero);
// Asks whether commands may share a key; true for Yes.
bool confirmeGroupementTouche();

// A new compiled record of an analysis, loaded with the current values of its operand
// objects and the figure's default unit.
std::unique_ptr<TexpressionCompilee> compileExpression(const TfigureVarenda& figure,
                                                       const TanalyseExpression& analyse);
// Runs a compiled record; the caller reads registers 1 and 2, and erreurExecution.
void evalueExpressionCompilee(const TfigureVarenda& figure, TexpressionCompilee& expression);
// The value of a real formula with an optional prefix of dummy variables (they count 0).
// erreur: 0, or a message number (550 when the value cannot be computed).
void valeurExpression(const TfigureVarenda& figure, std::string_view texte, std::uint8_t modeAcces,
                      std::uint16_t& erreur, double& valeur);

// Function records: the machine's other runners, and what the calls of formulas reach. An
// evaluation that fails sets erreur, with valeur 0.
// The value of a record at its arguments, by kind; an empty record and kind 5 are errors.
void evalueFonction(Tfonction* fonction, bool& erreur, double& valeur, double x1, double x2, double x3);
// evalueFonction on the record in the object's slot.
void valeurFonctionObjet(const TfigureVarenda& figure, int objet, bool& erreur, double& valeur,
                         double x1, double x2, double x3);
void valeurFonctionFormule(Tfonction& fonction, bool& erreur, double& valeur, double x1, double x2,
                           double x3);
// The term of index x, a whole number from premierIndice on.
void termeSuite(Tfonction& suite, bool& erreur, double& valeur, double x);
// The same for a recurrent sequence, from the cached terms or the first ones; an index at or
// past a known failing index fails at once.
void termeSuiteRecurrente(Tfonction& suite, bool& erreur, double& valeur, double x);
// The cache of a recurrent sequence back on its first terms.
void remetCacheAuDebut(Tfonction& suite);
void valeurFonctionParValeurs(const Tfonction& fonction, bool& erreur, double& valeur, double x);
// A function given by a prototype: the variables put into its sub-figure, what depends on them
// recomputed there, the value read from the result; an invalid result, or a record whose
// sub-figure was never computed, is an error.
void valeurFonctionPrototype(Tfonction& fonction, bool& erreur, double& valeur, double x1, double x2, double x3);
// Adds (x, y), or gives a point within 1e-6 of x the ordinate y; false when 500 points are there.
bool ajoutePointFonction(Tfonction& fonction, double x, double y);
// Removes the points whose abscissa lies between a and b, within 1e-6.
void supprimePointsFonction(Tfonction& fonction, double a, double b);

}  // namespace vr
