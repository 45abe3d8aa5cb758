#pragma once
// Loci: the positions of a point M (first antecedent) while a free object, the pilot P (second
// antecedent: a point on a segment, circle or arc, or a number in an interval), runs over its
// range, stored in the locus's run of curve points as pixels of the view, with a mark where a
// stroke starts. Only the objects between P and M that M depends on through P are recomputed at
// each sample; afterwards the pilot and those objects are back at the pilot's own position.
// Real 1 is the number of samples N, real 2 the number of points stored.
#include <array>
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

constexpr int nombreMaxPointsLieu = 1500;

// The objects numbered above the pilot, up to and including the point, that depend on the pilot
// and that the point depends on, in increasing order. independant: the point does not depend on
// the pilot, and the chain is empty.
struct TchaineLieu {
    std::array<std::uint8_t, capaciteObjets> objets{};
    int nombre = 0;
    bool independant = false;
};
void chaineDuLieu(const TfigureVarenda& figure, int pilote, int point, TchaineLieu& chaine);

// The sampling of one locus.
struct TechantillonnageLieu {
    TfigureVarenda& figure;
    int lieu;
    int pilote;
    int point;
    const TchaineLieu& chaine;
    double pas;
    bool pointsSepares;  // every valid sample stored, only the first starting a stroke
    bool piloteEntier;   // a free integer: every valid sample joined to the one before
    // 0 no previous point, 1 the previous one starts a stroke, 2 inside a stroke.
    int etat = 0;
    bool premierPoint = true;
    int nombreStockes = 0;
    double xPrecedent = 0, yPrecedent = 0;
    double dx = 0, dy = 0;  // unit direction of the last joined step
};

// The pilot's parameter (real 3 of a point, real 4 of a number) set to the value, the pilot and
// the chain recomputed; true with M's coordinates when M is valid there.
bool placePiloteEtLitPoint(TfigureVarenda& figure, int pilote, const TchaineLieu& chaine, int point,
                           double parametre, double& x, double& y);
// The sample of parameter s h.
void echantillonneLieu(TechantillonnageLieu& e, int s);
// Decides between joining (x, y) to the previous point and starting a stroke from the middle of
// the step: state 2 or 1.
void testeMilieuDuPas(TechantillonnageLieu& e, int s, double x, double y);
// The next curve point of the locus, when its run has room.
void stockePointDuLieu(TechantillonnageLieu& e, double x, double y);

// Code 37. A hidden locus keeps its points.
std::uint16_t calculeLieu(TfigureVarenda& figure, std::uint8_t lieu);

inline constexpr TligneCatalogue lignesLieux[] = {
    {.code = codeLieu, .nbAntecedents = 2, .nbReels = 2, .nbExpressions = 1, .categorie = categorieCourbe,
     .phrase = 2074, .varianteUnite = true, .calcul = calculeLieu,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue | usageDependDeLaVue,
     .arguments = {{genrePilote, 2}, {genrePoint, 1}, {genreExpression, 1, 1}},
     .reelsCompares = {{1}}},
};

}  // namespace vr
