/*
 * Describes, as one constant table, the entry fields that each listed command asks for, and
 * answers lookups on it. A command number leads to its row through a linear search, and the row's
 * fields are then counted up to the first one whose invite is 0. Two further answers, the group
 * mark and the final unit, come from the catalogue instead and do not need a row here. Nothing is
 * modified after compilation, so the functions share only constant data and can be called in any
 * order; a command absent from the table or the catalogue gives null or a neutral answer.
 */
#include "plane/dialogs/champsdialogue.h"

#include <algorithm>

#include "plane/model/catalogue.h"

namespace vr {

namespace {

// Short form of the flag so that the rows stay readable. It is a bit to be combined with others by
// |, as in the codeAffichageTexte row, where D | optionExpression sets both; a field that gives no
// options argument gets 0 and so has neither.
constexpr std::uint8_t D = optionInviteDessus;

// Builds one field at compile time, with the last two arguments optional. C(4019, 8, 10) gives
// invite 4019, longueur 8, code 10, no option and a null defaut, while C(4226, 80, 98, 0, "300")
// needs the explicit 0 to reach the default text. The second argument is the length and the third
// the code: both are plain integers, so swapping them still compiles. longueur is held in 8 bits,
// and a value above 255 would wrap when passed (300 would become 44); the largest in the table is
// 120.
constexpr DescriptionChamp C(std::uint16_t invite, std::uint8_t longueur, std::uint16_t code,
                             std::uint8_t options = 0, const char* defaut = nullptr) {
    // The braces fill the members by position, so this order has to follow the declaration order
    // of DescriptionChamp. Reordering the structure without changing this line could put a length
    // where a code is expected, with no error when the types still convert.
    return {invite, longueur, code, options, defaut};
}

using F = FamilleChamps;
using N = NomAutomatique;

// A row: command, second command, family, hint, note, automatic name, fields.
constexpr ChampsCommande table[] = {
    // Points, intersections, centres, images of points.
    {codePointDroiteGraduee, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4187, 8, 21), C(4018, 4, 0)}},
    {codePointCoordonneesEntieres, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4018, 4, 0)}},
    {codePointSurSegment, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4019, 8, 10), C(4018, 4, 0)}},
    {codePointSurDemiDroite, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4238, 8, 11), C(4018, 4, 0)}},
    {codePointSurDroite, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4126, 8, 12), C(4018, 4, 0)}},
    {codePointSurCercle, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4023, 4, 3), C(4018, 4, 0)}},
    {codePointSurArc, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4040, 4, 4), C(4018, 4, 0)}},
    {codePointAbscisseSurDroite, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4187, 8, 21), C(4016, 80, 98), C(4018, 4, 0)}},
    {codePointDistanceSurDemiDroite, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4035, 8, 11), C(4036, 80, 98), C(4018, 4, 0)}},
    {codeIntersectionDroites, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4196, 8, 12), C(4197, 8, 12), C(4198, 4, 0)}},
    {codeIntersectionDroiteCercle, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4126, 8, 12), C(4023, 4, 3), C(4199, 8, 0)}},
    {codeSecondeIntersectionDroiteCercle, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4126, 8, 12), C(4023, 4, 3), C(4201, 4, 1), C(4200, 4, 0)}},
    {codeIntersectionCercles, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4202, 4, 3), C(4203, 4, 3), C(4199, 8, 0)}},
    {codeSecondeIntersectionCercles, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4202, 4, 3), C(4203, 4, 3), C(4201, 4, 1), C(4200, 4, 0)}},
    {codeMilieu, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4019, 8, 10), C(4020, 4, 0)}},
    {codeCentreGravite, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4021, 12, 1), C(4242, 4, 0)}},
    {codeCentreCercleInscrit, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4021, 12, 1), C(4243, 4, 0)}},
    {codeCentreCercleCirconscrit, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4021, 12, 1), C(4244, 4, 0)}},
    {codeOrthocentre, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4021, 12, 1), C(4245, 4, 0)}},
    {codeCentreCercle, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4023, 4, 3), C(4022, 4, 0)}},
    {codeBarycentre, 0, F::pointsEtImages, 4002, 0, N::aucun, {C(4028, 80, 98, D), C(4030, 4, 0)}},
    {codeImageTranslationVecteur, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4183, 80, 98, D), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageSymetrieAxiale, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4184, 8, 12), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageSymetrieCentrale, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4185, 4, 1), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageHomothetie, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4141, 80, 98), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageHomothetieTroisPoints, codeImageSimilitudeTroisPoints, F::pointsEtImages, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4142, 4, 1), C(4143, 4, 1), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageTransformation, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4195, 4, 14), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageTranslationDeuxPoints, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4033, 4, 1), C(4034, 4, 1), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codePointLibrePlan, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4124, 40, 0)}},
    {codePointLibreCadre, 0, F::pointsEtImages, 0, 0, N::aucun, {C(4125, 4, 7), C(4018, 4, 0)}},
    {codePointCoordonnees, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4016, 80, 98), C(4017, 80, 98), C(4018, 4, 0)}},
    {codePointSurCercleAngle, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4023, 4, 3), C(4086, 80, 98), C(4018, 4, 0)}},
    {codeProjeteOrthogonal, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4193, 8, 12), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageRotation, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4138, 80, 98), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageRotationTroisPoints, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4140, 12, 1), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeImageSimilitude, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4138, 80, 98), C(4141, 80, 98), C(4181, 80, 1, D), C(4182, 80, 0, D)}},
    {codeProjeteParallele, 0, F::pointsEtImages, 0, 0, N::aucun,
     {C(4193, 8, 12), C(4278, 8, 12), C(4181, 80, 1, D), C(4182, 80, 0, D)}},

    // Lines, circles, arcs, polygons, curves.
    {codeCourbeParametree, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4227, 1, 97, 0, "t"), C(4043, 80, 98, D), C(4044, 80, 98, D), C(4230, 80, 98), C(4226, 80, 98, 0, "300"),
      C(4041, 4, 0)}},
    {codeDroiteDeuxPoints, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4257, 80, 1, D)}},
    {codeBissectrice, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4140, 12, 1), C(4166, 4, 0)}},
    {codeImageDroite, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4168, 8, 12), C(4026, 4, 14), C(4169, 4, 0)}},
    {codeDemiDroiteDeuxPoints, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4232, 80, 1, D)}},
    {codeSegmentDeuxPoints, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4231, 80, 1, D)}},
    {codeCercleCirconscrit, codeCercleInscrit, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4021, 12, 1), C(4023, 4, 0)}},
    {codeLieu, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4228, 4, 9), C(4229, 4, 1), C(4226, 80, 98, 0, "300"), C(4041, 4, 0)}},
    {codeDroiteMunieRepere, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4163, 4, 1), C(4261, 80, 98), C(4045, 80, 98), C(4126, 4, 0)}},
    {codeDroiteNommee, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4162, 8, 1), C(4126, 4, 0)}},
    {codeDemiDroiteNommee, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4032, 4, 1), C(4286, 4, 1), C(4238, 4, 0)}},
    {codeGrapheFormule, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4042, 80, 98, D), C(4230, 80, 98), C(4226, 80, 98, 0, "300"), C(4041, 4, 0)}},
    {codeParallele, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4163, 4, 1), C(4164, 8, 12), C(4126, 4, 0)}},
    {codePerpendiculaire, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4163, 4, 1), C(4165, 8, 12), C(4126, 4, 0)}},
    {codeMediatrice, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4019, 8, 10), C(4167, 4, 0)}},
    {codeDroitePointPente, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4163, 4, 1), C(4170, 80, 98, D), C(4126, 4, 0)}},
    {codeDroiteEquation, 0, F::lignesEtCourbes, 4068, 0, N::aucun, {C(4172, 80, 98), C(4126, 4, 0)}},
    {codeCercleCentreRayon, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4025, 80, 98, D), C(4023, 4, 0)}},
    {codeCercleCentrePoint, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4024, 4, 1), C(4023, 4, 0)}},
    {codeCercleCentreTangente, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4085, 8, 12), C(4023, 4, 0)}},
    {codeCercleDiametre, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4027, 8, 10), C(4023, 4, 0)}},
    {codeImageCercle, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4083, 4, 3), C(4026, 4, 14), C(4084, 4, 0)}},
    {codeDemiCercle, 0, F::lignesEtCourbes, 4076, 0, N::aucun, {C(4032, 4, 1), C(4039, 4, 1), C(4040, 4, 0)}},
    {codeArcExtremitesCercle, 0, F::lignesEtCourbes, 4076, 0, N::aucun,
     {C(4023, 4, 3), C(4032, 4, 1), C(4039, 4, 1), C(4040, 4, 0)}},
    {codeArcExtremitesCentre, 0, F::lignesEtCourbes, 4076, 0, N::aucun,
     {C(4022, 4, 1), C(4032, 4, 1), C(4039, 4, 1), C(4040, 4, 0)}},
    {codeGrapheFonction, 0, F::lignesEtCourbes, 0, 4078, N::aucun,
     {C(4223, 4, 83), C(4230, 80, 98), C(4285, 80, 98, 0, "300"), C(4041, 4, 0)}},
    {codePolygone, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4219, 80, 1, D), C(4220, 4, 0)}},
    {codePolygoneRegulier, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4222, 80, 98), C(4022, 4, 1), C(4221, 4, 1), C(4220, 4, 0)}},
    {codeRectangleDiagonale, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4156, 8, 10), C(4157, 4, 0)}},
    {codeRectangleCoordonnees, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4158, 80, 98), C(4159, 80, 98), C(4160, 80, 98), C(4161, 80, 98), C(4157, 4, 0)}},
    {codeCourbePolaire, 0, F::lignesEtCourbes, 4074, 0, N::aucun,
     {C(4175, 1, 97, 0, "t"), C(4089, 80, 98, D), C(4230, 80, 98), C(4226, 80, 98, 0, "300"), C(4041, 4, 0)}},
    {codeGrapheSuite, 0, F::lignesEtCourbes, 0, 0, N::aucun,
     {C(4180, 4, 22), C(4263, 80, 98), C(4171, 4, 0)}},
    {codeSegmentNomme, 0, F::lignesEtCourbes, 0, 0, N::aucun, {C(4287, 8, 1), C(4019, 4, 0)}},

    // Displays: the number of decimals, then the name.
    {codeAffichageValeur, 0, F::affichages, 0, 0, N::affichage,
     {C(4241, 4, 15), C(4269, 10, 97), C(4268, 4, 0)}},
    {codeAffichageCoordonnees, 0, F::affichages, 0, 0, N::affichage,
     {C(4018, 4, 1), C(4269, 10, 97), C(4268, 4, 0)}},
    {codeAffichageLongueur, 0, F::affichages, 0, 0, N::affichage,
     {C(4019, 8, 10), C(4269, 10, 97), C(4268, 4, 0)}},
    {codeAffichageTexte, 0, F::affichages, 0, 0, N::affichage,
     {C(4279, 80, 0, D | optionExpression), C(4268, 4, 0)}},
    {codeAffichageEquation, codeAffichageEquationReduite, F::affichages, 0, 0, N::affichage,
     {C(4126, 8, 12), C(4269, 10, 97), C(4268, 4, 0)}},
    {codeAffichageAire, 0, F::affichages, 0, 0, N::affichage,
     {C(4021, 12, 1), C(4269, 10, 97), C(4268, 4, 0)}},
    {codeAffichageAngle, 0, F::affichages, 0, 0, N::affichage,
     {C(4140, 12, 1), C(4269, 10, 97), C(4268, 4, 0)}},

    // Command objects: the key, then the name.
    {codeRepetitionCommandes, 0, F::objetsCommandes, 0, 0, N::commande,
     {C(4173, 80, 100, D), C(4174, 80, 98), C(4176, 80, 98), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeCreationIterative, 0, F::objetsCommandes, 4001, 0, N::commande,
     {C(4270, 40, 0), C(4271, 40, 0), C(4272, 40, 0), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeDessinEnBloc, codeDessinParEtapes, F::objetsCommandes, 4001, 0, N::commande,
     {C(4274, 80, 51, D), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeTrace, 0, F::objetsCommandes, 4001, 0, N::commande,
     {C(4250, 80, 18, D), C(4029, 7, 100), C(4189, 4, 0)}},
    {codeAffectationsDirectes, 0, F::objetsCommandes, 4001, 0, N::commande,
     {C(4251, 80, 75, D), C(4252, 80, 98, D), C(4273, 7, 100), C(4189, 4, 0)}},
    {codePositionsMemorisees, 0, F::objetsCommandes, 4001, 0, N::commande,
     {C(4249, 80, 105, D), C(4031, 7, 100), C(4189, 4, 0)}},
    {codeAffectationsAleatoires, 0, F::objetsCommandes, 4001, 0, N::commande,
     {C(4275, 80, 104, D), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeTraceALaDemande, 0, F::objetsCommandes, 4003, 0, N::commande,
     {C(4250, 80, 18, D), C(4029, 7, 100), C(4189, 4, 0)}},
    {codeSelectionPilotage, 0, F::objetsCommandes, 0, 0, N::commande,
     {C(4188, 4, 75, D), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeSortieModeTrace, 0, F::objetsCommandes, 0, 0, N::commande, {C(4273, 7, 100), C(4189, 4, 0)}},
    {codeTableauValeurs, 0, F::objetsCommandes, 4004, 0, N::commande,
     {C(4280, 80, 98, D), C(4281, 80, 98), C(4282, 80, 98), C(4283, 80, 98), C(4273, 7, 100), C(4189, 4, 0)}},
    {codeZoomSurPoint, 0, F::objetsCommandes, 0, 0, N::commande,
     {C(4018, 4, 1), C(4141, 80, 98), C(4273, 7, 100), C(4189, 4, 0)}},

    // Transformations, measures, variables, calculations, functions, vectors, sequences,
    // half-planes.
    {codeTranslationVecteur, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4131, 80, 98, D), C(4132, 4, 0)}},
    {codeSymetrieAxiale, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4134, 8, 12), C(4133, 4, 0)}},
    {codeSymetrieCentrale, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4022, 4, 1), C(4133, 4, 0)}},
    {codeHomothetie, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4141, 80, 98), C(4144, 4, 0)}},
    {codeHomothetieTroisPoints, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4142, 4, 1), C(4143, 4, 1), C(4144, 4, 0)}},
    {codeComposeeTransformations, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4147, 4, 14), C(4148, 4, 14), C(4149, 4, 0)}},
    {codeEntierDansIntervalle, codeReelDansIntervalle, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4230, 80, 98), C(4129, 4, 0)}},
    {codeRayon, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4023, 4, 3), C(4205, 4, 0)}},
    {codeAireTriangle, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4021, 12, 1), C(4207, 4, 0)}},
    {codeDistancePointDroite, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4018, 4, 1), C(4126, 8, 12), C(4208, 4, 0)}},
    {codeAbscisseSurDroite, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4018, 4, 1), C(4212, 8, 21, D), C(4213, 4, 0)}},
    {codeAngleGeometrique, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4140, 12, 1), C(4214, 4, 0)}},
    {codeAbscisseVecteur, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4131, 80, 98), C(4213, 4, 0)}},
    {codeOrdonneeVecteur, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4131, 80, 98), C(4216, 4, 0)}},
    {codeCalculAlgebrique, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4240, 80, 98, D), C(4239, 4, 0)}},
    {codeFonctionUneVariable, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4236, 1, 97), C(4237, 80, 98, D), C(4223, 4, 0)}},
    {codeRepere, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4032, 4, 1), C(4209, 80, 98), C(4210, 80, 98), C(4090, 48, 98), C(4091, 48, 98), C(4123, 4, 0)}},
    {codeUniteLongueur, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4261, 80, 98), C(4262, 4, 0)}},
    {codeExpressionVectorielle, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4264, 80, 98), C(4265, 9, 0, optionExpression)}},
    {codeVecteurCoordonnees, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4016, 80, 98), C(4017, 80, 98), C(4265, 9, 0, optionExpression)}},
    {codeVariableReelleLibre, codeVariableEntiereLibre, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4129, 4, 0)}},
    {codeSuite, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4135, 80, 98), C(4136, 80, 98, D), C(4180, 1, 0)}},
    {codeSuiteRecurrenteOrdreUn, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4135, 80, 98), C(4145, 80, 98), C(4136, 80, 98, D), C(4180, 1, 0)}},
    {codeSuiteRecurrenteOrdreDeux, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4135, 80, 98), C(4145, 80, 98), C(4146, 80, 98), C(4136, 80, 98, D), C(4180, 1, 0)}},
    {codeTranslationDeuxPoints, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4033, 4, 1), C(4034, 4, 1), C(4132, 4, 0)}},
    {codeIndicePremierTermeNul, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4180, 4, 22), C(4284, 4, 0)}},
    {codeRotation, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4138, 80, 98), C(4139, 4, 0)}},
    {codeRotationTroisPoints, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4140, 12, 1), C(4139, 4, 0)}},
    {codeSimilitude, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4138, 80, 98), C(4141, 80, 98), C(4266, 4, 0)}},
    {codeSimilitudeTroisPoints, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4022, 4, 1), C(4142, 4, 1), C(4143, 4, 1), C(4266, 4, 0)}},
    {codeLongueurSegment, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4019, 8, 10), C(4204, 4, 0)}},
    {codePente, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4126, 8, 12), C(4206, 4, 0)}},
    {codeMesureProduitScalaire, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4209, 80, 98), C(4210, 80, 98), C(4211, 4, 0)}},
    {codeAngleVecteurs, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4209, 80, 98), C(4210, 80, 98), C(4215, 4, 0)}},
    {codeAbscissePoint, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4018, 4, 1), C(4213, 4, 0)}},
    {codeOrdonneePoint, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4018, 4, 1), C(4216, 4, 0)}},
    {codeCadre, 0, F::nombresEtTransformations, 0, 0, N::aucun, {C(4087, 8, 10), C(4088, 4, 0)}},
    {codeDemiPlanDroitePoint, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(4126, 8, 12), C(4018, 4, 1), C(4154, 4, 0)}},
    {codeDemiPlanInequation, 0, F::nombresEtTransformations, 4071, 0, N::aucun,
     {C(4155, 80, 98), C(4154, 4, 0)}},
    {codeFonctionDeuxVariables, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(10001, 1, 97), C(10002, 1, 97), C(4237, 80, 98, D), C(4223, 4, 0)}},
    {codeFonctionTroisVariables, 0, F::nombresEtTransformations, 0, 0, N::aucun,
     {C(10001, 1, 97), C(10002, 1, 97), C(10003, 1, 97), C(4237, 80, 98, D), C(4223, 4, 0)}},

    // Particular commands; their prefills, hints and lists are the builder's.
    {68, 0, F::particulieres, 0, 0, N::aucun, {C(4129, 4, 74), C(4253, 80, 98, D)}},
    {69, 0, F::particulieres, 0, 0, N::aucun, {C(4018, 4, 73), C(4254, 4, 1)}},
    {70, 0, F::particulieres, 0, 0, N::aucun, {C(4018, 4, 73), C(4016, 40, 98, D), C(4017, 40, 98, D)}},
    {89, 0, F::particulieres, 4001, 0, N::aucun, {C(4125, 4, 7), C(4248, 80, 106, D)}},
    {90, 0, F::particulieres, 4001, 0, N::aucun, {C(4246, 80, 20, D), C(4247, 80, 0, D)}},
    {91, 0, F::particulieres, 0, 0, N::aucun, {C(4255, 10, 99)}},
    {95, 0, F::particulieres, 0, 0, N::aucun,
     {C(4153, 40, 97, D), C(4150, 80, 0, D | optionAntecedents), C(4151, 9, 0), C(4152, 120, 0, D)}},
    {100, 0, F::particulieres, 0, 0, N::aucun, {C(4130, 8, 97)}},
    {124, 0, F::particulieres, 0, 0, N::aucun, {C(4179, 4, 97)}},
    {301, 0, F::particulieres, 0, 0, N::aucun, {C(4179, 4, 97)}},
};

