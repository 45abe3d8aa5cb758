#pragma once
// The figure's stores of extension records (a free point held in a convex polygon) and of
// meshes (a graph of a function of two variables, a locus driven by two pilots). Here they are
// made, copied and freed; their computations belong to their constructions.
#include <array>
#include <cstdint>

#include "base/ensemble.h"
#include "space/foundation/figure.h"

namespace kr {

struct Tfonction;

constexpr int capaciteExtensions = 100;
constexpr int capaciteMaillages = 50;
constexpr int capacitePointsMaillage = 10000;
constexpr int capaciteSommetsPolygone = 160;

constexpr std::uint8_t typePointDansPolygone = 189;
constexpr std::uint8_t typeMaillageGraphe = 218;
constexpr std::uint8_t typeMaillageLieu = 219;

// A free point in a convex polygon, kept as plane coordinates (s, t) in a frame of the polygon:
// P = O + s u + t v. Arrays by vertex number hold vertex k at [k - 1].
struct Textension {
    std::uint8_t type{};
    std::uint8_t nombreCotes{};
    std::array<double, 4> plan{};
    std::array<double, 3> origine{};
    std::array<double, 3> u{};
    std::array<double, 3> v{};
    std::array<double, 4> ligneS{};  // coefficients of x, y, z and a constant
    std::array<double, 4> ligneT{};
    std::array<double, 2> travailRamene{};
    std::array<double, 3> point{};
    double s{};
    double t{};
    std::uint8_t pret{};  // the random-placement data are up to date
    std::uint8_t nombreCotesMoinsUn{};
    std::uint8_t triangleChoisi{};
    // [0], [1] the two random numbers of the last placement; [2..n-1] the cumulative area
    // fractions of the fan triangles.
    std::array<double, capaciteSommetsPolygone + 1> fractions{};
    std::array<double, capaciteSommetsPolygone> sSommets{};
    std::array<double, capaciteSommetsPolygone> tSommets{};
    double aireTotale{};
    std::array<double, 3> travailAire1{};
    std::array<double, 3> travailAire2{};
};

// Slot k at [k - 1], null for a free slot.
struct TstockExtensions {
    std::array<Textension*, capaciteExtensions> extensions{};
};

// A grid of points in absolute coordinates; point k of a full grid is (i, j) with
// k = i N2 + j + 1, stored at [k - 1].
struct Tmaillage {
    std::uint8_t type{};
    std::int32_t n1{};
    std::int32_t n2{};
    std::uint8_t permute{};  // locus only: the pilots were taken in the other order
    std::uint8_t uneLigne{};
    std::int32_t nombrePoints{};
    std::array<float, capacitePointsMaillage> x{};
    std::array<float, capacitePointsMaillage> y{};
    std::array<float, capacitePointsMaillage> z{};
    std::array<std::uint8_t, capacitePointsMaillage> indefini{};
    // Graph.
    Tfonction* fonction{};  // not owned
    std::array<double, 3> origineRepere{};
    std::array<std::array<double, 3>, 3> vecteursRepere{};
    std::array<double, 2> intervalleX{};
    std::array<double, 2> intervalleY{};
    // Locus with two pilots.
    std::uint8_t pilote1{};
    std::uint8_t pilote2{};
    std::uint8_t pointTrace{};
    base::Ensemble256 travail{};
    base::Ensemble256 enConstruction{};
    base::Ensemble256 dependancesPoint{};
    base::Ensemble256 bougesParPilote1{};
    base::Ensemble256 bougesParPilote2{};
    std::array<std::uint8_t, 250> aRecalculer1{};
    std::uint8_t nombreARecalculer1{};
    std::array<std::uint8_t, 250> aRecalculer2{};
    std::uint8_t nombreARecalculer2{};
    std::uint16_t reelPilote1{};
    std::uint16_t reelPilote2{};
    std::array<std::uint16_t, 3> reelsPoint{};
    double parametre1{};
    double parametre2{};
    double pas1{};
    double pas2{};
    std::uint32_t compteurPoints{};
};

struct TstockMaillages {
    std::array<Tmaillage*, capaciteMaillages> maillages{};
};

// Extensions: the store made empty (the old one freed), freed, copied record by record into an
// existing target.
void nouvellesExtensions(TstockExtensions*& stock);
void libereExtensions(TstockExtensions*& stock);
void copieExtensions(const TstockExtensions* source, TstockExtensions* cible);
std::uint8_t premiereExtensionLibre(const TstockExtensions& stock);
// A new record in the lowest free slot; 0 when full or for a type other than 189.
std::uint8_t ajouteExtension(TfigureKorimble& f, std::uint8_t type);
void libereExtension(TfigureKorimble& f, std::uint8_t place);
// Only type 189 is made; for another the slot is left empty.
void creeExtension(std::uint8_t type, Textension*& place);
void libereEnregistrementExtension(Textension*& place);
int nombreExtensionsLibres(const TstockExtensions& stock);

// Meshes, the same way.
void nouveauxMaillages(TstockMaillages*& stock);
void libereMaillages(TstockMaillages*& stock);
void copieMaillages(const TstockMaillages* source, TstockMaillages* cible);
std::uint8_t premierMaillageLibre(const TstockMaillages& stock);
// A new record in the lowest free slot; 0 when full or for a type other than 218 and 219.
std::uint8_t ajouteMaillage(TfigureKorimble& f, std::uint8_t type);
void libereMaillage(TfigureKorimble& f, std::uint8_t place);
void alloueMaillage(std::uint8_t type, Tmaillage*& place);
void libereEnregistrementMaillage(Tmaillage*& place);
void copieEnregistrementMaillage(const Tmaillage& source, Tmaillage*& cible);
int nombreMaillagesLibres(const TstockMaillages& stock);

}  // namespace kr
