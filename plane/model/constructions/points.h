#pragma once
// Points: free points on their supports, points given by coordinates or by an abscissa,
// intersections, centres, barycentres and the images of a point by the transformations. Each
// computation writes the point's coordinates into its reals 1-2 (and its formulas' values into
// the reals after them), and gives 0 or the reason why the point is undefined, the reals it had
// not yet written keeping their values. The antecedents are valid when it runs.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

// Computes a point by its code, marking it invalid on failure.
void calculePoint(TfigureVarenda& figure, int objet);

namespace constructions {

std::uint16_t pointRepereEntier(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreSurSegment(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreSurDemiDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreSurDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreSurCercle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreSurArc(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointAbscisseSurDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointDistanceSurDemiDroite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointIntersectionDroites(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointIntersectionDroiteCercle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointSecondeIntersectionDroiteCercle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointIntersectionCercles(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointMilieu(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointCentreGravite(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointCentreCercleInscrit(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointCentreCercleCirconscrit(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointOrthocentre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointCentreCercle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointBarycentre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageTranslationVecteur(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageSymetrieAxiale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageSymetrieCentrale(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageHomothetie(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageHomothetieTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageTransformation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageTranslationDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibrePlan(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointLibreCadre(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointCoordonnees(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t pointSurCercleAngle(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t projeteOrthogonal(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageRotation(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageRotationTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageSimilitude(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t imageSimilitudeTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
std::uint16_t projeteParallele(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

inline constexpr TcalculDeCode calculsPoints[] = {
    {1, constructions::pointLibreSurDroite},  // its abscissa kept whole by the drag
    {2, constructions::pointRepereEntier},
    {3, constructions::pointLibreSurSegment},
    {4, constructions::pointLibreSurDemiDroite},
    {5, constructions::pointLibreSurDroite},
    {6, constructions::pointLibreSurCercle},
    {7, constructions::pointLibreSurArc},
    {8, constructions::pointAbscisseSurDroite},
    {9, constructions::pointDistanceSurDemiDroite},
    {10, constructions::pointIntersectionDroites},
    {11, constructions::pointIntersectionDroiteCercle},
    {12, constructions::pointSecondeIntersectionDroiteCercle},
    {13, constructions::pointIntersectionCercles},
    {14, constructions::pointIntersectionCercles},
    {15, constructions::pointMilieu},
    {16, constructions::pointCentreGravite},
    {17, constructions::pointCentreCercleInscrit},
    {18, constructions::pointCentreCercleCirconscrit},
    {19, constructions::pointOrthocentre},
    {20, constructions::pointCentreCercle},
    {21, constructions::pointBarycentre},
    {24, constructions::imageTranslationVecteur},
    {25, constructions::imageSymetrieAxiale},
    {26, constructions::imageSymetrieCentrale},
    {27, constructions::imageHomothetie},
    {28, constructions::imageHomothetieTroisPoints},
    {29, constructions::imageTransformation},
    {105, constructions::imageTranslationDeuxPoints},
    {132, constructions::pointLibrePlan},
    {133, constructions::pointLibreCadre},
    {134, constructions::pointCoordonnees},
    {135, constructions::pointSurCercleAngle},
    {136, constructions::projeteOrthogonal},
    {137, constructions::imageRotation},
    {138, constructions::imageRotationTroisPoints},
    {139, constructions::imageSimilitude},
    {140, constructions::imageSimilitudeTroisPoints},
    {176, constructions::projeteParallele},
};

}  // namespace vr
