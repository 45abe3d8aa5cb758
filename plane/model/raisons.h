#pragma once
// Reasons why an object is undefined: the phrase numbers that an invalid object keeps and
// shows. The work goes on after them; the errors that stop it are numbered above 516.
#include <cstdint>

namespace vr {

enum : std::uint16_t {
    raisonNonPrecisee = 416,
    raisonDemiDroitePointsConfondus = 417,
    raisonPointsConfondus = 418,
    raisonPointsAlignes = 419,
    raisonPointsNonAlignes = 420,
    raisonAntecedentNonValide = 421,
    raisonSommeCoefficientsNulle = 422,
    raisonRapportHomothetieNul = 423,
    raisonDistanceNegative = 424,
    raisonCalculImpossible = 425,
    raisonCourbeSansPoint = 426,
    raisonAngleNonDefini = 427,
    raisonCoefficientsNuls = 428,
    raisonDroitesNonSecantes = 429,
    raisonDroiteCercleNonSecants = 430,
    raisonCerclesNonSecants = 431,
    raisonPointHorsDroite = 432,
    raisonPointHorsCercle = 433,
    raisonNombreSommets = 434,
    raisonNombrePointsLieu = 435,
    raisonPointSurDroite = 436,
    raisonCerclesConcentriques = 437,
    raisonDroitePointsConfondus = 438,
    raisonVecteursNuls = 439,
    raisonRayonArcNul = 440,
    raisonDroiteParalleleOrdonnees = 441,
    raisonPremierPointHorsIntersection = 442,
    raisonRapportSimilitudeNul = 443,
    raisonAngleSimilitude = 444,
    raisonVecteurRepereNul = 445,
    raisonAxesNonParalleles = 446,
    raisonDimensionsNegatives = 447,
    raisonVecteursRepere = 448,
    raisonBornes = 449,
    raisonRayonNegatif = 450,
    raisonVecteurNul = 451,
    raisonHorsLimites = 452,
    raisonPremierIndice = 453,
    raisonAngleRotation = 454,
    raisonLieuIndependant = 455,
    raisonPiloteNonValide = 456,
    raisonRapportHomothetieIncalculable = 457,
    raisonRapportHomothetieHorsLimites = 458,
    raisonGrapheHorsFenetre = 459,
    raisonTermeNulNonTrouve = 460,
    // Phrase 541, a message number kept as the reason of a curve.
    raisonNombrePointsCourbe = 541,
};

}  // namespace vr
