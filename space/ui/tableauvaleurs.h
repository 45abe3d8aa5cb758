#pragma once
// The space figure's table of values: tool window of kind 137, the shared table on this
// library's figures, opened by running a table-of-values command object. Its values are
// computed once, at opening, by running the variable over them on the live figure.
#include <cstdint>
#include <string>
#include <vector>

#include "fenetres/tableauvaleurs.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr std::int32_t lignesMaxTableauKR = 500;

// What a table-of-values command object asks: its antecedents (the variable first), its start,
// step, rows and the decimals of each column.
struct LectureTableauKR {
    std::uint8_t variable = 0;
    std::vector<std::uint8_t> objets;
    std::vector<std::uint8_t> decimales;
    std::int32_t lignes = 0;
    double debut = 0;
    double pas = 0;
};
// False when the object is no table of values over a free real that can be computed.
bool litObjetTableauKR(const TfigureKorimble& figure, int objet, LectureTableauKR& lecture);
// The objects to recompute when the variable changes, in increasing order: those built from the
// variable that the tabulated objects are built from.
std::vector<std::uint8_t> listeARecalculerKR(const TfigureKorimble& figure, const LectureTableauKR& lecture);
// The texts of the rows, one list per column; the variable's value and invalid flag and every
// recomputed object put back afterwards, even when a computation fails.
bool calculeTableauKR(TfigureKorimble& figure, const LectureTableauKR& lecture, fen::TcolonnesBrutes& brutes);

fen::TFenetreDuTableauDeValeurs* tableauDeValeursOuvertKR();
// Opens the table of command object `objet` of figure n (a table already open is replaced).
void afficheTableauDeValeurs(std::int32_t numero, int objet);
void fermeTableauDeValeurs();
void remontreTableauDeValeurs();
// Objects of the figure renumbered (0 for a deleted one): the table follows its command object,
// and closes when it goes.
void renumeroteTableauDeValeursKR(const TfigureKorimble& figure, const std::array<std::uint8_t, 256>& nouveaux);

// Registers kind 137 and fills the command objects' hook.
void installeTableauDeValeurs();

}  // namespace kr
