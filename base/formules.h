#pragma once
// The formula language of figures, shared by the libraries: the analyser that reads a formula
// against the objects of a figure, the compiler that writes its code image, and the values of
// compiled formulas. A library gives its dialect (base/machine.h), keeps its own analyser
// state in a LangageFormules, and reaches its figure through a FigureFormules.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/chaines.h"
#include "base/machine.h"
#include "base/modeles.h"

namespace base {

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
constexpr int capaciteObjetsFormule = 255;  // objects a figure may hold, numbered from 1
// Characters of a formula's coded text and of its display form.
constexpr std::size_t longueurMaxFormule = 80;
// Names are compared on this many characters.
constexpr std::size_t longueurMaxNomFormule = 10;

// Registers a value of the type takes: those of a vector for a point or a vector, 1 for a real
// or a relation.
std::uint8_t nbReelsType(const DialecteFormules& d, std::uint8_t type);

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
    ChaineCourte texteCode{};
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

// A library's formula language: its dialect, its phrases, and the analyser's state, one
// analysis at a time on the user-interface thread.
struct LangageFormules {
    const DialecteFormules& dialecte;
    RecherchePhrase phrase;
    bool& verifieCategorie;  // the result must have the expected type: the library's own switch
    ChaineCourte nomErreur1{};  // replaces #1 in the next message shown
    ChaineCourte nomErreur2{};  // replaces #2
    bool rapportErreurActif = true;  // when clear, the next report is skipped
    bool controleLinearite = false;  // the formula must be linear in the dummies of an equation
    std::uint16_t codeSuiteEnDefinition = 0;  // 0, or 102 or 103 while a recurrent sequence is read
    Chaine10 nomSuiteEnDefinition{};