// The particular command that places a point by its coordinates offers the frames too.
constexpr std::uint16_t commandePlacementCoordonnees = 70;

}  // namespace

// Gets the count from the data rather than from a stored number: a row fills champs from the start
// and leaves the rest with invite 0, which marks the end. The codeMilieu row lists invites 4019
// and 4020, so the loop stops at index 2 and returns 2; the codeCourbeParametree row lists six
// fields and returns 6. A real field must therefore never have invite 0, since it would hide
// itself and those after it.
int ChampsCommande::nombreChamps() const {
    // Serves both as the index under test and as the count, so a row whose first invite is 0 gives
    // 0. The capacity is tested before the element is read: a completely filled row has no end
    // mark, and the reverse order would read one element past the array.
    int n = 0;
    while (n < capaciteChampsLigne && champs[static_cast<std::size_t>(n)].invite != 0) ++n;
    // Lies between 0 and capaciteChampsLigne inclusive, so a loop over the indexes below it stays
    // inside champs.
    return n;
}

// Gives a read-only view of the whole table without copying it; the rows have static storage, so
// the view stays valid after the call. Rows come in the order written above, with those of one
// family next to each other. An index into the view is not a command number, and it shifts as soon
// as a row is inserted before it.
std::span<const ChampsCommande> tableChampsDialogue() { return table; }

