#include "plane/dialogs/fenetresannexes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/fenetremere.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/foundation/phrases.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/figures.h"
#include "plane/render/sortieimage.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dc.h"
#include "platform/dialogs.h"

namespace vr {

namespace {

// The caption of the printer set-up's refusal: the menu item's own words.
constexpr std::uint16_t phraseConfigurerImprimante = 11417;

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

namespace {

plat::LResult surMontreFenetreAnnexe(plat::WParam, plat::LParam) {
    remontreFenetreAnnexe();
    return 0;
}

// wParam 1: the tool window asked its own close, posted so that its handler has returned; the
// input goes back to its owner figure.
plat::LResult surFermeFenetreAnnexe(plat::WParam w, plat::LParam) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (w != 1 || !t) {
        fermeFenetreAnnexe();
        return 0;
    }
    const std::int32_t n = t->figureProprietaireAnnexe;
    const TfigureVarenda* f = figureNumero(n);
    const bool hebergee = f && !figureAutonome(*f);
    if (t->suiviFigureActive && t->fenetreFigureActive != 0)
        plat::activateWindow(t->fenetreFigureActive);
    else if (hebergee)
        activeFenetreHote(n);
    fermeFenetreAnnexe();
    // The figure may have gone with its tool window.
    f = figureNumero(n);
    if (!t->suiviFigureActive && f && !figureAutonome(*f))
        plat::post(fenetreDessinFigure(*f), base::WM_REMONTRE_FIGURE, 0, 0);
    return 0;
}

plat::LResult surFermeFenetreExpression(plat::WParam, plat::LParam) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t) t->fermetureAnnexeEnCours = true;
    fermeFenetreExpression();
    if (t) t->fermetureAnnexeEnCours = false;
    remontreFenetreAnnexe();
    return 0;
}

}  // namespace

void installeFenetreMereDialogues() {
    installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, surMontreFenetreAnnexe);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, surFermeFenetreAnnexe);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION, surFermeFenetreExpression);
    crochetsInterface.fermeFenetreAnnexe = [] {
        const TtableDesVariablesPartagees* t = tablePartagee();
        if (t && t->typeFenetreAnnexe != 0 && t->typeFenetreAnnexe < base::premierTypeAnnexeEspace)
            plat::send(t->fenetreMereVR, base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    };
}

void desinstalleFenetreMereDialogues() {
    installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, nullptr);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, nullptr);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION, nullptr);
    crochetsInterface.fermeFenetreAnnexe = nullptr;
}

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

std::uint32_t largeurCombo(const base::ChaineCourte* liste) {
    return base::gardeEntree(std::uint32_t{1}, [&] { return vr::largeurComboTexte(liste ? liste->vue() : std::string_view{}); });
}

std::int32_t VRconfigureImprimante() {
    base::gardeEntree([] {
        // Nothing to set up: the user is told why no dialog opens.
        if (!plat::printerAvailable()) {
            base::afficheMessageAvecStyle(vr::phraseDeNumero(vr::phraseImpressionImpossible),
                                          VRphraseSansEtCommercial(vr::phraseConfigurerImprimante).str(),
                                          plat::MB_ICONEXCLAMATION);
            return;
        }
        plat::printerSetupDialog();
    });
    return VRmetAjourPrinter();
}
