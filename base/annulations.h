#pragma once
// What the undo stores of plane and space figures share: their size and whose snapshot goes
// when a full store needs room.
namespace base {

constexpr int capacitePileAnnulations = 30;

// Room for the figure asking, which holds `propres` entries, while the other open figure that
// holds the most holds `plusGrandAutre`: true when the asking figure gives up its own oldest
// entry, false when that other figure gives up its oldest. A figure that made many changes
// recycles its own snapshots before taking the last few of another.
constexpr bool figureDemandeuseCede(int plusGrandAutre, int propres) {
    constexpr int seuilAutreFigure = 7;   // another holding this many always gives one up
    constexpr int seuilPropreFigure = 8;  // past this many, the asking figure gives its own
    return plusGrandAutre < seuilAutreFigure && (propres > seuilPropreFigure || plusGrandAutre == 0);
}

}  // namespace base
