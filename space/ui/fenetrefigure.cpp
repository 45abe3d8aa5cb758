/*
 * Binds the suite's shared figure window to the space library. One table of hooks, filled as the
 * library loads, tells that window how to find a figure by number, pass it messages, repaint,
 * print and import. The functions at the end take a figure number, look up the window in
 * tableFenetresFigures and hand over to the shared code.
 */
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

void executionDirecteKR(std::int32_t numero) {
    // Read at the time of the call, so the host may set its hook after this table is built; while
    // it is unset the request is dropped.
    if (crochetsHoteKR().executionDirecte) crochetsHoteKR().executionDirecte(numero);
}
void importeKR(std::int32_t numero) { KRimporteMouvement(numero); }

const fen::TcrochetsFenetre crochetsKR = [] {
    fen::TcrochetsFenetre c = fen::crochetsFenetreDe<TmessageFigure, figureDeNumero, traiteMessageKRParNumero,
                                                     repeintFigureKRparNumero, KRAfficheMenu, redessineFigure>();
    c.executionDirecte = executionDirecteKR;
    c.importe = importeKR;
    c.dessineDans = fen::dessineDansDe<figureDeNumero, &TfigureKorimble::fenetreParentHote,
                                       &TfigureKorimble::fenetreDessinHote>;
    c.redimensionne = fen::surFigureDe<figureDeNumero, redimensionneFigure>;
    c.table = VRTableDesVariablesPartagees;
    // Through the printer drawing of the figure itself, not a copy of its screen picture.
    c.imprime = fen::surFigureDe<figureDeNumero, imprimeFigure>;
    c.genresSelection = {genreDialogueCommandeKR, genreStylesKR};
    return c;
}();

}  // namespace

const fen::TcrochetsFenetre& crochetsFenetreKR() { return crochetsKR; }

TKRFen* fenetreFigureHote(std::int32_t numero) { return fen::fenetreDe(tableFenetresFigures, numero); }

FigureHoteKR figureHoteKR(std::int32_t numero) {
    return fen::figureHote(figureDeNumero(numero), fenetreFigureHote(numero));
}

void libereFenetresFigures() { fen::libereFenetres(tableFenetresFigures); }

void activeLaFigure(std::int32_t numero) {
    // Activation needs the figure and its window together; deactivation below asks for the window
    // alone.
    if (const FigureHoteKR h = figureHoteKR(numero)) fen::activeLaFigure(*h.fenetre);
}

void desactiveLaFigure(std::int32_t numero) {
    if (TKRFen* v = fenetreFigureHote(numero)) fen::desactiveLaFigure(*v);
}

}  // namespace kr
