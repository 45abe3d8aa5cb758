/*
 * Routes requests about a library's open tool window to the operations registered for its kind.
 * The kind in the shared table picks the entry: 0 means none is open, and a kind outside the
 * library's range is left alone, so two libraries can work on one table. A kind must be registered
 * before its window opens, or closing it only clears the table. The message handlers wrap the
 * plain methods; surFerme also gives the keyboard back to the owner figure.
 */
#include "fenetres/annexes.h"

#include "base/erreurs.h"
#include "base/messagesprives.h"
#include "platform/window.h"

namespace fen {

namespace {

// The library's own: each library builds its copy of these windows.
constinit ControleAnnexe controleAnnexe = nullptr;

}  // namespace

// A later call replaces the check, and null goes back to running the handlers directly.
void installeControleAnnexe(ControleAnnexe controle) { controleAnnexe = controle; }

void gereAnnexe(const std::function<void()>& faire) {
    // The guard is outermost, so it covers the installed check as well as the handler.
    base::gardeEntree([&] {
        if (controleAnnexe) controleAnnexe(faire);
        else faire();
    });
}

void TannexesBibliotheque::enregistre(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                                      QuestionFenetreAnnexe accepteFermeture) {
    if (aMoi(genre)) operations_[genre] = {ferme, remontre, accepteFermeture};
}

void TannexesBibliotheque::ferme() {
    TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    if (!t || !aMoi(t->typeFenetreAnnexe)) return;
    // The flag must be up before the close runs: the comment windows read it on WM_CLOSE to hide
    // at once instead of asking for another close.
    t->fermetureAnnexeEnCours = true;
    if (const OperationFenetreAnnexe f = operations_[t->typeFenetreAnnexe].ferme) f();
    t->fermetureAnnexeEnCours = false;
    // Cleared last, since the kind is still needed to find the close operation.
    t->typeFenetreAnnexe = 0;
}

void TannexesBibliotheque::remontre() {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    if (!t || !aMoi(t->typeFenetreAnnexe)) return;
    if (const OperationFenetreAnnexe r = operations_[t->typeFenetreAnnexe].remontre) r();
}

bool TannexesBibliotheque::accepteFermeture() {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    if (!t || !aMoi(t->typeFenetreAnnexe)) return true;
    const QuestionFenetreAnnexe q = operations_[t->typeFenetreAnnexe].accepteFermeture;
    return !q || q();
}

plat::LResult TannexesBibliotheque::surDemandeFermeture(plat::WParam, plat::LParam) {
    return accepteFermeture() ? 0 : 1;
}

plat::LResult TannexesBibliotheque::surMontre(plat::WParam, plat::LParam) {
    remontre();
    return 0;
}

plat::LResult TannexesBibliotheque::surFerme(plat::WParam w, plat::LParam) {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    if (w != 1 || !t) {
        ferme();
        return 0;
    }
    // The owner's number is copied before ferme() runs, because the steps after the close still
    // need it.
    const std::int32_t n = t->figureProprietaireAnnexe;
    const auto hebergee = [&] { return crochets_.figureHebergee && crochets_.figureHebergee(n); };
    if (t->suiviFigureActive && t->fenetreFigureActive != 0)
        plat::activateWindow(t->fenetreFigureActive);
    else if (hebergee() && crochets_.activeHote)
        crochets_.activeHote(n);
    ferme();
    // The figure may have gone with its tool window.
    if (t->suiviFigureActive) return 0;
    // Asked again rather than remembered from before the close, as the answer may have changed.
    if (hebergee()) {
        if (crochets_.fenetreDessin) plat::post(crochets_.fenetreDessin(n), base::WM_REMONTRE_FIGURE, 0, 0);
    } else if (crochets_.figureExiste && crochets_.figureExiste(n)) {
        rendClavier(*t, n);
    }
    return 0;
}

// A figure of the main program: its window takes the keys again at once. The window manager
// would give the activation back to the main window, but not always at once, and a window
// manager may leave it nowhere.
void TannexesBibliotheque::rendClavier(const TtableDesVariablesPartagees& t, std::int32_t numero) {
    const plat::Hwnd dessin = crochets_.fenetreDessin ? crochets_.fenetreDessin(numero) : 0;
    if (dessin == 0) return;
    if (t.fenetrePrincipale != 0 && plat::getActiveWindow() != t.fenetrePrincipale)
        plat::activateWindow(t.fenetrePrincipale);
    plat::setFocus(dessin);
}

}  // namespace fen
