#pragma once
// Figure formulas: the shared formula language (base/formules.h) bound to the plane's dialect,
// state and figure. The reals, vectors and conditions that objects compute from other objects
// are all formulas of this language. It shares words with the expression language of
// mathematical text, not code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/formules.h"
#include "plane/model/figure.h"
#include "plane/model/fonctions.h"

namespace vr {

// Types of values, numbered like the object categories.
using base::typePoint;
using base::typeReel;
using base::typeVecteur;
using base::typeRelation;
// Registers a value of the type takes: 2 for a point or a vector, 1 for a real or a relation.
std::uint8_t nbReelsType(std::uint8_t type);

// Registers of the machine.
using base::registreUnite;
using base::registreResultat;
using base::premierRegistreVariable;
using base::premierRegistreConstante;
constexpr std::uint8_t dernierRegistreLitteral = 28;  // written constants; folded ones go on to 40
using base::dernierRegistreConstante;
using base::premierRegistreOperande;
using base::dernierRegistreOperande;
using base::premierRegistreIntermediaire;
using base::dernierRegistre;

// Bytes of the coded text: each reserved word becomes one byte.
using base::motArccos;
using base::motArcsin;
using base::motArctan;
using base::motRac;
using base::motMin;
using base::motMax;
using base::motSqrt;
using base::motAbs;
using base::motCos;
using base::motSin;
using base::motTan;
using base::motExp;
using base::motInt;
using base::motLn;
using base::motAnp;
using base::motCnp;
using base::motVec;
using base::motNorm;
using base::motDist;
using base::motVecDeuxPoints;
using base::motDifferent;
using base::motPi;
using base::motSupEgal;
using base::motInfEgal;
using base::motEt;
using base::motOu;
using base::motNon;
using base::caractereCarre;
using base::caractereMu;
using base::caractereTerme1;
using base::caractereTerme2;

using base::capaciteNoeuds;
using base::capaciteLettres;
using base::capaciteOperandes;
using base::capaciteConstantesFormule;
using base::longueurMaxFormule;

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

using TnoeudFormule = base::TnoeudFormule;
using TanalyseExpression = base::TanalyseExpression;
using TexpressionCompilee = base::TexpressionCompilee;

// The plane's formula language and its state; the names below are its fields.
base::LangageFormules& langageFormules();
extern base::ChaineCourte& nomErreur1;  // replaces #1 in the next message shown
extern base::ChaineCourte& nomErreur2;  // replaces #2
extern bool& rapportErreurActif;        // when clear, the next report is skipped
extern bool& controleLinearite;         // the formula must be linear in X and Y
extern std::uint16_t& codeSuiteEnDefinition;  // 0, or 102 or 103 while a recurrent sequence is read
extern base::Chaine10& nomSuiteEnDefinition;

// The plane figure as the formulas read it.
class FigureFormulesVarenda final : public base::FigureFormules {
public:
    explicit FigureFormulesVarenda(const TfigureVarenda& figure) : f_(figure) {}
    int nbObjets() const override;
    std::string nomObjet(int objet) const override;
    std::uint8_t categorie(int objet) const override;
    bool nonValide(int objet) const override;
    bool accesInterdit(int objet) const override;
    double reel(int objet, int k) const override;
    int uniteParDefaut() const override;
    std::uint16_t commandeDialogue() const override;
    bool valeurFonction(int objet, double x1, double x2, double x3, double& valeur) const override;

private:
    const TfigureVarenda& f_;
};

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

// Lexical passes shared with the display of stored formulas (base/formules.h).
using base::remplaceCarres;
using base::parentheseIndicesAvantPuissance;
using base::codeMotsReserves;
using base::decodeMotsReserves;
// Passes on a coded text whose operands are letters of the analysis: two adjacent points become
// their distance; then the parentheses are checked (646), implicit products get their "*" and a
// vector must be written vec(u) (568, #1 its name).
using base::distancesImplicites;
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
// past a known failing index, or more than 1048320 ranks past the first one, fails at once.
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
