#include "space/ui/fenetrefigure.h"

#include "space/foundation/figures.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "space/ui/evenements.h"
#include "space/ui/interfacehote.h"
#include "space/ui/menusfigure.h"
#include "space/ui/pilotage.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

fen::TtableFenetresFigures tableFenetresFigures{};

namespace {

constexpr std::uint8_t genreDialogueCommandeKR = 129;
constexpr std::uint8_t genreStylesKR = 132;

void transmetKR(std::int32_t numero, fen::TmessageFenetre& m) {
    TmessageFigure message{m.message, m.wParam, m.lParam, m.resultat};
    traiteMessageKRParNumero(numero, &message);
    m.resultat = message.resultat;
}

void repeintKR(std::int32_t numero, plat::Dc& dc) { repeintFigureKRparNumero(numero, &dc); }
void afficheMenuKR(std::int32_t numero) { KRAfficheMenu(numero); }
void executionDirecteKR(std::int32_t numero) {
    if (crochetsHoteKR().executionDirecte) crochetsHoteKR().executionDirecte(numero);
}
void importeKR(std::int32_t numero) { KRimporteMouvement(numero); }
bool figureOuverteKR(std::int32_t numero) { return figureDeNumero(numero) != nullptr; }
bool figureModifieeKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f && f->figureModifiee;
}
// Active, the figure draws into its window; passive, into the host's.
void dessineDansKR(std::int32_t numero, plat::Hwnd fenetre, plat::Hwnd racine) {
    TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return;
    if (racine != 0 && f->fenetreParentHote == 0) f->fenetreParentHote = racine;
    f->fenetreDessinHote = racine != 0 ? fenetre : f->fenetreHote;
}
void redessineKR(std::int32_t numero) {
    if (TfigureKorimble* f = figureDeNumero(numero)) redessineFigure(*f);
}
void redimensionneKR(std::int32_t numero) {
    if (TfigureKorimble* f = figureDeNumero(numero)) redimensionneFigure(*f);
}
// Through the printer drawing of the figure itself, not a copy of its screen picture.
void imprimeKR(std::int32_t numero) {
    if (TfigureKorimble* f = figureDeNumero(numero)) imprimeFigure(*f);
}

const fen::TcrochetsFenetre crochetsKR = [] {
    fen::TcrochetsFenetre c;
    c.transmet = transmetKR;
    c.repeint = repeintKR;
    c.afficheMenu = afficheMenuKR;
    c.executionDirecte = executionDirecteKR;
    c.importe = importeKR;
    c.figureOuverte = figureOuverteKR;
    c.figureModifiee = figureModifieeKR;
    c.dessineDans = dessineDansKR;
    c.redessine = redessineKR;
    c.redimensionne = redimensionneKR;
    c.table = VRTableDesVariablesPartagees;
    c.imprime = imprimeKR;
    c.genresSelection = {genreDialogueCommandeKR, genreStylesKR};
    return c;
}();

}  // namespace

const fen::TcrochetsFenetre& crochetsFenetreKR() { return crochetsKR; }

TKRFen* fenetreFigureHote(std::int32_t numero) { return fen::fenetreDe(tableFenetresFigures, numero); }

FigureHoteKR figureHoteKR(std::int32_t numero) { return fen::figureHote(figureDeNumero(numero), fenetreFigureHote(numero)); }

void libereFenetresFigures() { fen::libereFenetres(tableFenetresFigures); }

void activeLaFigure(std::int32_t numero) {
    if (const FigureHoteKR h = figureHoteKR(numero)) fen::activeLaFigure(*h.fenetre);
}

void desactiveLaFigure(std::int32_t numero) {
    if (TKRFen* v = fenetreFigureHote(numero)) fen::desactiveLaFigure(*v);
}

}  // namespace kr
