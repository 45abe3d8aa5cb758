/*
 * Ties each given code to a category of object, a count of reals and a phrase number. No row names
 * a calcul or an antecedent, so the reals have to be filled from outside the row. The last
 * function rows, those of prototypes, also carry usagePrototype and the function kind
 * fonctionConstruction, and they declare no reals.
 */
#pragma once
// The given objects of a prototype's sub-figure, which take their values from the object the
// prototype makes, and the functions a prototype makes: rows only, nothing to compute.
#include "base/fonctionsformules.h"
#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

// The counts of reals match what the computations use for the same category: 3 for a circle, whose
// radius is real 3, 9 for an arc, which calculeArc fills up to real 9, and 10 for a frame, whose
// bounds calculeRepere writes into reals 7 to 10. A count must not fall below the highest real
// used. The prototype rows share phrase 2156, so code and category are what tell them apart.
inline constexpr TligneCatalogue lignesDonnes[] = {
    {.code = codePointDonne, .nbReels = 2, .categorie = categoriePoint, .phrase = 2346},
    {.code = codeDemiDroiteDonnee, .nbReels = 4, .categorie = categorieDemiDroite, .phrase = 2347},
    {.code = codeCercleDonne, .nbReels = 3, .categorie = categorieCercle, .phrase = 2348},
    {.code = codeReelDonne, .nbReels = 1, .categorie = categorieReel, .phrase = 2349},
    {.code = codeVecteurDonne, .nbReels = 2, .categorie = categorieVecteur, .phrase = 2350},
    {.code = codeRepereDonne, .nbReels = 10, .categorie = categorieRepere, .phrase = 2351},
    {.code = codeUniteDonnee, .nbReels = 1, .categorie = categorieUniteLongueur, .phrase = 2352},
    {.code = codeTransformationDonnee, .nbReels = 6, .categorie = categorieTransformation, .phrase = 2353},
    {.code = codeArcDonne, .nbReels = 9, .categorie = categorieArc, .phrase = 2354},
    {.code = codeFonctionDonnee, .categorie = categorieFonction, .phrase = 2355},
    {.code = codeSuiteDonnee, .categorie = categorieSuite, .phrase = 2356},
    {.code = codeFonctionDeuxVariablesDonnee, .categorie = categorieFonction2, .phrase = 2357},
    {.code = codeFonctionTroisVariablesDonnee, .categorie = categorieFonction3, .phrase = 2358},
    {.code = codeFonctionDeuxVariablesPrototype, .categorie = categorieFonction2, .phrase = 2156,
     .usages = usagePrototype,
     .genreFonction = base::fonctionConstruction},
    {.code = codeFonctionTroisVariablesPrototype, .categorie = categorieFonction3, .phrase = 2156,
     .usages = usagePrototype,
     .genreFonction = base::fonctionConstruction},
    {.code = codeFonctionUneVariablePrototype, .categorie = categorieFonction, .phrase = 2156,
     .usages = usagePrototype,
     .genreFonction = base::fonctionConstruction},
    {.code = codeDroiteDonnee, .nbReels = 6, .categorie = categorieDroite, .phrase = 2359},
    {.code = codeSegmentDonne, .nbReels = 4, .categorie = categorieSegment, .phrase = 2360},
};

}  // namespace vr