    // The resting state, at library load.
    void initialise();
    bool bloquant(std::uint16_t erreur) const { return erreur > dialecte.messages.dernierNonBloquant; }
};

// What the formulas read of a library's figure. Objects are numbered from 1.
class FigureFormules {
public:
    virtual int nbObjets() const = 0;
    virtual std::string nomObjet(int objet) const = 0;
    virtual std::uint8_t categorie(int objet) const = 0;
    virtual bool nonValide(int objet) const = 0;
    virtual bool accesInterdit(int objet) const = 0;
    // The object's real k, from 1.
    virtual double reel(int objet, int k) const = 0;
    virtual int uniteParDefaut() const = 0;
    // The command the figure's dialog serves, 0 when none.
    virtual std::uint16_t commandeDialogue() const = 0;
    // The value of the object's function record at (x1, x2, x3); true when it cannot be given.
    virtual bool valeurFonction(int objet, double x1, double x2, double x3, double& valeur) const = 0;

protected:
    ~FigureFormules() = default;
};

// Analyses texteCode of a prepared analysis against the figure and writes its code image.
// formesExplicites: the display form shows ² as ^2 and two adjacent points as dist(A,B).
// erreur: 0, the invalid-operand warning (the analysis went on) or a message number above the
// warning bound. Nothing happens when erreur is already above it.
void analyseExpression(LangageFormules& l, const FigureFormules& figure, TanalyseExpression& analyse,
                       bool formesExplicites, std::uint16_t& erreur);
// The compiling part of analyseExpression: nodes from the coded text (operands are letters,
// reserved words codes), the type check, then the back end and the code image.
void compileAnalyse(LangageFormules& l, TanalyseExpression& analyse, std::string_view texteCode,
                    std::uint16_t& erreur);

// Rewrites a formula typed by the user in its stored form, "\" formula ";s:" symbols ";f:"
// functions "\", within capacite characters. On failure the text has lost its dummy-variable
// prefix only.
void normaliseExpression(LangageFormules& l, const FigureFormules& figure, std::string& texte,
                         std::size_t capacite, std::uint16_t& erreur);
// Analyses a formula written with an optional prefix of real dummy variables ("xy;..."); null
// on any error, the warning included.
std::unique_ptr<TanalyseExpression> analyseAvecVariables(LangageFormules& l, const FigureFormules& figure,
                                                         std::string_view texte, std::uint8_t modeAcces,
                                                         std::uint16_t& erreur, std::uint8_t typeAttendu);

// Lexical passes shared with the display of stored formulas.
void remplaceCarres(std::string& texte, std::size_t capacite);
// u_(n)^2 becomes (u_(n))^2, and the same before "!".
void parentheseIndicesAvantPuissance(std::string& texte, std::size_t capacite);
// Reserved words become their one-byte codes; names are case-sensitive, words are not.
void codeMotsReserves(std::string& texte);
// Codes back to words, "et", "ou" and "non" between blanks.
std::string decodeMotsReserves(std::string_view texte);
// Passes on a coded text whose operands are letters of the analysis: two adjacent points become
// their distance; then the parentheses are checked, implicit products get their "*" and a
// vector must be written vec(u) (#1 its name).
void distancesImplicites(const TanalyseExpression& analyse, std::string& texte);
void verifieParenthesesEtProduits(LangageFormules& l, const FigureFormules& figure,
                                  const TanalyseExpression& analyse, std::string& texte, std::uint16_t& erreur);

// Message n with #1 and #2 replaced by nomErreur1 and nomErreur2, and the dialect's error
// caption; false, and nothing to tell, when the report was switched off for this one error.
bool texteErreur(LangageFormules& l, std::uint16_t numero, std::string& texte, std::string& titre);
// Shows that message under that caption.
void afficheErreur(LangageFormules& l, std::uint16_t numero);

// A new compiled record of an analysis, loaded with the current values of its operand
// objects and the figure's default unit.
std::unique_ptr<TexpressionCompilee> compileExpression(const DialecteFormules& d, const FigureFormules& figure,
                                                       const TanalyseExpression& analyse);

// Runs a compiled record; the caller reads register 1 (and the next ones for a vector), and
// erreurExecution.
template <const DialecteFormules& D>
void evalueExpressionCompilee(const FigureFormules& figure, TexpressionCompilee& x) {
    if (x.arretExecution) return;
    x.erreurExecution = 0;
    // Function k is the k-th operand object of the image: byte 3 + k.
    const std::uint8_t n = x.programme[1];
    const bool echec = executeProgramme<D>(x, [&](unsigned k, unsigned, double x1, double x2, double x3,
                                                  double& v) {
        if (k < 1 || k > n) return true;
        return figure.valeurFonction(x.programme[2 + k], x1, x2, x3, v);
    });
    x.erreurExecution = echec ? 1 : 0;
}

// A value of a figure text's line longer than the formula reader reads (longueurMaxFormule
// characters once its blanks are gone), taken so that the line does not stop the read: true with
// the value of a plain decimal number, read whole however long (the writers write large numbers
// in whole digits); otherwise false, the text left to the formula reader, cut to what it reads.
bool valeurLigneLongue(std::string& texte, double& valeur);
// Whether the text a settings line gives a piloting step reads back as the step held: a plain
// decimal longer than the formula reader reads, or written 0 for a step that is not (one below
// the 11 decimals kept), does not, and the figure is then not written. A formula's text was
// read, and reads back.
bool pasRelisible(std::string_view pas, double pasTenu);

// The value of a real formula with an optional prefix of dummy variables (they count 0).
// erreur: 0, or a message number (calculImpossible when the value cannot be computed).
template <const DialecteFormules& D>
void valeurExpression(LangageFormules& l, const FigureFormules& figure, std::string_view texte,
                      std::uint8_t modeAcces, std::uint16_t& erreur, double& valeur) {
    valeur = 0;
    erreur = 0;
    const auto a = analyseAvecVariables(l, figure, supprimeBlancs(texte), modeAcces, erreur, typeReel);
    if (!a) return;
    if (a->estConstante) {
        valeur = a->constantes[0];
        return;
    }
    if (a->longueurImage == 4 && a->nbOperandes == 1) {
        const std::uint8_t e = a->imageCode[3];
        if (figure.nonValide(e)) erreur = D.messages.calculImpossible;
        else valeur = figure.reel(e, 1);
        return;
    }
    const auto x = compileExpression(D, figure, *a);
    if (!x->erreurExecution) evalueExpressionCompilee<D>(figure, *x);
    if (x->erreurExecution) erreur = D.messages.calculImpossible;
    else valeur = x->registres[registreResultat];
}

}  // namespace base
