// The space library's formula language: the shared analyser bound to the space dialect, state
// and figure.
#include "space/model/formules.h"

#include "base/chaines.h"
#include "base/messages.h"
#include "platform/dialogs.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/machine.h"

namespace kr {

namespace {

// Kept beside the language object rather than read from one of its fields; verifieCategorie below
// is another name for this variable.
constinit bool verifieCategorieEspace = true;
// Constant initialisation puts the language in place before any dynamic initialiser runs, so code
// in other units can use it during load.
constinit base::LangageFormules langage{dialecteEspace, phraseDeNumero, verifieCategorieEspace};

}  // namespace

base::LangageFormules& langageFormules() { return langage; }

// These are aliases, not copies: writing nomErreur1 changes the language object itself. The whole
// library shares this one state, so a mode set for one analysis stays on for the next until it is
// put back.
base::ChaineCourte& nomErreur1 = langage.nomErreur1;
base::ChaineCourte& nomErreur2 = langage.nomErreur2;
bool& rapportErreurActif = langage.rapportErreurActif;
bool& controleLinearite = langage.controleLinearite;
bool& verifieCategorie = verifieCategorieEspace;
std::uint16_t& codeSuiteEnDefinition = langage.codeSuiteEnDefinition;
base::Chaine10& nomSuiteEnDefinition = langage.nomSuiteEnDefinition;

void initialiseFormules() { langage.initialise(); }

// The adapter holds only a reference to the figure. The functions below build one as a temporary
// for each call, which costs no copy, but it must not be kept beyond the figure's life.
int FigureFormulesKorimble::nbObjets() const { return f_.nombreObjets; }
// The kr:: reaches the free function; the plain name would find this member, which hides it. The
// same holds for accesInterdit.
std::string FigureFormulesKorimble::nomObjet(int objet) const { return kr::nomObjet(f_, objet); }
std::uint8_t FigureFormulesKorimble::categorie(int objet) const { return objetNumero(f_, objet).categorie; }
bool FigureFormulesKorimble::nonValide(int objet) const { return objetNumero(f_, objet).objetInvalide != 0; }
bool FigureFormulesKorimble::accesInterdit(int objet) const { return kr::accesInterdit(objetNumero(f_, objet)); }
double FigureFormulesKorimble::reel(int objet, int k) const { return reelObjet(f_, objet, k); }
// Deleting the default unit leaves none: lengths are then measured in Uxyz, whose value is 1, as
// for an object without a unit of its own.
int FigureFormulesKorimble::uniteParDefaut() const {
    return f_.uniteParDefaut ? f_.uniteParDefaut : static_cast<int>(objetUxyz);
}
std::uint16_t FigureFormulesKorimble::commandeDialogue() const { return f_.commandeDialogue; }
bool FigureFormulesKorimble::valeurFonction(int objet, double x1, double x2, double x3, double& valeur) const {
    // True means failure, and the value travels through the last argument.
    bool erreur = false;
    valeurFonctionObjet(f_, objet, erreur, valeur, x1, x2, x3);
    return erreur;
}

// The null is set by constant initialisation, before any dynamic one, so an evaluator installed
// during load is not overwritten by it.
TvaleurFonctionObjet evaluateurFonctions = nullptr;

void valeurFonctionObjet(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur, double x1, double x2,
                         double x3) {
    // The pointer breaks a circle: formulas call function objects, whose evaluation in turn runs
    // formulas. Without an evaluator the call reports an error and gives 0, so the formula fails
    // instead of jumping through null.
    if (evaluateurFonctions) return evaluateurFonctions(figure, objet, erreur, valeur, x1, x2, x3);
    erreur = true;
    valeur = 0;
}

void analyseExpression(const TfigureKorimble& figure, TanalyseExpression& analyse, bool formesExplicites,
                       std::uint16_t& erreur) {
    base::analyseExpression(langage, FigureFormulesKorimble(figure), analyse, formesExplicites, erreur);
}

// Takes no figure because the operands of the coded text are already reduced to letters.
void compileAnalyse(TanalyseExpression& analyse, std::string_view texteCode, std::uint16_t& erreur) {
    base::compileAnalyse(langage, analyse, texteCode, erreur);
}

void verifieParenthesesEtProduits(const TfigureKorimble& figure, const TanalyseExpression& analyse,
                                  std::string& texte, std::uint16_t& erreur) {
    base::verifieParenthesesEtProduits(langage, FigureFormulesKorimble(figure), analyse, texte, erreur);
}

void normaliseExpression(const TfigureKorimble& figure, std::string& texte, std::size_t capacite,
                         std::uint16_t& erreur) {
    base::normaliseExpression(langage, FigureFormulesKorimble(figure), texte, capacite, erreur);
}

std::unique_ptr<TanalyseExpression> analyseAvecVariables(const TfigureKorimble& figure, std::string_view texte,
                                                         std::uint8_t modeAcces, std::uint16_t& erreur,
                                                         std::uint8_t typeAttendu) {
    return base::analyseAvecVariables(langage, FigureFormulesKorimble(figure), texte, modeAcces, erreur,
                                      typeAttendu);
}

// Passes the dialect but not the language object, so the analyser's modes and error names play no
// part once an analysis exists.
std::unique_ptr<TexpressionCompilee> compileExpression(const TfigureKorimble& figure,
                                                       const TanalyseExpression& analyse) {
    return base::compileExpression(dialecteEspace, FigureFormulesKorimble(figure), analyse);
}

void evalueExpressionCompilee(const TfigureKorimble& figure, TexpressionCompilee& expression) {
    base::evalueExpressionCompilee<dialecteEspace>(FigureFormulesKorimble(figure), expression);
}

// Analysis and run in one call, which is why it needs both the dialect and the language state. For
// repeated values, compileExpression followed by evalueExpressionCompilee avoids analysing the
// text each time.
void valeurExpression(const TfigureKorimble& figure, std::string_view texte, std::uint8_t modeAcces,
                      std::uint16_t& erreur, double& valeur) {
    base::valeurExpression<dialecteEspace>(langage, FigureFormulesKorimble(figure), texte, modeAcces, erreur,
                                           valeur);
}

// nomErreur1 and nomErreur2 must be filled in before the call if the message uses them, since they
// are read from the shared state and not passed.
void afficheErreur(std::uint16_t numero) { base::afficheErreur(langage, numero); }

bool confirmeGroupementTouche() {
    // Only an explicit Yes gives true; any other result of the dialog counts as a refusal.
    return base::questionOuiNon(phraseAvecSautsDeLigne(4415), phraseDeNumero(11308)) == plat::IDYES;
}

}  // namespace kr
