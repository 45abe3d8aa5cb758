#pragma once
// Space figure formulas: the shared formula language (base/formules.h) bound to the space
// dialect, the space library's analyser state and its figure. Points and vectors have three
// components; "§" is the vector product.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/formules.h"
#include "space/foundation/figure.h"
#include "space/model/raisons.h"

namespace kr {

using base::typePoint;
using base::typeReel;
using base::typeRelation;
using base::typeVecteur;

using TanalyseExpression = base::TanalyseExpression;
using TexpressionCompilee = base::TexpressionCompilee;

// Phrase numbers of the analyser's messages.
enum : std::uint16_t {
    erreurOperandeNonValide = 437,
    erreurStructureSaturee = 535,
    erreurNomInconnu = 537,
    erreurTropDeVariables = 561,
    erreurSyntaxe = 563,
    erreurTropDeConstantes = 565,
    erreurCalculImpossible = 566,
    erreurMajusculeY = 568,
    erreurPasVectorielle = 570,
    erreurPasNumerique = 571,
    erreurArgumentSansParentheses = 580,
    erreurTermeSuite1 = 582,
    erreurTermeSuite2 = 583,
    erreurVecteurSansVec = 584,
    erreurTypesIncompatibles = 586,
    erreurAmbiguDivisionProduit = 587,
    erreurAmbiguDivisions = 588,
    erreurAmbiguPuissances = 589,
    erreurRelationArgument = 590,
    erreurMuSansRelation = 591,
    erreurVecteurMalEcrit = 592,
    erreurVirguleManquante2 = 593,
    erreurVirgule = 594,
    erreurAccesInterdit = 600,
    phraseTitreErreur = 617,  // "ERREUR"
    erreurPasRelation = 622,
    erreurMajusculeX = 631,
    erreurPasEquation = 633,
    erreurNonLineaire = 658,
    erreurParentheses = 665,
    erreurMajusculeZ = 668,
    erreurVirguleManquante3 = 672,
};
// Errors above this one stop the work; those up to it are reasons that let it go on.
constexpr std::uint16_t dernierCodeNonBloquant = 532;
constexpr bool bloque(std::uint16_t erreur) { return erreur > dernierCodeNonBloquant; }

// The space library's formula language and its state; the names below are its fields.
base::LangageFormules& langageFormules();
extern base::ChaineCourte& nomErreur1;  // replaces #1 in the next message shown
extern base::ChaineCourte& nomErreur2;  // replaces #2
extern bool& rapportErreurActif;        // when clear, the next report is skipped
extern bool& controleLinearite;         // the formula must be linear in X, Y and Z
extern bool& verifieCategorie;          // the result must have the expected kind
extern std::uint16_t& codeSuiteEnDefinition;  // 0, or 102 or 103 while a recurrent sequence is read
extern base::Chaine10& nomSuiteEnDefinition;

// The space figure as the formulas read it.
class FigureFormulesKorimble final : public base::FigureFormules {
public:
    explicit FigureFormulesKorimble(const TfigureKorimble& figure) : f_(figure) {}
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
    const TfigureKorimble& f_;
};

// The evaluator of function objects, which the functions' unit installs at load; while none is
// installed, every call of a function object fails.
using TvaleurFonctionObjet = void (*)(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur,
                                      double x1, double x2, double x3);
extern TvaleurFonctionObjet evaluateurFonctions;

// The value of the function object at (x1, x2, x3); erreur when it cannot be given.
void valeurFonctionObjet(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur, double x1,
                         double x2, double x3);

// The resting state, at library load: kind check on, equation and sequence modes off.
void initialiseFormules();

// Analyses texteCode of a prepared analysis against the figure and writes its code image.
// erreur: 0, 437 (an operand object is invalid; the analysis went on) or a message number
// above 532. Nothing happens when erreur is already above 532.
void analyseExpression(const TfigureKorimble& figure, TanalyseExpression& analyse, bool formesExplicites,
                       std::uint16_t& erreur);
// The compiling part of analyseExpression, on a coded text whose operands are letters.
void compileAnalyse(TanalyseExpression& analyse, std::string_view texteCode, std::uint16_t& erreur);
// The coded-text passes of analyseExpression: parentheses (665), implicit products, vec(u) (584).
void verifieParenthesesEtProduits(const TfigureKorimble& figure, const TanalyseExpression& analyse,
                                  std::string& texte, std::uint16_t& erreur);

// Rewrites a typed formula in its stored form, "\" formula ";s:" symbols ";f:" functions "\",
// within capacite characters; with command 214 pending in the figure's dialog the dummies are
// X, Y and Z and a relation is read.
void normaliseExpression(const TfigureKorimble& figure, std::string& texte, std::size_t capacite,
                         std::uint16_t& erreur);
// Analyses a formula written with an optional prefix of real dummy variables; null on any
// error, 437 included.
std::unique_ptr<TanalyseExpression> analyseAvecVariables(const TfigureKorimble& figure, std::string_view texte,
                                                         std::uint8_t modeAcces, std::uint16_t& erreur,
                                                         std::uint8_t typeAttendu);

// A new compiled record of an analysis, loaded with the current values of its operand objects
// and the figure's default unit.
std::unique_ptr<TexpressionCompilee> compileExpression(const TfigureKorimble& figure,
                                                       const TanalyseExpression& analyse);
// Runs a compiled record; the caller reads registers 1 to 3, and erreurExecution.
void evalueExpressionCompilee(const TfigureKorimble& figure, TexpressionCompilee& expression);
// The value of a real formula with an optional prefix of dummy variables (they count 0).
// erreur: 0, or a message number (566 when the value cannot be computed).
void valeurExpression(const TfigureKorimble& figure, std::string_view texte, std::uint8_t modeAcces,
                      std::uint16_t& erreur, double& valeur);

// Shows message n with #1 and #2 replaced by nomErreur1 and nomErreur2, captioned "ERREUR".
void afficheErreur(std::uint16_t numero);
// Asks whether two command objects may share a key; true for Yes.
bool confirmeGroupementTouche();

}  // namespace kr
