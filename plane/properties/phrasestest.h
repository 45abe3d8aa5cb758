#pragma once
// Test sentences: a property of a plane figure stated in the words of the figure text ("Point
// A sur d", "Existence de M de genre point", "Teste #1 est une partie de R"), recognised among
// the test templates and answered with a result code.
#include <cstdint>
#include <string_view>

#include "base/export.h"
#include "base/resultatstest.h"
#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"

namespace vr {

using namespace base::resultatsTest;

constexpr std::uint16_t premierePhraseTest = 2280;
constexpr std::uint16_t dernierePhraseTest = 2345;
constexpr std::uint16_t erreurMotNonReconnu = 604;

// A handler of one test sentence; parametre is the relation or variability kind of its row.
using TgestionnaireTest = std::uint8_t (*)(TfigureVarenda& figure, const TphraseAnalysee& phrase,
                                          std::uint8_t parametre);
struct TphraseTest {
    std::uint16_t numero;
    TgestionnaireTest gestionnaire;  // null: not answered yet, taken as no test sentence
    std::uint8_t parametre;
};
// The row of a test sentence 2280..2345; null outside.
TphraseTest* phraseTestDeNumero(std::uint16_t numero);

// Common steps of the handlers.
// The object a parameter names, among the objects the user may reach; 0 when none.
std::uint8_t objetNommeTest(const TfigureVarenda& figure, std::string_view nom);
// The tolerance parameter: any formula of the figure, 1 to 100, rounded half to even.
bool lisToleranceTest(const TfigureVarenda& figure, std::string_view texte, std::uint8_t& tolerance);
// "Mot non reconnu: " and the text, then 50.
std::uint8_t refuseParametre(std::string_view texte);

// The answer to one sentence on figure number n (1..64): 51 without a message when no figure
// is open there; the box "Phrase de test non reconnue" and 50 for a text that is no test
// sentence.
TcodeResultatTest testeParTexte(std::int32_t numero, const char* texte);

// Fills the figure text's hook for the test lines it reads: at library load.
void remplitCrochetsProprietes();

}  // namespace vr

VK_EXPORT std::int16_t VRTestParTexte(std::int16_t numero, const char* texte);
