/*
 * Puts the plane library's tool windows under one shared manager, annexesVR, and adds two services
 * for dialogs: list widths and printer set-up. A request comes in either as a message to the
 * hidden parent window, whose handlers pass it on, or as a direct call to fermeFenetreAnnexe or
 * remontreFenetreAnnexe. What happens then depends on the operations that each kind of window
 * registered beforehand, so registration has to come before the first request. The exported
 * entries run their work inside gardeEntree.
 */
#include "plane/dialogs/fenetresannexes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "fenetres/annexes.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/fenetremere.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/foundation/phrases.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/figures.h"
#include "plane/model/sauvegardefigure.h"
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

// An unknown number answers false, the same as a figure that is autonomous.
bool figureHebergeeVR(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    return f && !figureAutonome(*f);
}

plat::Hwnd fenetreDessinVR(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

// The range stops just below premierTypeAnnexeEspace, the same bound that the language-change hook
// tests; the two must stay in step.
constexpr fen::TcrochetsAnnexes crochetsAnnexesVR{
    .premierGenre = 1,
    .dernierGenre = base::premierTypeAnnexeEspace - 1,
    .table = tablePartagee,
    .figureExiste = figureValide,
    .figureHebergee = figureHebergeeVR,
    .activeHote = activeFenetreHote,
    .fenetreDessin = fenetreDessinVR,
};

// Plain state: its operations are function pointers.
constinit fen::TannexesBibliotheque annexesVR{crochetsAnnexesVR};

// Widths in units of 7.5 pixels, measured in the forms' font.
class MesureCombo {
public:
    // The font stays selected in dc_ for the object's whole life, so every call to unites measures
    // with it. A negative height asks for the character height, here 13 pixels, rather than the
    // cell height.
    MesureCombo() {
        plat::LogFont police;
        police.height = -13;
        police.faceName = "MS Sans Serif";
        police_ = plat::createFontIndirect(police);
        dc_.selectObject(police_);
    }
    // The stock font goes back first, so that police_ is no longer selected when it is deleted.
    // dc_ is still usable here because members are destroyed after this body.
    ~MesureCombo() {
        dc_.selectObject(plat::getStockObject(plat::SYSTEM_FONT));
        plat::deleteObject(police_);
    }
    // A copy would hold the same font handle and delete it a second time.
    MesureCombo(const MesureCombo&) = delete;
    MesureCombo& operator=(const MesureCombo&) = delete;
    // Rounded to the nearest unit: 100 pixels give 13.33, hence 13.
    long unites(std::string_view texte) const { return std::lround(dc_.textExtent(texte).cx / 7.5); }

private:
    plat::RecorderDc dc_;
    plat::HFont police_ = 0;
};

}  // namespace

namespace {

plat::LResult surMontreFenetreAnnexe(plat::WParam w, plat::LParam l) { return annexesVR.surMontre(w, l); }

plat::LResult surFermeFenetreAnnexe(plat::WParam w, plat::LParam l) { return annexesVR.surFerme(w, l); }

plat::LResult surDemandeFermetureAnnexe(plat::WParam w, plat::LParam l) { return annexesVR.surDemandeFermeture(w, l); }

// The closing flag covers the closing alone and is dropped before the tool window is shown again.
// Without a shared table the expression window is still closed, just with no flag.
plat::LResult surFermeFenetreExpression(plat::WParam, plat::LParam) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t) t->fermetureAnnexeEnCours = true;
    fermeFenetreExpression();
    if (t) t->fermetureAnnexeEnCours = false;
    remontreFenetreAnnexe();
    return 0;
}

void controleAnnexeVR(const std::function<void()>& faire) {
    annexesVR.controle<ChangementDemande, TfigureVarenda>(figureNumero, faire);
}

}  // namespace

void installeFenetreMereDialogues() {
    installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, surMontreFenetreAnnexe);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, surFermeFenetreAnnexe);
    installeGestionnaireFenetreMere(base::WM_DEMANDE_FERMETURE_ANNEXE, surDemandeFermetureAnnexe);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION, surFermeFenetreExpression);
    crochetsInterface.fermeFenetreAnnexe = [] {
        const TtableDesVariablesPartagees* t = tablePartagee();
        // Type 0 is no kind, and types from premierTypeAnnexeEspace up are outside this library's
        // range, so neither is sent a close request.
        if (t && t->typeFenetreAnnexe != 0 && t->typeFenetreAnnexe < base::premierTypeAnnexeEspace)
            plat::send(t->fenetreMereVR, base::WM_FERME_FENETRE_ANNEXE, 0, 0);
    };
}

// Mirrors the installation: a message or hook added there must be cleared here too, or it would
// stay registered.
void desinstalleFenetreMereDialogues() {
    installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, nullptr);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, nullptr);
    installeGestionnaireFenetreMere(base::WM_DEMANDE_FERMETURE_ANNEXE, nullptr);
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION, nullptr);
    crochetsInterface.fermeFenetreAnnexe = nullptr;
}

// Each turn measures the text up to the next semicolon and cuts it off with its separator; the
// last piece is the one with no semicolon after it. For "12;1234" the pieces are "12", then
// "1234". An empty list still makes one turn, on an empty piece.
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
    // With a widest item of 30 units, the answer is 31; after the small-font correction 32.4
    // rounds to 32 and the answer is 33.
    return std::uint32_t(plusLarge + 1);
}

// The same check is installed again at each registration, so the kinds may register in whatever
// order.
void enregistreGenreFenetreAnnexe(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                                  QuestionFenetreAnnexe accepteFermeture) {
    // Whatever a tool window of the library does runs under its check.
    fen::installeControleAnnexe(controleAnnexeVR);
    annexesVR.enregistre(genre, ferme, remontre, accepteFermeture);
}

void fermeFenetreAnnexe() { annexesVR.ferme(); }

void remontreFenetreAnnexe() { annexesVR.remontre(); }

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
            // Leaves the lambda alone: VRmetAjourPrinter below still runs and gives the answer.
            return;
        }
        plat::printerSetupDialog();
    });
    return VRmetAjourPrinter();
}
