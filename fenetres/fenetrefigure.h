#pragma once
// The window of a figure embedded in a host's window. While inactive the figure draws into the
// host window and the host paints it; activated, this borderless window lies over the host,
// takes the keyboard, the mouse, the menu commands and the timers, and hides again when its
// top-level window loses the activation, telling the host when the figure changed. Each library
// builds it with its own record of hooks: its dispatcher, its figures, its tool-window kinds.
#include <array>
#include <cstdint>
#include <string>

#include "base/tablepartagee.h"
#include "platform/widgetwindow.h"

namespace fen {

constexpr std::size_t nombreFenetresFigures = 64;
constexpr std::uint32_t minuterieBattement = 272;  // the window's 400 ms heartbeat
constexpr std::uint32_t periodeBattement = 400;

// WM_KEYUP pseudo keys told to the host.
constexpr plat::WParam toucheTexteModifie = 1025;
constexpr plat::WParam toucheAffecterTexte = 1028;
constexpr plat::WParam toucheMobileBouge = 1032;  // + the reason
constexpr plat::WParam toucheFigureModifiee = 1088;
constexpr plat::WParam toucheVersionHote = 2048;  // Shift+Alt click

// The message record as the dispatchers take it (mouse x in the low 16 bits of lParam, y high).
struct TmessageFenetre {
    std::int32_t message{};
    std::int32_t wParam{};
    std::int32_t lParam{};
    std::int32_t resultat{};
};

// What a library gives its figure windows. Every hook is called with the window's figure number.
struct TcrochetsFenetre {
    void (*transmet)(std::int32_t numero, TmessageFenetre& message) = nullptr;
    void (*repeint)(std::int32_t numero, plat::Dc& dc) = nullptr;
    void (*afficheMenu)(std::int32_t numero) = nullptr;
    void (*executionDirecte)(std::int32_t numero) = nullptr;
    void (*importe)(std::int32_t numero) = nullptr;
    bool (*figureOuverte)(std::int32_t numero) = nullptr;
    bool (*figureModifiee)(std::int32_t numero) = nullptr;
    // The figure draws into this window from now on; the host's outermost window is given too.
    void (*dessineDans)(std::int32_t numero, plat::Hwnd fenetre, plat::Hwnd racineHote) = nullptr;
    void (*redessine)(std::int32_t numero) = nullptr;
    // The heartbeat saw the host's new rectangle while the window was hidden.
    void (*redimensionne)(std::int32_t numero) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // The print dialog validated (2033): the figure goes to the printer.
    void (*imprime)(std::int32_t numero) = nullptr;
    // The tool windows whose selection a press in the passive figure serves.
    std::array<std::uint8_t, 2> genresSelection{};
};

class TFenetreFigure final : public plat::WidgetWindow {
public:
    TFenetreFigure(std::int32_t numero, plat::Hwnd hote, const TcrochetsFenetre& crochets);
    ~TFenetreFigure() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numero() const { return numero_; }
    plat::Hwnd hote() const { return hote_; }
    const TcrochetsFenetre& crochets() const { return *crochets_; }
    const plat::Rect& rectangleHote() const { return rectangleHote_; }
    void lisRectangleHote();
    std::string proprietes;
    std::string nomImageFond;  // for a library whose figures keep no picture name of their own
    bool basculement = true;  // while shown or hidden, and until the first activation
    bool peinteParHote = false;
    TmessageFenetre messageEnCours{};

    // Freed now, or after the handler that runs when a host destroys the figure from it.
    static void libere(TFenetreFigure* fenetre);

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    void transmet();
    void pression(std::uint32_t message, plat::WParam w, plat::LParam l);
    void perdActivation();
    void battement();

    std::int32_t numero_;
    plat::Hwnd hote_;
    const TcrochetsFenetre* crochets_;
    plat::Rect rectangleHote_{};
    bool doubleClic_ = false;
    int occupe_ = 0;
    bool abandonne_ = false;
};

// Figure numbers 1..64; a program figure or a free slot has none. Each library has its table.
using TtableFenetresFigures = std::array<TFenetreFigure*, nombreFenetresFigures>;
TFenetreFigure* fenetreDe(const TtableFenetresFigures& table, std::int32_t numero);
// The first number 1..64 for which `libre` holds, 0 when none does.
std::int32_t premierNumeroLibre(bool (*libre)(std::int32_t numero));
// At unload: the windows go (their figures are the libraries').
void libereFenetres(TtableFenetresFigures& table);

// The host's outermost window: itself when it has no parent.
plat::Hwnd fenetreRacine(plat::Hwnd hote);

// Lays the window over its host (or only brings the figure's tool window to the front).
void activeLaFigure(TFenetreFigure& fenetre);
void desactiveLaFigure(TFenetreFigure& fenetre);

// A host's press on the passive figure: true when it served the selection of the figure's
// command dialog or Styles window (button 1 or 2 then passed as a press), which comes to the
// front; the figure is not activated then.
bool pressionPourAnnexe(TFenetreFigure& fenetre, std::int16_t bouton, float x, float y);
// The press's position in lParam: below 0 counts as 0, rounded.
std::int32_t positionPression(float x, float y);
// A tool window of this window's figure is open.
bool annexeDe(const TFenetreFigure& fenetre);

}  // namespace fen
