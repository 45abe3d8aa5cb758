#pragma once
// Turning the view of a space figure and its history of views. Every change of view sets up the
// projection, the hiding solids and the screen records again; the pre-drawings, in space
// coordinates, are kept. A figure that exports its rotations passes its angles to the open
// figures that import them.
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

constexpr std::int32_t capaciteHistoriqueVues = 1000;
// Dropped from the front of a full history to make room.
constexpr std::int32_t vuesOublieesHistorique = 100;

struct ThistoriqueVues {
    std::int32_t courante{};  // 0 when empty
    std::int32_t derniere{};
    // Entry k (1..1000) at [k - 1]: vertical, horizontal, frontal angle.
    std::array<std::array<double, 3>, capaciteHistoriqueVues> vues{};
};

// The angles set outright; the view set up again and the figure repainted and marked modified.
void changeAnglesDeVue(TfigureKorimble& f, double vertical, double horizontal, double frontal);
// changeAnglesDeVue, then the angles passed on to the importing figures.
void fixeAnglesDeVue(TfigureKorimble& f, double vertical, double horizontal, double frontal);
// fixeAnglesDeVue, then the view recorded.
void fixeVueEtMemorise(TfigureKorimble& f, double vertical, double horizontal, double frontal);
// Nothing unless the figure exports its rotations.
void propageVueAuxFigures(TfigureKorimble& f);

// Turns the view by angle (radians, right-hand rule) about the space axis (ax, ay, az), which
// need not be unit; a null axis turns nothing. The view is set up again, not repainted.
void tourneVue(TfigureKorimble& f, double ax, double ay, double az, double angle);
// tourneVue, the repaint, the modified mark and the propagation; an angle 0 only sets the view
// up again. Always true.
bool tourneVueEtRedessine(TfigureKorimble& f, double ax, double ay, double az, double angle);
// The keyboard turn: false and nothing done for an angle 0; else turned, repainted, recorded.
bool tourneVueEtMemorise(TfigureKorimble& f, double ax, double ay, double az, double angle);
// The axis given in screen coordinates (x right, y down, z towards the viewer's depth).
bool tourneVueAutourAxeEcran(TfigureKorimble& f, double a1, double a2, double a3, double angle);
// Brings the direction d in front of the viewer in n painted steps, each followed by a pause of
// min(delaiHorloge, 5000 / n) ms, so a turn lasts at most 5 s. A direction already facing the
// viewer (either way), or a null one, turns nothing but repaints once; n = 0 does nothing.
void tourneVuePasAPas(TfigureKorimble& f, std::uint8_t n, double dx, double dy, double dz);

// Records the current angles after the current entry; the views after it are forgotten. A full
// history drops its oldest 100 views first.
void memoriseVue(TfigureKorimble& f);
// Back or forth one entry of the history and that view set (and passed on); false and nothing
// changed at either end or without a history.
bool vuePrecedente(TfigureKorimble& f);
bool vueSuivante(TfigureKorimble& f);

// Fills the release hook of a new figure. Called when the library loads.
void enregistreVues();

}  // namespace kr
