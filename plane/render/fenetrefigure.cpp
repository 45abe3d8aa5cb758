#include "plane/render/fenetrefigure.h"

#include "base/annexe.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/render/evenements.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/text/execution.h"

namespace vr {

fen::TtableFenetresFigures tableFenetresFigures{};

namespace {

void transmetVR(std::int32_t numero, fen::TmessageFenetre& m) {
    TmessageFigure message{m.message, m.wParam, m.lParam, m.resultat};
    traiteMessageVRParNumero(numero, &message);
    m.resultat = message.resultat;
}

void repeintVR(std::int32_t numero, plat::Dc& dc) { repeintFigureVRparNumero(numero, &dc); }
void afficheMenuVR(std::int32_t numero) { VRAfficheMenu(numero); }
void executionDirecteVR(std::int32_t numero) { demandeEtExecuteLigne(numero); }
void importeVR(std::int32_t numero) {
    if (TfigureVarenda* f = figureNumero(numero)) integreImportation(*f);
}
bool figureOuverteVR(std::int32_t numero) { return figureNumero(numero) != nullptr; }
bool figureModifieeVR(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    return f && f->figureModifiee;
}
void dessineDansVR(std::int32_t numero, plat::Hwnd fenetre, plat::Hwnd racine) {
    TfigureVarenda* f = figureNumero(numero);
    if (!f) return;
    if (racine != 0) {
        if (f->fenetreHotePrincipale == 0) f->fenetreHotePrincipale = racine;
        f->fenetreDessin = fenetre;
    } else {
        f->fenetreDessin = f->fenetreHote;
    }
}
void redessineVR(std::int32_t numero) {
    if (TfigureVarenda* f = figureNumero(numero)) redessineFigure(*f);
}

const fen::TcrochetsFenetre crochetsVR = [] {
    fen::TcrochetsFenetre c;
    c.transmet = transmetVR;
    c.repeint = repeintVR;
    c.afficheMenu = afficheMenuVR;
    c.executionDirecte = executionDirecteVR;
    c.importe = importeVR;
    c.figureOuverte = figureOuverteVR;
    c.figureModifiee = figureModifieeVR;
    c.dessineDans = dessineDansVR;
    c.redessine = redessineVR;
    c.table = tablePartagee;
    c.genresSelection = {1, 4};  // command dialog, Styles window
    return c;
}();

}  // namespace

const fen::TcrochetsFenetre& crochetsFenetreVR() { return crochetsVR; }

TVRFen* fenetreFigureHote(std::int32_t numero) { return fen::fenetreDe(tableFenetresFigures, numero); }

plat::Hwnd fenetreRacineHote(plat::Hwnd hote) { return fen::fenetreRacine(hote); }

void libereFenetresFigures() { fen::libereFenetres(tableFenetresFigures); }

void activeLaFigure(std::int32_t numero) {
    TVRFen* v = fenetreFigureHote(numero);
    if (v && figureNumero(numero)) fen::activeLaFigure(*v);
}

void desactiveLaFigure(std::int32_t numero) {
    if (TVRFen* v = fenetreFigureHote(numero)) fen::desactiveLaFigure(*v);
}

bool attendPeintureHote(const TfigureVarenda& f) {
    const TVRFen* v = fenetreFigureHote(f.numeroFigure);
    return !figureAutonome(f) && f.fenetreDessin == f.fenetreHote && !(v && v->peinteParHote);
}

}  // namespace vr
