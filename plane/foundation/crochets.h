#pragma once
// What the foundation asks of the subsystems built above it. The figure model fills these
// hooks when the library loads; tests fill them with fake figures. A hook left empty answers
// as if there were no figure.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/tablepartagee.h"

namespace vr {

constexpr int nombreMaxFigures = 64;

// A figure's list of shared variables: freeing it withdraws its registration first.
struct LibereListeVariables {
    void operator()(TlisteVariablesPartagees* liste) const noexcept;
};
using TlisteVariablesDetenue = std::unique_ptr<TlisteVariablesPartagees, LibereListeVariables>;

struct CrochetsFigures {
    // Slot 1..64 of the table of open figures is used.
    bool (*figureOuverte)(int figure) = nullptr;
    int (*nombreObjets)(int figure) = nullptr;
    // The object is a free real: the free reals are the variables a figure shares.
    bool (*variableReelleLibre)(int figure, int objet) = nullptr;
    std::uint8_t (*invalideObjet)(int figure, int objet) = nullptr;
    double (*reelObjet1)(int figure, int objet) = nullptr;
    std::string (*nomObjet)(int figure, int objet) = nullptr;
    int (*numeroObjetDesigne)(int figure, std::string_view texte) = nullptr;
    plat::Hwnd (*fenetreDessinFigure)(int figure) = nullptr;
    // The figure's own list of shared variables.
    TlisteVariablesDetenue* (*listeVariables)(int figure) = nullptr;
};

extern CrochetsFigures crochetsFigures;

}  // namespace vr

namespace vr {

// What the language switch asks of the figure windows and the tool windows.
struct CrochetsInterface {
    // Drops the pop-up menu of every figure; each is rebuilt in the new language when shown.
    void (*detruitMenusDesFigures)() = nullptr;
    // Closes the open plane tool window and marks the place free.
    void (*fermeFenetreAnnexe)() = nullptr;
    // The figures' texts changed with the language: each told, once, when it is too large to be
    // saved now.
    void (*langueDesFiguresChangee)() = nullptr;
    // Whether an open figure that can be saved now could not be in this language; then told.
    bool (*langueRefusee)(TcodeLangue langue) = nullptr;
};

extern CrochetsInterface crochetsInterface;

}  // namespace vr
