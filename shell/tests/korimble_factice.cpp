// A space library for the tests of the main program: its seventeen entry points, each noting
// its call in a journal that the tests read through journalFactice.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/chainefixe.h"
#include "base/tablepartagee.h"
#include "plane/model/figure.h"
#include "plane/render/menusfigure.h"
#include "platform/dc.h"
#include "space/foundation/figure.h"

// Stands in for the space library: the entry points do no drawing or saving, they note calls as
// text lines or hand back answers the tests set beforehand. All state is in this library's static
// variables, so it lasts from one test to the next until reset. C linkage and default visibility
// let each function be found by its plain name.
#define FACTICE extern "C" __attribute__((visibility("default")))

namespace {

// One line per noted call, in call order, each ended by a newline.
std::string journal;
std::string nomSauve;
std::int32_t figuresCreees = 0;
bool creationRefusee = false;

void note(const std::string& ligne) { journal += ligne + "\n"; }

}  // namespace

// The pointer is into the live journal: the next noted call or clearing may invalidate it, so copy
// the text to keep it.
FACTICE const char* journalFactice() { return journal.c_str(); }
FACTICE void videJournalFactice() {
    // Numbering starts again at 1 and creation is allowed again, but the Save As name and the menu
    // and button states stay as last set.
    journal.clear();
    figuresCreees = 0;
    creationRefusee = false;
}
// While set, figures are refused as when every slot is taken.
FACTICE void refuseCreationFactice(bool refus) { creationRefusee = refus; }
// The name the next Save As gives back (empty: cancelled).
FACTICE void nomSauveFactice(const char* nom) { nomSauve = nom; }

FACTICE void AppelAideKR32(plat::Hwnd, std::uint16_t commande, std::uint16_t) { note("aide " + std::to_string(commande)); }
FACTICE void KRappliqueLangue(TcodeLangue langue) { note("langue " + std::to_string(langue)); }
FACTICE std::int32_t KRenregistreImageFigure(std::int32_t numero, const char* nom) {
    note("image " + std::to_string(numero) + " " + nom);
    return 1;
}
FACTICE void KRmetAjourFenetre(std::int32_t numero) { note("metAjour " + std::to_string(numero)); }
FACTICE void repeintFigureKRparNumero(std::int32_t numero, plat::Dc* dc) {
    // A call with a null dc leaves no trace.
    if (dc) note("repeint " + std::to_string(numero));
}
FACTICE std::int32_t KRfigureModifiee(std::int32_t) { return 0; }
FACTICE bool KRInstalleTexteFigureNouvelle(const base::ChaineCourte*) { return true; }
FACTICE std::int32_t KRsauveFigure(std::int32_t numero, const char* nom) {
    note("sauve " + std::to_string(numero) + " " + nom);
    return 0;
}
FACTICE const char* KRsauveFigureSous(std::int32_t numero, const base::ChaineCourte* propose) {
    note("sauveSous " + std::to_string(numero) + " " + propose->str());
    // Points into nomSauve, good until the next nomSauveFactice. A cancel is an empty string, not
    // null.
    return nomSauve.c_str();
}
FACTICE std::int32_t creeFigureKRPourFenetreExterne(plat::Hwnd, const char* nom, std::int32_t couleur) {
    note("cree " + std::string(nom) + " " + std::to_string(couleur));
    // Numbers run 1, 2, 3; a refusal is noted too but gives 0 and uses up no number, so after 1, 2
    // and a refusal the next figure is 3.
    return creationRefusee ? 0 : ++figuresCreees;
}
FACTICE std::int32_t KRAfficheMenu(std::int32_t numero) {
    note("menu " + std::to_string(numero));
    return 0;
}
FACTICE void KRdetruitFigureMeme(std::int32_t numero) { note("detruit " + std::to_string(numero)); }
FACTICE void KRimporteMouvement(std::int32_t numero) { note("importe " + std::to_string(numero)); }
// The states the next refreshes read, set by the tests.
static vr::TetatMenus etatMenusFactice{};
static vr::TetatBoutons etatBoutonsFactice{};
FACTICE void etatsFactices(const vr::TetatMenus* menus, const vr::TetatBoutons* boutons) {
    // Copied, so the caller's structures may go away; null puts the default state back.
    etatMenusFactice = menus ? *menus : vr::TetatMenus{};
    etatBoutonsFactice = boutons ? *boutons : vr::TetatBoutons{};
}
FACTICE void KRmiseAjourBoutons(std::int32_t, vr::TetatBoutons* etat) {
    if (etat) *etat = etatBoutonsFactice;
}
FACTICE void KRmiseAjourMenus(std::int32_t, vr::TetatMenus* etat) {
    if (etat) *etat = etatMenusFactice;
}
FACTICE void KRPhraseDeNumero(std::uint16_t numero, base::ChaineCourte* phrase) {
    // Number 12 gives "phrase 12", so a test can tell which phrase was asked for.
    if (phrase) phrase->affecte("phrase " + std::to_string(numero));
}
FACTICE bool traiteMessageKRParNumero(std::int32_t numero, kr::TmessageFigure* m) {
    if (m) note("message " + std::to_string(numero) + " {" + std::to_string(m->message) + ", " + std::to_string(m->wParam) + "}");
    return true;
}