// Finds the row of a command by comparing the number with both commands of each row, because two
// commands that ask for the same fields share one row: codeCercleCirconscrit and codeCercleInscrit
// both lead to the row with invites 4021 and 4023. A caller that must tell them apart has to keep
// the number it asked with, as the row returned does not say which one matched. The pointer refers
// to the static table and must not be freed.
const ChampsCommande* champsDeCommande(std::uint16_t commande) {
    // 0 fills autreCommande in the rows that have no second command. Without this test, 0 would
    // match the very first row, whose autreCommande is 0, and the caller would receive the fields
    // of codePointDroiteGraduee for no command at all.
    if (commande == 0) return nullptr;
    // Taken by reference because the address of the row is returned: with a copy, the pointer
    // would dangle once the loop variable is gone. The first match ends the search, so if a number
    // stood in two rows the later one would never be reached.
    for (const ChampsCommande& l : table)
        if (l.commande == commande || l.autreCommande == commande) return &l;
    // A nonzero command without a row also ends here, so callers have to test the pointer before
    // they count or read fields.
    return nullptr;
}

// Turns a command into one character for its group. The catalogue's groupe decides, except for
// command 70, which is settled before the lookup. The answer is always one of '.', '0', '/' and
// '-', so a caller needs no failure case: a command unknown to the catalogue simply gets '-'.
char marqueGroupeDeCommande(std::uint16_t commande) {
    // Has to come before the switch: this command gets the mark of the repere group whatever
    // groupe the catalogue holds for it, and even if the catalogue has no line for it.
    if (commande == commandePlacementCoordonnees) return '.';
    // May be null, which is why the switch below tests it before reading groupe.
    const TligneCatalogue* l = ligneCatalogue(commande);
    // A missing line is treated as a line without a group, so both cases follow one path and the
    // null pointer is never read.
    switch (l ? l->groupe : TgroupeCode::aucun) {
        // The same mark as command 70 receives above, so the character alone does not tell which
        // of the two paths produced it.
        case TgroupeCode::repere: return '.';
        // The character '0', not a null value: a caller that tests the result for zero would not
        // find this case.
        case TgroupeCode::angle: return '0';
        case TgroupeCode::unite: return '/';
        // Leaves the switch for the common return below rather than returning here, so a groupe
        // value with no case of its own would get the same mark.
        case TgroupeCode::aucun: break;
    }
    // The neutral mark, reached without a catalogue line or with a line whose group has no mark.
    return '-';
}

// Answers from the catalogue alone: neither the field table nor the exception for command 70 plays
// a part, so a command can be true here and still have no row in the table.
bool commandeAvecUniteFinale(std::uint16_t commande) {
    const TligneCatalogue* l = ligneCatalogue(commande);
    // The order of the operands matters: the && stops at a null line, so varianteUnite is read
    // only when the command was found. An unknown command thus gives false, which a caller cannot
    // tell from a known command without the variant.
    return l && l->varianteUnite;
}

}  // namespace vr
