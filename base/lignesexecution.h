#pragma once
// The steps both libraries take with the lines a host, a control or the user runs on a living
// figure: which part of a raw line runs, the pseudo-lines that act on the window, the language
// or the host instead of the figure, and the direct-execution box.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/dc.h"

namespace base {

constexpr std::size_t longueurMaxLigneExecution = 255;

// The part of a raw line (blanks before it and line breaks already off) that runs: at most 255
// characters, cut before its first "%" with the blanks before that. False for a remark line
// (its first character "%"), which runs nothing.
bool retientLigneAExecuter(std::string_view brute, std::string& ligne);

// What each pseudo-line does in a library; an empty entry does nothing.
struct ActionsPseudoLignes {
    // "Activer la figure".
    std::function<void()> activeFigure;
    // "BitMap=" or "Image=": the picture's name, empty to clear it (the text then goes on to
    // the next pseudo-lines).
    std::function<void(const std::string& nom)> imageFond;
    // "Affecter la propriété TexteDeLaFigure", and the same for every hosted figure.
    std::function<void()> affecteTexte;
    std::function<void()> affecteTousTextes;
    // A language named: 1 French, 2 English, 3 German.
    std::function<void(std::uint8_t langue)> langue;
    // "Dialog:" and the menu position written after it, blanks removed.
    std::function<void(const std::string& position)> dialogue;
};

// Runs the first pseudo-line the text contains (anywhere in it, as written); false when it
// contains none and its lines are to be run.
bool executePseudoLigne(std::string_view texte, const ActionsPseudoLignes& actions);

// The picture of a "BitMap=" line loaded, or 0 after the box "Chargement impossible:" with the
// name (texts given by the library's phrases).
plat::HBitmap chargeImageFond(const std::string& nom, std::string_view chargementImpossible, std::string_view erreur);

// The direct-execution box: the line typed, or "Anglais" (its proposed line) when cancelled.
std::string demandeLigneAExecuter();

}  // namespace base
