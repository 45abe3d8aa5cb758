#pragma once
// The kinds of the items of a space construction's argument text, as the catalogue rows give
// them and the argument reader and the figure-text writer walk them.
#include <cstdint>

#include "base/itemsarguments.h"

namespace kr {

using base::TitemArgument;

// How one item is read. 1 to 50: the name of the object to create, of that category. The values
// from 200 on are items that a reader of their own takes (a list or compound argument, a default
// step), which no single-item kind describes.
enum TgenreArgument : std::uint8_t {
    genreAucun = 0,
    genrePoint = 51,
    genreDeuxPoints = 52,
    genreDroite = 55,
    genreAngle = 58,
    genreTroisPoints = 59,
    genreCercle = 60,
    genreArc = 61,
    genreRepere = 62,
    genreNombre = 63,
    genreFonction = 64,
    genreUnite = 65,
    genrePlan = 66,
    genrePlanMuni = 67,
    genreTransformation = 68,
    genrePolyedre = 70,
    genreReel = 71,
    genreDemiDroite = 72,
    genrePilote = 73,
    genreDroiteMunie = 75,
    genreVecteur = 76,
    genreVariable = 77,
    genreDistance = 78,
    genreUniteAngle = 79,
    genreExpressionUneVariable = 80,
    genreListe = 81,
    genreListeAjoutee = 83,
    genreTouche = 85,
    genreObjetLibre = 86,
    genreListeLibres = 87,
    genreInterpolation = 88,
    genreSegment = 89,
    genreSegmentDistinct = 90,
    genreListeTracables = 91,
    genreListeDessinables = 92,
    genreListeCommandes = 93,
    genreIntervalle = 95,
    genreSuite = 96,
    genreSphere = 97,
    genrePolygone = 98,
    genreSolide = 99,
    genreConvexe = 100,
    genreTexte = 101,
    genreFonction2 = 102,
    genreFonction3 = 103,
    genreCone = 104,
    genreCylindre = 105,
    genreTroncCone = 106,
    genreDeuxiemeVariable = 107,
    genreTroisiemeVariable = 108,
    genreExpressionDeuxVariables = 109,
    genreExpressionTroisVariables = 110,

    // A free object's piloting step, never written: its default text (p3, a pas... value) is put
    // in front of the argument text and read as a number into slot p1, real p2.
    itemPas = 200,
    itemPointsPonderes = 201,    // (A,1) (B,2)
    itemPaires = 202,            // lines, half-lines or segments named by their points
    itemSommetsPolygone = 203,   // points written together
    itemSommetsPolyedre = 204,
    itemMembresEnveloppe = 205,  // points, polygons (and polyhedra) of a convex hull
    itemColonnesTableau = 206,   // (V,2) (W,3)
    itemValeursAffectees = 207,  // the values of direct assignments
    itemDefinitionSuite = 208,   // u(n)=...
    itemEquationPlan = 209,      // an equation in X, Y and Z
};

// The first and last kinds that name the object created.
constexpr std::uint8_t genreNomPremier = 1;
constexpr std::uint8_t genreNomDernier = 50;

// The default texts of steps (p3 of itemPas).
using base::pasCentieme;
using base::pasDixieme;
using base::pasUn;

// Whether the kind is one the reader knows.
constexpr bool genreConnu(std::uint8_t g) {
    switch (g) {
        case genrePoint: case genreDeuxPoints: case genreDroite: case genreAngle: case genreTroisPoints:
        case genreCercle: case genreArc: case genreRepere: case genreNombre: case genreFonction: case genreUnite:
        case genrePlan: case genrePlanMuni: case genreTransformation: case genrePolyedre: case genreReel:
        case genreDemiDroite: case genrePilote: case genreDroiteMunie: case genreVecteur: case genreVariable:
        case genreDistance: case genreUniteAngle: case genreExpressionUneVariable: case genreListe:
        case genreListeAjoutee: case genreTouche: case genreObjetLibre: case genreListeLibres:
        case genreInterpolation: case genreSegment: case genreSegmentDistinct: case genreListeTracables:
        case genreListeDessinables: case genreListeCommandes: case genreIntervalle: case genreSuite:
        case genreSphere: case genrePolygone: case genreSolide: case genreConvexe: case genreTexte:
        case genreFonction2: case genreFonction3: case genreCone: case genreCylindre: case genreTroncCone:
        case genreDeuxiemeVariable: case genreTroisiemeVariable: case genreExpressionDeuxVariables:
        case genreExpressionTroisVariables: case itemPas: case itemPointsPonderes: case itemPaires:
        case itemSommetsPolygone: case itemSommetsPolyedre: case itemMembresEnveloppe: case itemColonnesTableau:
        case itemValeursAffectees: case itemDefinitionSuite: case itemEquationPlan:
            return true;
        default: return g >= genreNomPremier && g <= genreNomDernier;
    }
}

}  // namespace kr
