#pragma once
// The window of a figure embedded in a host's window. While inactive the figure draws into the
// host window and the host paints it; activated, this borderless window lies over the host,
// takes the keyboard, the mouse, the menu commands and the timers, and hides again when its
// top-level window loses the activation, telling the host when the figure changed.
#include <array>
#include <cstdint>
#include <string>

#include "plane/model/figure.h"
#include "plane/model/figures.h"
#include "platform/widgetwindow.h"

namespace vr {

constexpr std::uint32_t minuterieBattement = 272;  // the window's 400 ms heartbeat, ignored
constexpr plat::WParam toucheVersionHote = 2048;   // WM_KEYUP to the host: Shift+Alt click

class TVRFen final : public plat::WidgetWindow {
public:
    TVRFen(std::int32_t numero, plat::Hwnd hote);
    ~TVRFen() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numero() const { return numero_; }
    plat::Hwnd hote() const { return hote_; }
    const plat::Rect& rectangleHote() const { return rectangleHote_; }
    void lisRectangleHote();
    std::string proprietes;
    bool basculement = true;  // while shown or hidden, and until the first activation
    bool peinteParHote = false;
    TmessageFigure messageEnCours{};

    // Freed now, or after the handler that runs when a host destroys the figure from it.
    static void libere(TVRFen* fenetre);

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    void transmet();
    void pression(std::uint32_t message, plat::WParam w, plat::LParam l);
    void perdActivation();

    std::int32_t numero_;
    plat::Hwnd hote_;
    plat::Rect rectangleHote_{};
    bool doubleClic_ = false;
    int occupe_ = 0;
    bool abandonne_ = false;
};

// Figure numbers 1..64; a program figure or a free slot has none.
extern std::array<TVRFen*, nombreFiguresOuvertes> tableFenetresFigures;
TVRFen* fenetreFigureHote(std::int32_t numero);

// The host's outermost window: itself when it has no parent.
plat::Hwnd fenetreRacineHote(plat::Hwnd hote);

// At unload: the windows go (their figures are the table's).
void libereFenetresFigures();

// Lays the window over its host (or only brings the figure's tool window to the front).
void activeLaFigure(std::int32_t numero);
void desactiveLaFigure(std::int32_t numero);
// The start-up text of a hosted figure drawn into its host waits until the host painted it.
bool attendPeintureHote(const TfigureVarenda& figure);

}  // namespace vr
