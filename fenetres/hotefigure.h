#pragma once
// What a library's host entry points do alike with the figure windows of its table: making the
// window of a new hosted figure, destroying it, following the host's size and passing on its
// press. The library gives its figures through the callbacks.
#include <cstdint>
#include <functional>
#include <string_view>

#include "fenetres/fenetrefigure.h"
#include "platform/memory.h"

namespace fen {

// The figure of a number made for a host, with its window; both null unless both are there.
template <class Figure>
struct FigureHote {
    Figure* figure = nullptr;
    TFenetreFigure* fenetre = nullptr;
    explicit operator bool() const { return figure && fenetre; }
};

template <class Figure>
FigureHote<Figure> figureHote(Figure* figure, TFenetreFigure* fenetre) {
    if (!figure || !fenetre) return {};
    return {figure, fenetre};
}

// The window of slot `numero` (free) made over `hote` and the figure made in it by `remplit`;
// when that fails the slot is freed again, `abandonne` (when given) drops what the figure left,
// the window goes and the answer is 0. Made, the window's heartbeat starts and the answer is
// the number.
std::int16_t ouvreFigureHote(TtableFenetresFigures& table, std::int32_t numero, plat::Hwnd hote,
                             const TcrochetsFenetre& crochets, const std::function<bool(TFenetreFigure&)>& remplit,
                             void (*abandonne)(std::int32_t numero) = nullptr);
// The host destroys figure `numero` (`detruit`) with its window; a number without a window is
// reported, 0 ignored.
void fermeFigureHote(TtableFenetresFigures& table, std::int16_t numero, void (*detruit)(std::int32_t numero));
// The host's size changed: an active window is laid over the host again; a passive one reads
// the host's rectangle and the answer is true: the figure is to be laid out in it.
bool suitTailleHote(TFenetreFigure& fenetre);
// A host's press on the figure: true when it activated the figure and no tool window of the
// figure then takes the front, so that the press's kind acts.
bool pressionHoteActive(TFenetreFigure& fenetre, std::int16_t bouton, float x, float y);

// Hooks of TcrochetsFenetre that find the figure of the number (`trouve`) and act on it; an
// unknown number does nothing.
template <auto trouve>
bool figureOuverteDe(std::int32_t numero) {
    return trouve(numero) != nullptr;
}
template <auto trouve>
bool figureModifieeDe(std::int32_t numero) {
    const auto* f = trouve(numero);
    return f && f->figureModifiee;
}
template <auto trouve, auto action>
void surFigureDe(std::int32_t numero) {
    if (auto* f = trouve(numero)) action(*f);
}
// Active (a host root given), the figure draws into the window and keeps the host's root
// window when it had none; passive, into its host. The fields are the library's.
template <auto trouve, auto champRacine, auto champDessin>
void dessineDansDe(std::int32_t numero, plat::Hwnd fenetre, plat::Hwnd racine) {
    auto* f = trouve(numero);
    if (!f) return;
    if (racine != 0 && (*f).*champRacine == 0) (*f).*champRacine = racine;
    (*f).*champDessin = racine != 0 ? fenetre : f->fenetreHote;
}
// The window's record handed to the library's dispatcher as its own message record.
template <class Message, auto traite>
void transmetDe(std::int32_t numero, TmessageFenetre& m) {
    Message message{m.message, m.wParam, m.lParam, m.resultat};
    traite(numero, &message);
    m.resultat = message.resultat;
}

// The hooks both libraries fill alike from their own functions: the dispatcher (`traite`), the
// painting by number (`repeint`), the pop-up menu, the figure found open, changed, redrawn.
template <class Message, auto trouve, auto traite, auto repeint, auto afficheMenu, auto redessine>
TcrochetsFenetre crochetsFenetreDe() {
    TcrochetsFenetre c;
    c.transmet = transmetDe<Message, traite>;
    c.repeint = [](std::int32_t numero, plat::Dc& dc) { repeint(numero, &dc); };
    c.afficheMenu = [](std::int32_t numero) { afficheMenu(numero); };
    c.figureOuverte = figureOuverteDe<trouve>;
    c.figureModifiee = figureModifieeDe<trouve>;
    c.redessine = surFigureDe<trouve, redessine>;
    return c;
}

// A block the host frees holding the text zero-terminated, at least `taille` bytes; 0 when none
// can be had.
plat::HGlobal blocPourHote(std::string_view texte, std::size_t taille = 0, std::uint32_t genre = plat::GMEM_FIXED);

}  // namespace fen
