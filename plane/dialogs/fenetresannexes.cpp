#include "plane/dialogs/fenetresannexes.h"

#include <array>

#include "base/annexe.h"
#include "plane/foundation/variablespartagees.h"

namespace vr {

namespace {

struct OperationsGenre {
    OperationFenetreAnnexe ferme = nullptr;
    OperationFenetreAnnexe remontre = nullptr;
};

std::array<OperationsGenre, base::premierTypeAnnexeEspace> operations{};

}  // namespace

void enregistreGenreFenetreAnnexe(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre) {
    if (genre == 0 || genre >= operations.size()) return;
    operations[genre] = {ferme, remontre};
}

void fermeFenetreAnnexe() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->typeFenetreAnnexe == 0 || t->typeFenetreAnnexe >= operations.size()) return;
    t->fermetureAnnexeEnCours = true;
    if (const OperationFenetreAnnexe ferme = operations[t->typeFenetreAnnexe].ferme) ferme();
    t->fermetureAnnexeEnCours = false;
    t->typeFenetreAnnexe = 0;
}

void remontreFenetreAnnexe() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->typeFenetreAnnexe == 0 || t->typeFenetreAnnexe >= operations.size()) return;
    if (const OperationFenetreAnnexe remontre = operations[t->typeFenetreAnnexe].remontre) remontre();
}

}  // namespace vr
