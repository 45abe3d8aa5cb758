/*
 * Answers the questions put to a figure as sentences. gestionnaireRequete picks a handler by
 * sentence number; the handler reads any arguments, builds a text and passes it to repond, which
 * writes it through ecritReponseRequete into the figure's reponseRequete block. Most answers
 * replace what the block holds, but the two handlers for the objects after a named one add to it,
 * so their text follows an earlier answer. Failures go through echoue: an unknown name, a figure
 * text that cannot be written, or an answer too long for the block.
 */
#include "plane/text/requetes.h"

#include <algorithm>
#include <string>

#include "base/blocreponse.h"
#include "plane/mathtext/ensembles.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/text/definitions.h"
#include "plane/text/ecriture.h"
#include "plane/text/outilsphrases.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

constexpr std::string_view ensembleInvalide = "???";

// The answer written, or 519 shown when it does not fit.
void repond(TfigureVarenda& f, TphraseAnalysee& a, std::string_view texte, bool ajoute = false) {
    if (!ecritReponseRequete(f, texte, ajoute)) echoue(a, erreurStructureSaturee);
}

// The object the first argument designates; 0 after 521 when none.
std::uint8_t objetDesigne(const TfigureVarenda& f, TphraseAnalysee& a) {
    const std::uint8_t k = numeroObjetDesigne(f, a.parametre(1));
    if (k != 0) return k;
    // The name is stored before echoue is called, so that the error can quote it.
    nomErreur1.affecte(a.parametre(1));
    echoue(a, erreurNomInconnu);
    return 0;
}

void texteFigure(TfigureVarenda& f, TphraseAnalysee& a) {
    // The text is built apart from the answer block, so a refusal by the writer leaves the block
    // as it was.
    std::string t;
    const std::uint16_t e = ecritTexteFigure(f, t);
    if (e != 0) echoue(a, e);
    else repond(f, a, t);
}

void creationDe(TfigureVarenda& f, TphraseAnalysee& a) {
    if (const std::uint8_t k = objetDesigne(f, a)) repond(f, a, phraseDefinitionObjet(f, k));
}

// 2273: the definition of the object after the one named (the predefined objects never), then
// the creation lines of the objects after it.
void creationsAuDela(TfigureVarenda& f, TphraseAnalysee& a) {
    // A name that designates nothing gives 0 and is no error here. With 5 predefined objects, 0
    // and 3 both start at object 6, while 8 starts at 9.
    const int premier = std::max<int>(numeroObjetDesigne(f, a.parametre(1)), nombreObjetsPredefinis) + 1;
    // Nothing follows the named object: the block keeps what it had, and no error is raised.
    if (premier > f.nbObjets) return;
    std::string t = phraseDefinitionObjet(f, premier);
    for (int k = premier + 1; k <= f.nbObjets; ++k) t += phraseCreationObjet(f, k);
    repond(f, a, t, true);
}

void dernierLibreBouge(TfigureVarenda& f, TphraseAnalysee& a) { repond(f, a, nomObjet(f, f.dernierLibreBouge)); }

void nomObjetPilote(TfigureVarenda& f, TphraseAnalysee& a) { repond(f, a, nomObjet(f, f.objetPilote)); }

void ensembleSimplifie(TfigureVarenda& f, TphraseAnalysee& a) {
    const std::string t = normaliseTexteEnsemble(a.parametre(1));
    // The view points into t, which lives until repond has copied the text.
    repond(f, a, t.empty() ? ensembleInvalide : std::string_view(t));
}

void rappelDe(TfigureVarenda& f, TphraseAnalysee& a) {
    if (const std::uint8_t k = objetDesigne(f, a)) repond(f, a, definitionObjetRappel(f, k));
}

// 2278: the recall texts of the objects after the one named, one a line.
void rappelsAuDela(TfigureVarenda& f, TphraseAnalysee& a) {
    // The predefined objects count here, unlike in creationsAuDela: an unknown name gives 0, so
    // the recall starts at object 1. The sum is an int, so 255 gives 256 and does not wrap to 0.
    const int premier = numeroObjetDesigne(f, a.parametre(1)) + 1;
    if (premier > f.nbObjets) return;
    std::string t = definitionObjetRappel(f, premier);
    for (int k = premier + 1; k <= f.nbObjets; ++k) t += "\r\n" + definitionObjetRappel(f, k);
    repond(f, a, t, true);
}

void conditionEnsemble(TfigureVarenda& f, TphraseAnalysee& a) {
    repond(f, a, traduitEnsembleEnCondition(a.parametre(1), a.parametre(2)));
}

}  // namespace

bool ecritReponseRequete(TfigureVarenda& f, std::string_view texte, bool ajoute) {
    return base::ecritDansBlocReponse(f.reponseRequete, texte, ajoute);
}

TgestionnairePhrase gestionnaireRequete(std::uint16_t numero) {
    switch (numero) {
        case phraseTexteFigure: return texteFigure;
        case phraseCreationDe: return creationDe;
        case phrasesCreationAuDela: return creationsAuDela;
        case phraseDernierLibreBouge: return dernierLibreBouge;
        case phraseNomObjetPilote: return nomObjetPilote;
        case phraseEnsembleSimplifie: return ensembleSimplifie;
        case phraseRappelDe: return rappelDe;
        case phrasesRappelAuDela: return rappelsAuDela;
        case phraseConditionEnsemble: return conditionEnsemble;
        default: return nullptr;
    }
}

}  // namespace vr
