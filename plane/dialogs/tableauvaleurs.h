#pragma once
// The plane's table of values: tool window of kind 9, the shared table on this library's
// figures. Each computation sets the variable on the live figure, recomputes only what lies
// between it and the listed objects, and puts everything back as it was.
#include <cstdint>
#include <string>
#include <vector>

#include "base/export.h"
#include "plane/model/figure.h"
#include "plane/model/renumerotation.h"
#include "fenetres/tableauvaleurs.h"

namespace vr {

constexpr std::uint8_t typeAnnexeTableauDeValeurs = 9;
constexpr int colonnesMaxTableau = 7;  // the variable and six listed objects
constexpr int lignesMaxTableau = 500;

// What a table-of-values command object asks, read again before each computation.
struct LectureTableau {
    std::uint8_t variable = 0;
    std::vector<std::uint8_t> objets;  // column 0 the variable, then the listed objects
    std::vector<std::uint8_t> decimales;
    std::int32_t lignes = 0;
    double debut = 0;
    double pas = 0;
};
// False when the object is no table of values over a free real that can be computed: erreur
// then holds the message to show and nom its "#1".
bool litObjetTableau(const TfigureVarenda& figure, int objet, LectureTableau& lecture, std::uint16_t& erreur,
                     std::string& nom);

// The objects to recompute when the variable changes, in increasing order: those built from
// the variable that the listed objects are built from.
std::vector<std::uint8_t> listeARecalculer(const TfigureVarenda& figure, const LectureTableau& lecture);

using fen::TFenetreDuTableauDeValeurs;

TFenetreDuTableauDeValeurs* tableauDeValeursOuvert();

// Opens the table of the command object of figure n; a table already open is replaced.
void afficheTableauDeValeurs(std::int32_t numero, int objet);
void prepareTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre);
void remplitTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre);
void fermeTableauDeValeurs();
void remontreTableauDeValeurs();
// Objects of the table's figure renumbered: the table follows its object, and closes when it
// is deleted.
void renumeroteTableauDeValeurs(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux);

}  // namespace vr

VK_EXPORT void DemandeFermetureFenetreDuTableauDeValeurs();
