#pragma once
// The kinds of command objects of both libraries, each catalogue row of a command naming its
// kind; each library has the kinds its own catalogue names. Which kinds change the view alone
// is said here once, and every road that marks a figure around its commands asks it: a command
// that changes the view alone marks the figure itself, as any road may run it.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace base {

enum class TgenreCommande : std::uint8_t {
    aucune,
    repetition,
    iteration,
    dessinEnBloc,
    dessinParEtapes,
    trace,
    traceALaDemande,
    sortieModeTrace,
    affectationsDirectes,
    positionsMemorisees,
    affectationsAleatoires,
    selectionPilotage,
    tableauValeurs,
    vueMemorisee,
    vueDeFace,
    rotationRelative,
    rotationAbsolue,
    projectionOblique,
    zoomSurPoint,
};
inline constexpr std::size_t nombreGenresCommandes = static_cast<std::size_t>(TgenreCommande::zoomSurPoint) + 1;

// A command that moves the view and nothing else (its framing, its angles): it marks the figure
// itself, as a change of the view alone (MarqueModification::vueChangee), which leaves a waiting
// redo in place. An oblique projection is a setting of the figure, as its menu item's toggle is.
constexpr bool changeLaVueSeule(TgenreCommande genre) {
    switch (genre) {
    case TgenreCommande::vueMemorisee:
    case TgenreCommande::vueDeFace:
    case TgenreCommande::rotationRelative:
    case TgenreCommande::rotationAbsolue:
    case TgenreCommande::zoomSurPoint: return true;
    default: return false;
    }
}

// Whether every one of the command objects (`genreDe` gives an object's kind) changes the view
// alone: a key that runs them marks the figure a change of its objects otherwise, and a sentence
// that runs them is a change of the view alone only then.
template <class GenreDe>
bool changentLaVueSeule(const std::vector<std::uint8_t>& objets, GenreDe genreDe) {
    return std::all_of(objets.begin(), objets.end(), [&](std::uint8_t o) { return changeLaVueSeule(genreDe(o)); });
}

}  // namespace base
