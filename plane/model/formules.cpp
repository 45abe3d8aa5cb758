// The plane's formula language: the shared analyser bound to the plane's dialect, state and
// figure.
#include "plane/model/formules.h"

#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "platform/dialogs.h"
#include "plane/model/machine.h"
#include "plane/model/objets.h"
#include "plane/model/rapport.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

// constinit makes the compiler prove that this object is built before any code runs, so even code
// run during static initialisation can use it. It is one state for the whole program: the error
// names and the sequence being defined are shared by the analyses of every figure.
constinit base::LangageFormules langage{dialectePlan, phraseDeNumero, verifieCategorieFormule};

}  // namespace

base::LangageFormules& langageFormules() { return langage; }

// These names are references to the fields, not copies: what is written to nomErreur1 is what
// texteErreur finds when afficheErreur hands it langage. A plain variable in their place would cut
// the callers off from the analyser.
base::ChaineCourte& nomErreur1 = langage.nomErreur1;
base::ChaineCourte& nomErreur2 = langage.nomErreur2;
bool& rapportErreurActif = langage.rapportErreurActif;
bool& controleLinearite = langage.controleLinearite;
std::uint16_t& codeSuiteEnDefinition = langage.codeSuiteEnDefinition;
base::Chaine10& nomSuiteEnDefinition = langage.nomSuiteEnDefinition;

void initialiseFormules() { langage.initialise(); }

std::uint8_t nbReelsType(std::uint8_t type) { return base::nbReelsType(dialectePlan, type); }

int FigureFormulesVarenda::nbObjets() const { return f_.nbObjets; }
// The vr:: is needed: inside the class the bare name finds this method, which takes one argument,
// and hides the namespace's function. accesInterdit below is in the same case.
std::string FigureFormulesVarenda::nomObjet(int objet) const { return vr::nomObjet(f_, objet); }
std::uint8_t FigureFormulesVarenda::categorie(int objet) const { return f_.objets[objet].categorie; }
bool FigureFormulesVarenda::nonValide(int objet) const { return f_.objets[objet].nonValide; }
bool FigureFormulesVarenda::accesInterdit(int objet) const { return vr::accesInterdit(f_.objets[objet]); }
double FigureFormulesVarenda::reel(int objet, int k) const { return reelObjet(f_, objet, k); }
int FigureFormulesVarenda::uniteParDefaut() const { return f_.uniteParDefaut; }
std::uint16_t FigureFormulesVarenda::commandeDialogue() const { return f_.commandeDialogue; }
// The result is the error flag itself, so true means that the evaluation failed and valeur must
// not be used.
bool FigureFormulesVarenda::valeurFonction(int objet, double x1, double x2, double x3, double& valeur) const {
    bool erreur = false;
    valeurFonctionObjet(f_, objet, erreur, valeur, x1, x2, x3);
    return erreur;
}

void verifieParenthesesEtProduits(const TfigureVarenda& figure, const TanalyseExpression& analyse,
                                  std::string& texte, std::uint16_t& erreur) {
    // The adapter made for the call holds just a reference to the figure, so building one each
    // time copies no object and the analyser reads the figure as it stands.
    base::verifieParenthesesEtProduits(langage, FigureFormulesVarenda(figure), analyse, texte, erreur);
}

void afficheErreur(std::uint16_t numero) {
    std::string texte, titre;
    // Both strings are filled from the number and the state held in langage; when texteErreur
    // returns false, nothing is reported.
    if (base::texteErreur(langage, numero, texte, titre)) rapporte(texte, titre);
}

bool confirmeGroupementTouche() {
    return demandeOuiNon(phraseAvecSautsDeLigne(4415), phraseDeNumero(11308), true);
}

void analyseExpression(const TfigureVarenda& figure, TanalyseExpression& analyse, bool formesExplicites,
                       std::uint16_t& erreur) {
    base::analyseExpression(langage, FigureFormulesVarenda(figure), analyse, formesExplicites, erreur);
}

void compileAnalyse(TanalyseExpression& analyse, std::string_view texteCode, std::uint16_t& erreur) {
    base::compileAnalyse(langage, analyse, texteCode, erreur);
}

void normaliseExpression(const TfigureVarenda& figure, std::string& texte, std::size_t capacite,
                         std::uint16_t& erreur) {
    base::normaliseExpression(langage, FigureFormulesVarenda(figure), texte, capacite, erreur);
}

std::unique_ptr<TanalyseExpression> analyseAvecVariables(const TfigureVarenda& figure, std::string_view texte,
                                                         std::uint8_t modeAcces, std::uint16_t& erreur,
                                                         std::uint8_t typeAttendu) {
    return base::analyseAvecVariables(langage, FigureFormulesVarenda(figure), texte, modeAcces, erreur, typeAttendu);
}

}  // namespace vr
