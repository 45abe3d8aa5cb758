#pragma once
// Test sentences of space figures: "Teste point C sur [AB]" and its families, answered by a code.
// The sentence is recognised among the test templates, its family checks and classifies the
// arguments, and the test driver decides on the figure as it stands or over random positions of
// its free objects. The figure ends every call with the objects, values, undo steps and modified
// flag it had.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/export.h"
#include "base/resultatstest.h"
#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"

namespace kr {

using namespace base::resultatsTest;

// The relation types the sentences ask for.
enum : std::uint8_t {
    relationDroitesParalleles = 22,
    relationDroitesOrthogonales = 23,
    relationDroiteDansPlan = 27,
    relationDroiteParallelePlan = 28,
    relationDroitePerpendiculairePlan = 29,
    relationDroitesSecantes = 30,
    relationDroitesCoplanaires = 31,
    relationPlansParalleles = 42,
    relationCercleDansPlan = 47,
    relationCercleSurSphere = 48,
    relationPolygoneInclus = 56,
    relationReelsOrdonnes = 62,
};

// Variability modes of the driver.
enum : std::uint8_t { variabiliteValeur = 1, variabiliteAntecedents = 2 };

// A handler of one family, with the parameters of the sentence's row.
struct TligneTest;
using TgestionnaireTest = std::uint8_t (*)(TfigureKorimble& figure, const TphraseAnalysee& phrase,
                                          const TligneTest& ligne);
struct TligneTest {
    std::uint16_t numero = 0;
    TgestionnaireTest gestionnaire = nullptr;
    bool valeurs = false;       // judged on the current figure only
    bool tolerance = false;     // the tolerance is its last argument
    std::uint8_t parametre = 0;  // a relation type, expected kind or variability mode
    TcategorieObjet categorie1 = 0;
    TcategorieObjet categorie2 = 0;
};
// The row of a sentence 2321..2419; null outside.
const TligneTest* ligneTestDeNumero(std::uint16_t numero);

// ---- Common steps of the handlers -----------------------------------------------------------

// The object a name designates at the level that accepts every object (at most 10 characters
// count); 0 when none.
std::uint8_t objetNommeTest(const TfigureKorimble& figure, std::string_view nom);
// The tolerance argument: any formula of the figure, 1 to 100, rounded half to even.
bool lisToleranceTest(const TfigureKorimble& figure, std::string_view texte, std::uint8_t& tolerance);
// Message 620 naming the text, then 50.
std::uint8_t refuseMotTest(std::string_view texte);
// The category of a keyword 2504..2533 of the figure text; 0 for any other number.
TcategorieObjet categorieDeMotCle(std::uint16_t motCle);
// The construction code whose description (phrase 5000 + code, then 5500 + code) is exactly the
// text; 0 when none is.
std::uint16_t codeDeDescription(std::string_view description);

// The objects of the figure (predefined ones included) of the category, in increasing number,
// the excluded object left out.
std::vector<std::uint8_t> listeObjetsDeCategorie(const TfigureKorimble& figure, int exclu,
                                                 TcategorieObjet categorie);
// Deletes the objects made since the figure held nombreAvant objects when there are one or two
// of them: no undo step, the drawing rebuilt, the modified flag left as it was.
void supprimeObjetsTemporaires(TfigureKorimble& figure, int nombreAvant);

// The families that compare through a relation of the driver.
std::uint8_t testeEgalite(TfigureKorimble& figure, const TphraseAnalysee& phrase, const TligneTest& ligne);
std::uint8_t testeOrdre(TfigureKorimble& figure, const TphraseAnalysee& phrase, const TligneTest& ligne);
std::uint8_t testePointSur(TfigureKorimble& figure, const TphraseAnalysee& phrase, const TligneTest& ligne);
std::uint8_t testeRelationDeuxObjets(TfigureKorimble& figure, const TphraseAnalysee& phrase,
                                     const TligneTest& ligne);
std::uint8_t testeEgaliteFonctions(TfigureKorimble& figure, const TphraseAnalysee& phrase, const TligneTest& ligne);
std::uint8_t chercheObjetDeValeurEgale(TfigureKorimble& figure, const TphraseAnalysee& phrase,
                                       const TligneTest& ligne);
std::uint8_t chercheObjetEgal(TfigureKorimble& figure, const TphraseAnalysee& phrase, const TligneTest& ligne);

// The answer to one sentence on figure n (1..64): 51 without a message when no figure is open
// there, 50 for a null text; the box "Phrase de test non reconnue" and 50 for a text that is no
// test sentence.
TcodeResultatTest testeParTexte(std::int32_t numero, const char* phrase);

// Library load: the reader's property hook.
void installeVerification();

}  // namespace kr

VK_EXPORT std::int16_t KRTestParTexte(std::int16_t numero, const char* phrase);
