/*
 * Binds the suite's shared figure window to the plane: one constant set of hooks, built from the
 * plane's dispatcher, repaint, menu and redraw functions, and one table of windows found by figure
 * number. The functions below look a window up in that table or hand the work to the shared window
 * code. A number without a window leaves activation and deactivation without effect.
 */
#include "plane/render/fenetrefigure.h"

#include "base/annexe.h"
#include "fenetres/hotefigure.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/render/evenements.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/text/execution.h"

namespace vr {

fen::TtableFenetresFigures tableFenetresFigures{};

namespace {

void executionDirecteVR(std::int32_t numero) { demandeEtExecuteLigne(numero); }

const fen::TcrochetsFenetre crochetsVR = [] {
    fen::TcrochetsFenetre c = fen::crochetsFenetreDe<TmessageFigure, figureNumero, traiteMessageVRParNumero,
                                                     repeintFigureVRparNumero, VRAfficheMenu, redessineFigure>();
    c.executionDirecte = executionDirecteVR;
    c.importe = fen::surFigureDe<figureNumero, integreImportation>;
    c.dessineDans = fen::dessineDansDe<figureNumero, &TfigureVarenda::fenetreHotePrincipale,
                                       &TfigureVarenda::fenetreDessin>;
    c.table = tablePartagee;
    c.genresSelection = {1, 4};  // command dialog, Styles window
    return c;
}();

}  // namespace

const fen::TcrochetsFenetre& crochetsFenetreVR() { return crochetsVR; }

TVRFen* fenetreFigureHote(std::int32_t numero) { return fen::fenetreDe(tableFenetresFigures, numero); }

plat::Hwnd fenetreRacineHote(plat::Hwnd hote) { return fen::fenetreRacine(hote); }

void libereFenetresFigures() { fen::libereFenetres(tableFenetresFigures); }

// Activation needs the figure as well as its window, since a window can stand in the table while
// its slot holds no figure; deactivation asks for the window alone.
void activeLaFigure(std::int32_t numero) {
    TVRFen* v = fenetreFigureHote(numero);
    if (v && figureNumero(numero)) fen::activeLaFigure(*v);
}

void desactiveLaFigure(std::int32_t numero) {
    if (TVRFen* v = fenetreFigureHote(numero)) fen::desactiveLaFigure(*v);
}

// Concerns a hosted figure drawn straight into its host, where the drawing window is the host
// window. A missing window counts as not yet painted. VRRepeintFigure sets the flag that ends the
// wait, and filling the slot again clears it.
bool attendPeintureHote(const TfigureVarenda& f) {
    const TVRFen* v = fenetreFigureHote(f.numeroFigure);
    return !figureAutonome(f) && f.fenetreDessin == f.fenetreHote && !(v && v->peinteParHote);
}

}  // namespace vr
