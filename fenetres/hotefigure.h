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

// A block the host frees holding the text zero-terminated, at least `taille` bytes; 0 when none
// can be had.
plat::HGlobal blocPourHote(std::string_view texte, std::size_t taille = 0, std::uint32_t genre = plat::GMEM_FIXED);

}  // namespace fen
