#pragma once
// The names of the kinds of the items of a construction's argument text, for the families that
// write their rows and the text that reads and writes them. Kept out of catalogue.h: other
// layers have kinds of their own by the same names.
#include <cstdint>

#include "base/itemsarguments.h"

#include "plane/model/catalogue.h"

namespace vr {

// How one item is read and written. 1 to 50: the name of the object to create, of that
// category. The values from 200 on are the items that their own readers take.
enum : TgenreArgument {
    genrePoint = 51,
    genreDeuxPoints = 52,
    genreDroite = 55,
    genreAngle = 58,
    genreTriangle = 59,
    genreCercle = 60,
    genreArc = 61,
    genreRepere = 62,
    genreExpression = 63,
    genreFonction = 64,
    genreUniteLongueur = 65,
    genreTransformation = 68,
    genreCadre = 70,
    genreReel = 71,
    genreDemiDroite = 72,
    genrePilote = 73,
    genreDroiteGraduee = 75,
    genreExpressionVectorielle = 76,
    genreLettre = 77,
    genreDistance = 78,
    genreUniteAngle = 79,
    genreExpressionUneVariable = 80,
    genreListe = 81,
    genreListeAjoutee = 83,
    genreTouche = 85,
    genreObjetLibre = 86,
    genreListeLibres = 87,
    genreBordDemiPlan = 88,
    genreSegment = 89,
    genreSegmentDistinct = 90,
    genreListeTracables = 91,
    genreListeDessinables = 92,
    genreListeCommandes = 93,
    genreIntervalle = 95,
    genreSuite = 96,
    genreTexte = 97,
    genreFonction2 = 98,
    genreFonction3 = 99,
    genreInterpolation = 100,
    genreDeuxiemeLettre = 101,
    genreTroisiemeLettre = 102,
    genreExpressionDeuxVariables = 103,
    genreExpressionTroisVariables = 104,

    // The hidden piloting step of a free object: never written, read from the default text.
    itemPas = 200,
    itemSolution = 201,         // "1" or "2" of two intersection points, taken off before reading
    itemPointsPonderes = 202,   // (A,1) (B,2)
    itemTableauValeurs = 203,   // (x,2) (y,3)
    itemValeursAffectees = 204, // the values of direct assignments
    itemDefinitionSuite = 205,  // u(n)=...
    itemRelation = 206,         // an equation or inequation in X and Y
    itemSommets = 207,          // the vertices of a polygon
    itemPaires = 208,           // lines, half-lines or segments named by their points
};

// The default texts of steps.
using base::pasCentieme;
using base::pasDixieme;
using base::pasUn;

}  // namespace vr
