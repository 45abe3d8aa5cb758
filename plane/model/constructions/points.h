/*
 * Ties each kind of point to the routine that computes it. The table lignesPoints pairs an object
 * code with a function of constructions through .calcul, and states beside it how many
 * antecedents, reals and formulas that function can count on. The object number is the only link
 * between the two: a function receives no argument values, so it must read its inputs from the
 * slots that its row numbers under .arguments. A change of slot in a function therefore needs the
 * same change in its row, and in both rows for the two functions that serve two codes.
 */
#pragma once
// Points: free points on their supports, points given by coordinates or by an abscissa,
// intersections, centres, barycentres and the images of a point by the transformations. Each
// computation writes the point's coordinates into its reals 1-2 (and its formulas' values into
// the reals after them), and gives 0 or the reason why the point is undefined, the reals it had
// not yet written keeping their values. The antecedents are valid when it runs.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/model/figure.h"

namespace vr {

// Computes a point by its code, marking it invalid on failure.
void calculePoint(TfigureVarenda& figure, int objet);

namespace constructions {

// Antecedent 1 is the frame and formula 1 puts the step in real 5, which leaves reals 3-4 between
// the plane coordinates and the step. The row compares real 5 alone, so two such points may differ
// in reals 3-4 and still match there.
std::uint16_t pointRepereEntier(TfigureVarenda& figure, std::uint8_t objet);
// The support fills antecedents 1-2 and the step goes to real 4. The row lists the exchange of 1
// and 2 among its other orders, since a segment is the same from either end.
std::uint16_t pointLibreSurSegment(TfigureVarenda& figure, std::uint8_t objet);
// It has the layout of the segment, but the row declares no exchange of antecedents 1 and 2: a
// half-line depends on which end is its origin.
std::uint16_t pointLibreSurDemiDroite(TfigureVarenda& figure, std::uint8_t objet);
// Serves two rows, codePointSurDroite and codePointDroiteGraduee. Both give the line in
// antecedents 1-2 and the step in real 4, so one body suits them; they differ in the default step
// and the kind of freedom, and only the first compares real 4.
std::uint16_t pointLibreSurDroite(TfigureVarenda& figure, std::uint8_t objet);
// A circle takes a single antecedent where a line takes two, yet the step stays in real 4, as for
// the other free points on a support.
std::uint16_t pointLibreSurCercle(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 1 must be an arc, as the row asks for genreArc. The reals are laid out as for
// pointLibreSurCercle, with real 3 left out of the comparison.
std::uint16_t pointLibreSurArc(TfigureVarenda& figure, std::uint8_t objet);
// Formula 1 sets the abscissa in real 3. The row has no .libre and compares real 3, whereas the
// points that slide on a line leave that real out.
std::uint16_t pointAbscisseSurDroite(TfigureVarenda& figure, std::uint8_t objet);
// The length unit has no index in the row, so it uses up no antecedent: the half-line is still in
// 1-2, and the distance is formula 1, written to real 3.
std::uint16_t pointDistanceSurDemiDroite(TfigureVarenda& figure, std::uint8_t objet);
// The lines take antecedents 1-2 and 3-4, and the pairs must stay together when reordered.
// Parallel lines have no single common point, so the result is undefined for them.
std::uint16_t pointIntersectionDroites(TfigureVarenda& figure, std::uint8_t objet);
// The line is in antecedents 1-2 and the circle in 3. Which of the two solutions is wanted comes
// from itemSolution, which has no index and so is neither an antecedent nor a formula.
std::uint16_t pointIntersectionDroiteCercle(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 4, a point, stands where pointIntersectionDroiteCercle has itemSolution: once one
// intersection is known, the other is settled without a choice of solution.
std::uint16_t pointSecondeIntersectionDroiteCercle(TfigureVarenda& figure, std::uint8_t objet);
// Serves two rows with different counts. codeIntersectionCercles has two antecedents and chooses
// by itemSolution, while codeSecondeIntersectionCercles has a third, the known point. Antecedent 3
// may be read only for the latter.
std::uint16_t pointIntersectionCercles(TfigureVarenda& figure, std::uint8_t objet);
// Both orders of the ends give the same point, hence the exchange in the row: (1, 2) and (5, 4)
// give (3, 3) either way.
std::uint16_t pointMilieu(TfigureVarenda& figure, std::uint8_t objet);
// The mean of the three vertices, so their order is free: (0, 0), (6, 0) and (0, 3) give (2, 1).
std::uint16_t pointCentreGravite(TfigureVarenda& figure, std::uint8_t objet);
// The centre at equal distance from the three sides: the triangle (0, 0), (4, 0), (0, 3) has it at
// (1, 1), with a radius of 1.
std::uint16_t pointCentreCercleInscrit(TfigureVarenda& figure, std::uint8_t objet);
// The centre at equal distance from the three vertices: (0, 0), (4, 0), (0, 3) give (2, 1.5).
// Three distinct aligned points have no such centre.
std::uint16_t pointCentreCercleCirconscrit(TfigureVarenda& figure, std::uint8_t objet);
// The common point of the altitudes. In a right-angled triangle it is the vertex of the right
// angle, so (0, 0), (4, 0), (0, 3) give (0, 0).
std::uint16_t pointOrthocentre(TfigureVarenda& figure, std::uint8_t objet);
// Depends on the circle in antecedent 1 alone, and keeps no real beyond the two coordinates.
std::uint16_t pointCentreCercle(TfigureVarenda& figure, std::uint8_t objet);
// The row fixes no count of antecedents, reals or formulas, because the list of weighted points
// varies in length; fixed slot numbers cannot be relied on here. Weights 1 on (0, 0) and 3 on (4,
// 0) give (3, 0), and weights whose sum is zero define no barycentre.
std::uint16_t pointBarycentre(TfigureVarenda& figure, std::uint8_t objet);
// One vector formula fills two reals, 3 and 4, so nbReels is 4 with a single expression. The row
// compares them as one group, {3, 4}, unlike the separate {3} and {4} of pointCoordonnees.
std::uint16_t imageTranslationVecteur(TfigureVarenda& figure, std::uint8_t objet);
// The point to reflect is antecedent 1 and the axis is in 2-3, although the row lists the axis
// first. With the x axis, (2, 5) becomes (2, -5).
std::uint16_t imageSymetrieAxiale(TfigureVarenda& figure, std::uint8_t objet);
// The centre is antecedent 2, the moved point antecedent 1. With the centre (1, 1), the point (3,
// 2) goes to (-1, 0), so mixing up the two slots gives another point.
std::uint16_t imageSymetrieCentrale(TfigureVarenda& figure, std::uint8_t objet);
// Formula 1 gives the ratio, kept in real 3. With the centre (1, 1) in antecedent 2 and a ratio of
// 2, the point (2, 3) goes to (3, 5).
std::uint16_t imageHomothetie(TfigureVarenda& figure, std::uint8_t objet);
// Points 2, 3 and 4 replace the formula of imageHomothetie, so there is no ratio among the
// object's reals: the row allows just the two coordinates.
std::uint16_t imageHomothetieTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
// The transformation is itself an object, in antecedent 2. Its parameters have no place in this
// point's reals, which number two, so they must be read from that object.
std::uint16_t imageTransformation(TfigureVarenda& figure, std::uint8_t objet);
// The vector runs between antecedents 2 and 3 and its direction counts, so no exchange is
// declared. From (0, 0) to (2, 1), the point (3, 3) goes to (5, 4); the opposite vector would give
// (1, 2).
std::uint16_t imageTranslationDeuxPoints(TfigureVarenda& figure, std::uint8_t objet);
// The row sets no antecedent, so there is no support to read. Real 3 is the step, which leaves
// reals 1-2 as the only reals able to hold the free position.
std::uint16_t pointLibrePlan(TfigureVarenda& figure, std::uint8_t objet);
// Antecedent 1 is the genreCadre object. The five reals are laid out as for pointRepereEntier,
// with the step last, but its default is pasCentieme instead of pasUn.
std::uint16_t pointLibreCadre(TfigureVarenda& figure, std::uint8_t objet);
// Formulas 1 and 2 go to reals 3 and 4, counted in the frame of antecedent 1, while reals 1-2 are
// in the plane. In a frame with origin (1, 1) and vectors (2, 0) and (0, 1), coordinates (3, 4)
// give (7, 5).
std::uint16_t pointCoordonnees(TfigureVarenda& figure, std::uint8_t objet);
// The angle is formula 1, kept in real 3, and is read in the unit that genreUniteAngle brings in
// without taking a slot. The circle remains antecedent 1.
std::uint16_t pointSurCercleAngle(TfigureVarenda& figure, std::uint8_t objet);
// Shares its slots with imageSymetrieAxiale, the point in 1 and the line in 2-3. The foot is
// halfway between the point and its reflection: on the x axis, (2, 5) gives (2, 0).
std::uint16_t projeteOrthogonal(TfigureVarenda& figure, std::uint8_t objet);
// The centre is antecedent 2 and the angle is formula 1, in real 3. The angle unit comes first in
// the arguments but shifts none of these numbers.
std::uint16_t imageRotation(TfigureVarenda& figure, std::uint8_t objet);
// The centre, antecedent 2, is distinct from the vertex of the angle. The angle is listed as 4, 3,
// 5, out of numerical order, so reading 3, 4, 5 in sequence would put another point in the middle.
std::uint16_t imageRotationTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
// Two formulas fill reals 3 and 4, and the row types both as plain genreExpression. Nothing in the
// types would reveal an exchange of the two, so the numbering has to agree with the row.
std::uint16_t imageSimilitude(TfigureVarenda& figure, std::uint8_t objet);
// The row matches that of imageHomothetieTroisPoints in everything but its code, phrase and
// function, so only .calcul sets the two computations apart.
std::uint16_t imageSimilitudeTroisPoints(TfigureVarenda& figure, std::uint8_t objet);
// Two lines are needed, in 2-3 and 4-5, besides the point in 1. If they are parallel the
// projection is undefined. This is the one row of the table without usageCherchable.
std::uint16_t projeteParallele(TfigureVarenda& figure, std::uint8_t objet);

}  // namespace constructions

// In .arguments, the numbers after a point, line, circle or other object are antecedent slots;
// after an expression or itemPas they are the formula number, then the real that receives its
// value. So {genreExpression, 2, 4} means formula 2 into real 4. Each row with .libre keeps its
// step in its last real, and each row with .imagesEnListe has the moved point as antecedent 1,
// listed last. Designators must follow the member order of TligneCatalogue, and a member left out
// takes its default.
inline constexpr TligneCatalogue lignesPoints[] = {
    // its abscissa kept whole by the drag
    {.code = codePointDroiteGraduee, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2051, .calcul = constructions::pointLibreSurDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surDroiteGraduee,
     .arguments = {{genreDroiteGraduee, 1, 2}, {itemPas, 1, 4, pasUn}}},
    {.code = codePointCoordonneesEntieres, .nbAntecedents = 1, .nbReels = 5, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2013, .calcul = constructions::pointRepereEntier,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere, .libre = TgenreLibre::coordonneesEntieres,
     .arguments = {{genreRepere, 1}, {itemPas, 1, 5, pasUn}},
     .reelsCompares = {{5}}},
    {.code = codePointSurSegment, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2009, .calcul = constructions::pointLibreSurSegment,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surSegment,
     .arguments = {{genreSegmentDistinct, 1, 2}, {itemPas, 1, 4, pasCentieme}},
     .autresOrdres = ordresEchange12,
     .reelsCompares = {{4}}},
    {.code = codePointSurDemiDroite, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2014, .calcul = constructions::pointLibreSurDemiDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surDemiDroite,
     .arguments = {{genreDemiDroite, 1, 2}, {itemPas, 1, 4, pasCentieme}},
     .reelsCompares = {{4}}},
    {.code = codePointSurDroite, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2010, .calcul = constructions::pointLibreSurDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surDroite,
     .arguments = {{genreDroite, 1, 2}, {itemPas, 1, 4, pasCentieme}},
     .essaisRecherche = TessaisRecherche::echange12,
     .reelsCompares = {{4}}},
    {.code = codePointSurCercle, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2011, .calcul = constructions::pointLibreSurCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surCercle,
     .arguments = {{genreCercle, 1}, {itemPas, 1, 4, pasCentieme}},
     .reelsCompares = {{4}}},
    {.code = codePointSurArc, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2008, .calcul = constructions::pointLibreSurArc,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::surArc,
     .arguments = {{genreArc, 1}, {itemPas, 1, 4, pasCentieme}},
     .reelsCompares = {{4}}},
    {.code = codePointAbscisseSurDroite, .nbAntecedents = 2, .nbReels = 3, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2019, .varianteUnite = true,
     .calcul = constructions::pointAbscisseSurDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreDroiteGraduee, 1, 2}, {genreExpression, 1, 3}},
     .reelsCompares = {{3}}},
    {.code = codePointDistanceSurDemiDroite, .nbAntecedents = 2, .nbReels = 3, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2025, .calcul = constructions::pointDistanceSurDemiDroite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::unite,
     .arguments = {{genreUniteLongueur}, {genreDemiDroite, 1, 2}, {genreDistance, 1, 3}},
     .reelsCompares = {{3}}},
    {.code = codeIntersectionDroites, .nbAntecedents = 4, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2026, .calcul = constructions::pointIntersectionDroites,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreDroite, 1, 2}, {genreDroite, 3, 4}},
     .essaisRecherche = TessaisRecherche::quadrilatere, .autresOrdres = ordresPairesEchangees},
    {.code = codeIntersectionDroiteCercle, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2029, .calcul = constructions::pointIntersectionDroiteCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{itemSolution}, {genreDroite, 1, 2}, {genreCercle, 3}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeSecondeIntersectionDroiteCercle, .nbAntecedents = 4, .nbReels = 2,
     .categorie = categoriePoint, .phrase = 2027,
     .calcul = constructions::pointSecondeIntersectionDroiteCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreDroite, 1, 2}, {genreCercle, 3}, {genrePoint, 4}},
     .essaisRecherche = TessaisRecherche::echange12},
    {.code = codeIntersectionCercles, .nbAntecedents = 2, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2030, .calcul = constructions::pointIntersectionCercles,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{itemSolution}, {genreCercle, 1}, {genreCercle, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeSecondeIntersectionCercles, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2028, .calcul = constructions::pointIntersectionCercles,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreCercle, 1}, {genreCercle, 2}, {genrePoint, 3}},
     .autresOrdres = ordresEchange12},
    {.code = codeMilieu, .nbAntecedents = 2, .nbReels = 2, .categorie = categoriePoint, .phrase = 2022,
     .calcul = constructions::pointMilieu,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreSegment, 1, 2}},
     .autresOrdres = ordresEchange12},
    {.code = codeCentreGravite, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint, .phrase = 2031,
     .calcul = constructions::pointCentreGravite,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeCentreCercleInscrit, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2033, .calcul = constructions::pointCentreCercleInscrit,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeCentreCercleCirconscrit, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2032, .calcul = constructions::pointCentreCercleCirconscrit,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeOrthocentre, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint, .phrase = 2034,
     .calcul = constructions::pointOrthocentre,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreTriangle, 1, 2, 3}},
     .autresOrdres = ordresTriangle},
    {.code = codeCentreCercle, .nbAntecedents = 1, .nbReels = 2, .categorie = categoriePoint, .phrase = 2035,
     .calcul = constructions::pointCentreCercle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{genreCercle, 1}}},
    {.code = codeBarycentre, .categorie = categoriePoint, .phrase = 2024, .varianteUnite = true,
     .calcul = constructions::pointBarycentre,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .arguments = {{itemPointsPonderes}}},
    {.code = codeImageTranslationVecteur, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2038, .varianteUnite = true,
     .calcul = constructions::imageTranslationVecteur,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .imagesEnListe = true, .champsAvecUnite = 4,
     .arguments = {{genreExpressionVectorielle, 1, 3}, {genrePoint, 1}},
     .reelsCompares = {{3, 4}}},
    {.code = codeImageSymetrieAxiale, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2040, .calcul = constructions::imageSymetrieAxiale,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genreDroite, 2, 3}, {genrePoint, 1}},
     .essaisRecherche = TessaisRecherche::echange23},
    {.code = codeImageSymetrieCentrale, .nbAntecedents = 2, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2039, .calcul = constructions::imageSymetrieCentrale,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genrePoint, 2}, {genrePoint, 1}}},
    {.code = codeImageHomothetie, .nbAntecedents = 2, .nbReels = 3, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2043, .varianteUnite = true,
     .calcul = constructions::imageHomothetie,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .imagesEnListe = true, .champsAvecUnite = 5,
     .arguments = {{genrePoint, 2}, {genreExpression, 1, 3}, {genrePoint, 1}},
     .reelsCompares = {{3}}},
    {.code = codeImageHomothetieTroisPoints, .nbAntecedents = 4, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2044, .calcul = constructions::imageHomothetieTroisPoints,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genrePoint, 2}, {genrePoint, 3}, {genrePoint, 4}, {genrePoint, 1}}},
    {.code = codeImageTransformation, .nbAntecedents = 2, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2055, .calcul = constructions::imageTransformation,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genreTransformation, 2}, {genrePoint, 1}}},
    {.code = codeImageTranslationDeuxPoints, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2052, .calcul = constructions::imageTranslationDeuxPoints,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genrePoint, 2}, {genrePoint, 3}, {genrePoint, 1}}},
    {.code = codePointLibrePlan, .nbReels = 3, .nbExpressions = 1, .categorie = categoriePoint,
     .phrase = 2015, .calcul = constructions::pointLibrePlan,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::plan,
     .arguments = {{itemPas, 1, 3, pasCentieme}},
     .reelsCompares = {{3}}},
    {.code = codePointLibreCadre, .nbAntecedents = 1, .nbReels = 5, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2012, .calcul = constructions::pointLibreCadre,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .libre = TgenreLibre::cadre,
     .arguments = {{genreCadre, 1}, {itemPas, 1, 5, pasCentieme}},
     .reelsCompares = {{5}}},
    {.code = codePointCoordonnees, .nbAntecedents = 1, .nbReels = 4, .nbExpressions = 2,
     .categorie = categoriePoint, .phrase = 2021, .varianteUnite = true,
     .calcul = constructions::pointCoordonnees,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::repere,
     .arguments = {{genreRepere, 1}, {genreExpression, 1, 3}, {genreExpression, 2, 4}},
     .reelsCompares = {{3}, {4}}},
    {.code = codePointSurCercleAngle, .nbAntecedents = 1, .nbReels = 3, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2017, .varianteUnite = true,
     .calcul = constructions::pointSurCercleAngle,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle,
     .arguments = {{genreUniteAngle}, {genreCercle, 1}, {genreExpression, 1, 3}},
     .reelsCompares = {{3}}},
    {.code = codeProjeteOrthogonal, .nbAntecedents = 3, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2041, .calcul = constructions::projeteOrthogonal,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genreDroite, 2, 3}, {genrePoint, 1}},
     .essaisRecherche = TessaisRecherche::echange23},
    {.code = codeImageRotation, .nbAntecedents = 2, .nbReels = 3, .nbExpressions = 1,
     .categorie = categoriePoint, .phrase = 2046, .varianteUnite = true,
     .calcul = constructions::imageRotation,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle, .imagesEnListe = true, .champsAvecUnite = 6,
     .arguments = {{genreUniteAngle}, {genrePoint, 2}, {genreExpression, 1, 3}, {genrePoint, 1}},
     .reelsCompares = {{3}}},
    {.code = codeImageRotationTroisPoints, .nbAntecedents = 5, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2047, .calcul = constructions::imageRotationTroisPoints,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genrePoint, 2}, {genreAngle, 4, 3, 5}, {genrePoint, 1}}},
    {.code = codeImageSimilitude, .nbAntecedents = 2, .nbReels = 4, .nbExpressions = 2,
     .categorie = categoriePoint, .phrase = 2049, .varianteUnite = true,
     .calcul = constructions::imageSimilitude,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue,
     .groupe = TgroupeCode::angle, .imagesEnListe = true, .champsAvecUnite = 7,
     .arguments = {{genreUniteAngle}, {genrePoint, 2}, {genreExpression, 1, 3}, {genreExpression, 2, 4},
                   {genrePoint, 1}},
     .reelsCompares = {{3}, {4}}},
    {.code = codeImageSimilitudeTroisPoints, .nbAntecedents = 4, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2050, .calcul = constructions::imageSimilitudeTroisPoints,
     .usages = usageDessinable | usageCherchable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genrePoint, 2}, {genrePoint, 3}, {genrePoint, 4}, {genrePoint, 1}}},
    {.code = codeProjeteParallele, .nbAntecedents = 5, .nbReels = 2, .categorie = categoriePoint,
     .phrase = 2053, .calcul = constructions::projeteParallele,
     .usages = usageDessinable | usagePrototype | usageDialogue, .imagesEnListe = true,
     .arguments = {{genreDroite, 2, 3}, {genreDroite, 4, 5}, {genrePoint, 1}}},
};

}  // namespace vr
