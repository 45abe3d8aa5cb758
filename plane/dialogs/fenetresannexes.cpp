#include "plane/dialogs/fenetresannexes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/annexe.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dc.h"

namespace vr {

namespace {

struct OperationsGenre {
    OperationFenetreAnnexe ferme = nullptr;
    OperationFenetreAnnexe remontre = nullptr;
};

std::array<OperationsGenre, base::premierTypeAnnexeEspace> operations{};

// Widths in units of 7.5 pixels, measured in the forms' font.
class MesureCombo {
public:
    MesureCombo() {
        plat::LogFont police;
        police.height = -13;
        police.faceName = "MS Sans Serif";
        police_ = plat::createFontIndirect(police);
        dc_.selectObject(police_);
    }
    ~MesureCombo() {
        dc_.selectObject(plat::getStockObject(plat::SYSTEM_FONT));
        plat::deleteObject(police_);
    }
    MesureCombo(const MesureCombo&) = delete;
    MesureCombo& operator=(const MesureCombo&) = delete;
    long unites(std::string_view texte) const { return std::lround(dc_.textExtent(texte).cx / 7.5); }

private:
    plat::RecorderDc dc_;
    plat::HFont police_ = 0;
};

}  // namespace

std::uint32_t largeurComboTexte(std::string_view liste) {
    const MesureCombo mesure;
    long plusLarge = 0;
    for (;;) {
        const std::size_t fin = liste.find(';');
        plusLarge = std::max(plusLarge, mesure.unites(liste.substr(0, fin)));
        if (fin == std::string_view::npos) break;
        liste.remove_prefix(fin + 1);
    }
    // A small system font makes the lists' own text wider than measured here.
    if (mesure.unites("bonjour madame") < 15) plusLarge = std::lround(double(plusLarge) * 1.08);
    return std::uint32_t(plusLarge + 1);
}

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

std::uint32_t largeurCombo(const base::ChaineCourte* liste) { return vr::largeurComboTexte(liste ? liste->vue() : std::string_view{}); }
