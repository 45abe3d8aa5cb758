#pragma once
// Function objects (functions, sequences, functions of two and three variables) and the
// figure's store of their records. Here the records are made, copied and freed; preparing and
// running them belongs to the formulas.
#include <array>
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

constexpr int capaciteStockFonctions = 100;
constexpr int capaciteFonctionsImbriquees = 26;
constexpr int capaciteRegistres = 181;  // registers 0..180
constexpr int capaciteProgramme = 200;  // code image bytes 1..200
constexpr int capacitePointsFonction = 500;

// The kind of a record, from the construction code of its object.
enum : std::uint8_t {
    fonctionFormule = 1,          // 54, 216, 217
    fonctionSuite = 2,            // 101
    fonctionSuiteRecurrente = 3,  // 102, 103
    fonctionParValeurs = 4,       // 128
    fonctionAutre = 5,            // the header only, until a prototype's result is copied in
    fonctionConstruction = 6,     // 243, 244, 245
};

std::uint8_t genreFonctionDeCode(std::uint16_t code);

// What one run of a program needs: the same fields in every runner of the register machine.
struct TexecutionProgramme {
    std::uint8_t debutProgramme{};
    std::uint8_t finProgramme{};
    std::array<double, capaciteRegistres> registres{};  // register r at [r]
    std::array<std::uint8_t, capaciteProgramme> programme{};  // byte k at [k - 1]
    std::uint8_t codeCourant{};
    std::uint8_t compteurProgramme{};
    double resultatAppel{};
};

// One function record. Which fields mean something depends on genreFonction; the others stay
// zero.
struct Tfonction : TexecutionProgramme {
    std::uint8_t genreFonction{};
    std::int32_t premierIndice{};  // first index of a sequence

    // Formulas and sequences (kinds 1 to 3): the records their calls reach, code 200 + k at
    // [k - 1], and which of them this record owns.
    std::array<Tfonction*, capaciteFonctionsImbriquees> fonctionsImbriquees{};
    std::array<std::uint8_t, capaciteFonctionsImbriquees> imbriqueesPossedees{};
    std::uint8_t estConstante{};
    std::array<std::uint8_t, 3> variableSeule{};  // the formula is x, y or z alone
    double valeurConstante{};
    std::int32_t indiceVise{};
    std::uint8_t nSeul{};
    std::uint8_t alternee{};  // u(n) = u(n-2)
    std::uint8_t ordreDeux{};
    double terme0{};
    double terme1{};
    std::int32_t indiceCache{};
    double termeCache{};
    double termePrecedentCache{};
    std::int32_t indiceEchec{};  // 0 none

    // Defined by values (kind 4): abscissas strictly increasing, point k at [k - 1].
    double xMin{};
    double xMax{};
    std::uint8_t interpolee{};
    std::uint16_t nbPoints{};
    std::array<double, capacitePointsFonction> ordonnees{};
    std::array<double, capacitePointsFonction> abscisses{};

    // Defined by a construction (kind 6), computed in its own sub-figure.
    std::uint8_t nbEntrees{};
    std::array<std::uint16_t, 3> reelsEntrees{};
    TensembleObjets objetsARecalculer{};
    std::uint16_t reelResultat{};
    TfigureVarenda* sousFigure{};  // owned
    std::uint8_t premierObjetARecalculer{};
};

// A figure's records, slot k at [k - 1]. A prototype's sub-figure may refer to the records of
// its owner's given functions without owning them.
struct TstockFonctions {
    std::array<Tfonction*, capaciteStockFonctions> fonctions{};
    std::array<std::uint8_t, capaciteStockFonctions> possedees{};
};

// The store: made empty (an existing one freed first), freed with every record it owns, copied
// deep (every record of the copy is its own).
void nouveauStockFonctions(TstockFonctions*& stock);
void libereStockFonctions(TstockFonctions*& stock);
void copieStockFonctions(const TstockFonctions* source, TstockFonctions*& stock);

// The lowest slot with no record, 0 when all are taken.
std::uint8_t emplacementFonctionLibre(const TstockFonctions& stock);
// A new owned record of the code's kind in the lowest free slot; 0 when the store is full or
// the figure has none.
std::uint8_t nouvelleFonctionObjet(TfigureVarenda& figure, std::uint16_t code);
// Frees the object's record when owned, empties its slot and clears the descriptor's slot.
void libereFonctionObjet(TfigureVarenda& figure, std::uint8_t objet);
// The record in the object's slot, null when there is none.
Tfonction* fonctionObjet(const TfigureVarenda& figure, std::uint8_t objet);

// Records: made of a kind (the one held freed first), freed with what they own, copied deep.
void nouvelleFonction(std::uint8_t genre, Tfonction*& fonction);
void libereFonction(Tfonction*& fonction);
void copieFonction(const Tfonction* source, Tfonction*& fonction);

}  // namespace vr
