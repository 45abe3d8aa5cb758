#include "space/foundation/catalogue.h"

#include <array>

namespace kr {

namespace {

// One row per code, in increasing code order, with the French sentence it writes.
constexpr TligneCatalogue lignes[] = {
    // 1: "#2 point libre d'abscisse entière dans le repère de la droite #1"
    {.code = codePointDroiteGraduee, .phrase = 2044, .nbReels = 5, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surDroiteGraduee, .arguments = {{genreDroiteMunie, 1}, {itemPas, 1, 5, pasUn}}},
    // 2: "#2 point libre à coordonnées entières (repère #1)"
    {.code = codePointCoordonneesEntieres, .phrase = 2007, .nbReels = 7, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::coordonneesEntieres, .arguments = {{genreRepere, 1}, {itemPas, 1, 7, pasUn}}},
    // 3: "#2 point libre sur le segment #1"
    {.code = codePointSurSegment, .phrase = 2004, .nbReels = 5, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surSegment, .arguments = {{genreSegmentDistinct, 1}, {itemPas, 1, 5, pasCentieme}}},
    // 4: "#2 point libre sur la demi-droite #1"
    {.code = codePointSurDemiDroite, .phrase = 2008, .nbReels = 5, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surDemiDroite, .arguments = {{genreDemiDroite, 1}, {itemPas, 1, 5, pasDixieme}}},
    // 5: "#2 point libre sur la droite #1"
    {.code = codePointSurDroite, .phrase = 2005, .nbReels = 5, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surDroite, .arguments = {{genreDroite, 1}, {itemPas, 1, 5, pasDixieme}}},
    // 6: "#2 point libre sur le cercle #1"
    {.code = codePointSurCercle, .phrase = 2006, .nbReels = 5, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surCercle, .arguments = {{genreCercle, 1}, {itemPas, 1, 5, pasCentieme}}},
    // 7: "#2 point libre sur l'arc #1"
    {.code = codePointSurArc, .phrase = 2003, .nbReels = 5, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::surArc, .arguments = {{genreArc, 1}, {itemPas, 1, 5, pasCentieme}}},
    // 8: "#3 point d'abscisse #2 dans le repère #1"
    {.code = codePointAbscisseSurDroite, .phrase = 2013, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreDroiteMunie, 1}, {genreNombre, 1, 4}}},
    // 9: "#4 point sur demi-droite #2, distance à l'origine #3 (unité de longueur #1)"
    {.code = codePointDistanceSurDemiDroite, .phrase = 2019, .nbReels = 4, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreUnite}, {genreDemiDroite, 1}, {genreDistance, 1, 4}}},
    // 10: "#3 point d'intersection des droites #1 et #2"
    {.code = codeIntersectionDroites, .phrase = 2020, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreDroite, 1}, {genreDroite, 3}}},
    // 11: "#4 point d'intersection #1 de la droite #2 et du cercle #3"
    {.code = codeIntersectionDroiteCercle, .phrase = 2023, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable | usageChoixSolution, .arguments = {{genreDroite, 1}, {genreCercle, 3}}},
    // 12: "#4 point d'intersection de la droite #1 et du cercle #2 autre que #3"
    {.code = codeSecondeIntersectionDroiteCercle, .phrase = 2021, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreDroite, 1}, {genreCercle, 3}, {genrePoint, 4}}},
    // 13: "#4 point d'intersection #1 des cercles #2 et #3"
    {.code = codeIntersectionCercles, .phrase = 2024, .nbReels = 3, .nbAntecedents = 2, .categorie = categoriePoint, .usages = usageDessinable | usageChoixSolution, .arguments = {{genreCercle, 1}, {genreCercle, 2}}},
    // 14: "#4 point d'intersection des cercles #1 et #2 autre que #3"
    {.code = codeSecondeIntersectionCercles, .phrase = 2022, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreCercle, 1}, {genreCercle, 2}, {genrePoint, 3}}},
    // 15: "#2 milieu du segment #1"
    {.code = codeMilieu, .phrase = 2016, .nbReels = 3, .nbAntecedents = 2, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreSegment, 1}}},
    // 16: "#2 centre de gravité du triangle #1"
    {.code = codeCentreGravite, .phrase = 2025, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreTroisPoints, 1}}},
    // 17: "#2 centre du cercle inscrit dans le triangle #1"
    {.code = codeCentreCercleInscrit, .phrase = 2027, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreTroisPoints, 1}}},
    // 18: "#2 centre du cercle circonscrit au triangle #1"
    {.code = codeCentreCercleCirconscrit, .phrase = 2026, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreTroisPoints, 1}}},
    // 19: "#2 orthocentre du triangle #1"
    {.code = codeOrthocentre, .phrase = 2028, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreTroisPoints, 1}}},
    // 20: "#2 centre du cercle #1"
    {.code = codeCentreCercle, .phrase = 2029, .nbReels = 3, .nbAntecedents = 1, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreCercle, 1}}},
    // 21: "#2 barycentre de #1"
    {.code = codeBarycentre, .phrase = 2018, .varianteUnite = true, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{itemPointsPonderes}}},
    // 22: "#5 (touche #4) répéter #2 fois: #1 (délai #3 ms)"
    {.code = codeRepetitionCommandes, .phrase = 2141, .varianteUnite = true, .nbReels = 3, .nbExpressions = 2, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeCommandes}, {genreNombre, 1, 1}, {genreNombre, 2, 2}, {genreTouche}}, .commande = TgenreCommande::repetition},
    // 23: "#8 courbe paramétrée par X=#3, Y=#4, Z=#5, #2 décrivant [#6] (#7 points, repère #1)"
    {.code = codeCourbeParametree, .phrase = 2065, .varianteUnite = true, .nbReels = 7, .nbAntecedents = 1, .nbExpressions = 6, .categorie = categorieCourbe, .usages = usageDessinable, .arguments = {{genreRepere, 1}, {genreVariable, 4, 5}, {genreExpressionUneVariable, 4, 5}, {genreExpressionUneVariable, 5, 6}, {genreExpressionUneVariable, 6, 7}, {genreIntervalle, 1, 3}, {genreNombre, 3, 1}}},
    // 24: "#3 image de #2 par la translation de vecteur #1"
    {.code = codeImageTranslationVecteur, .phrase = 2032, .varianteUnite = true, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genreVecteur, 1, 4}, {genrePoint, 1}}},
    // 25: "#3 image de #2 par la symétrie d'axe #1"
    {.code = codeImageSymetrieAxiale, .phrase = 2034, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genreDroite, 2}, {genrePoint, 1}}},
    // 26: "#3 image de #2 par la symétrie de centre #1"
    {.code = codeImageSymetrieCentrale, .phrase = 2033, .nbReels = 3, .nbAntecedents = 2, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePoint, 2}, {genrePoint, 1}}},
    // 27: "#4 image de #3 par l'homothétie de centre #1 et de rapport #2"
    {.code = codeImageHomothetie, .phrase = 2037, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePoint, 2}, {genreNombre, 1, 4}, {genrePoint, 1}}},
    // 28: "#5 image de #4 par l'homothétie de centre #1 transformant #2 en #3"
    {.code = codeImageHomothetieTroisPoints, .phrase = 2038, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePoint, 2}, {genrePoint, 3}, {genrePoint, 4}, {genrePoint, 1}}},
    // 29: "#3 image du point #2 par la transformation #1"
    {.code = codeImageTransformation, .phrase = 2030, .nbReels = 3, .nbAntecedents = 2, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genreTransformation, 2}, {genrePoint, 1}}},
    // 30: "Droite #1"
    {.code = codeDroiteDeuxPoints, .phrase = 2057, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieDroite, .usages = usageDessinable, .delimiteurs = "()", .arguments = {{itemPaires}}},
    // 31: "#2 bissectrice de l'angle #1"
    {.code = codeBissectrice, .phrase = 2054, .nbReels = 6, .nbAntecedents = 3, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genreAngle, 1}}},
    // 32: "#3 image de la droite #1 par la transformation #2"
    {.code = codeImageDroite, .phrase = 2052, .nbReels = 6, .nbAntecedents = 3, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genreDroite, 1}, {genreTransformation, 3}}},
    // 33: "Demi-droite #1"
    {.code = codeDemiDroiteDeuxPoints, .phrase = 2055, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieDemiDroite, .usages = usageDessinable, .delimiteurs = "[)", .arguments = {{itemPaires}}},
    // 34: "Segment #1"
    {.code = codeSegmentDeuxPoints, .phrase = 2056, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieSegment, .usages = usageDessinable, .delimiteurs = "[]", .arguments = {{itemPaires}}},
    // 35: "#2 cercle circonscrit au triangle #1"
    {.code = codeCercleCirconscrit, .phrase = 2070, .nbReels = 10, .nbAntecedents = 3, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreTroisPoints, 1}}},
    // 36: "#2 cercle inscrit dans le triangle #1"
    {.code = codeCercleInscrit, .phrase = 2071, .nbReels = 10, .nbAntecedents = 3, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreTroisPoints, 1}}},
    // 37: "#4 lieu du point #2, pilote #1 (#3 points)"
    {.code = codeLieu, .phrase = 2087, .varianteUnite = true, .nbReels = 2, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieCourbe, .usages = usageDessinable, .arguments = {{genrePilote, 2}, {genrePoint, 1}, {genreNombre, 1, 1}}},
    // 38: "#2 translation de vecteur #1"
    {.code = codeTranslationVecteur, .phrase = 2103, .varianteUnite = true, .nbReels = 12, .nbExpressions = 1, .categorie = categorieTransformation, .arguments = {{genreVecteur, 1}}},
    // 39: "#2 symétrie d'axe #1"
    {.code = codeSymetrieAxiale, .phrase = 2106, .nbReels = 12, .nbAntecedents = 2, .categorie = categorieTransformation, .arguments = {{genreDroite, 1}}},
    // 40: "#2 symétrie de centre #1"
    {.code = codeSymetrieCentrale, .phrase = 2105, .nbReels = 12, .nbAntecedents = 1, .categorie = categorieTransformation, .arguments = {{genrePoint, 1}}},
    // 41: "#3 homothétie de centre #1 et de rapport #2"
    {.code = codeHomothetie, .phrase = 2108, .varianteUnite = true, .nbReels = 12, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieTransformation, .arguments = {{genrePoint, 1}, {genreNombre, 1, 2}}},
    // 42: "#4 homothétie de centre #1 transformant #2 en #3"
    {.code = codeHomothetieTroisPoints, .phrase = 2109, .nbReels = 12, .nbAntecedents = 3, .categorie = categorieTransformation, .arguments = {{genrePoint, 1}, {genrePoint, 2}, {genrePoint, 3}}},
    // 43: "#3 composée: #1 suivie de #2"
    {.code = codeComposeeTransformations, .phrase = 2104, .nbReels = 12, .nbAntecedents = 2, .categorie = categorieTransformation, .arguments = {{genreTransformation, 1}, {genreTransformation, 2}}},
    // 44: "#2 entier libre de [#1]"
    {.code = codeEntierDansIntervalle, .phrase = 2178, .varianteUnite = true, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel, .libre = TgenreLibre::entierDansIntervalle, .arguments = {{genreIntervalle, 1, 2}, {itemPas, 3, 5, pasUn}}},
    // 45: "#2 réel libre de [#1]"
    {.code = codeReelDansIntervalle, .phrase = 2180, .varianteUnite = true, .nbReels = 5, .nbExpressions = 3, .categorie = categorieReel, .libre = TgenreLibre::reelDansIntervalle, .arguments = {{genreIntervalle, 1, 2}, {itemPas, 3, 5, pasDixieme}}},
    // 46: "#3 rayon de #2 (unité de longueur #1)"
    {.code = codeRayon, .phrase = 2153, .nbReels = 1, .nbAntecedents = 1, .categorie = categorieReel, .arguments = {{genreUnite}, {genreCercle, 1}}},
    // 47: "#3 aire du triangle #2 (unité de longueur #1)"
    {.code = codeAireTriangle, .phrase = 2158, .nbReels = 1, .nbAntecedents = 3, .categorie = categorieReel, .arguments = {{genreUnite}, {genreTroisPoints, 1}}},
    // 48: "#4 distance du point #2 à la droite #3 (unité de longueur #1)"
    {.code = codeDistancePointDroite, .phrase = 2154, .nbReels = 1, .nbAntecedents = 3, .categorie = categorieReel, .arguments = {{genreUnite}, {genrePoint, 1}, {genreDroite, 2}}},
    // 49: "#3 abscisse de #1 dans le repère #2"
    {.code = codeAbscisseSurDroite, .phrase = 2159, .nbReels = 1, .nbAntecedents = 3, .categorie = categorieReel, .arguments = {{genrePoint, 1}, {genreDroiteMunie, 2}}},
    // 50: "#3 mesure de l'angle géométrique #2 en #1"
    {.code = codeAngleGeometrique, .phrase = 2156, .nbReels = 1, .nbAntecedents = 3, .categorie = categorieReel, .arguments = {{genreUniteAngle}, {genreAngle, 1}}},
    // 51: "#3 abscisse du vecteur #2 (repère #1)"
    {.code = codeAbscisseVecteur, .phrase = 2164, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genreVecteur, 1}}},
    // 52: "#3 ordonnée du vecteur #2 (repère #1)"
    {.code = codeOrdonneeVecteur, .phrase = 2166, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genreVecteur, 1}}},
    // 53: "#2 = #1"
    {.code = codeCalculAlgebrique, .phrase = 2201, .varianteUnite = true, .nbReels = 1, .nbExpressions = 1, .categorie = categorieReel, .arguments = {{genreNombre, 1, 1}}},
    // 54: "#3 fonction: #1|->#2"
    {.code = codeFonctionUneVariable, .phrase = 2176, .varianteUnite = true, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction, .genreFonction = base::fonctionFormule, .arguments = {{genreVariable, 1}, {genreExpressionUneVariable, 1, 1}}},
    // 55: "#5 repère (#1,#2,#3,#4)"
    {.code = codeRepere, .phrase = 2170, .varianteUnite = true, .nbReels = 12, .nbAntecedents = 1, .nbExpressions = 3, .categorie = categorieRepere, .arguments = {{genrePoint, 1}, {genreVecteur, 1}, {genreVecteur, 2}, {genreVecteur, 3}}},
    // 56: "#2 unité de longueur (vecteur unitaire #1)"
    {.code = codeUniteLongueur, .phrase = 2188, .varianteUnite = true, .nbReels = 4, .nbExpressions = 1, .categorie = categorieUniteLongueur, .arguments = {{genreVecteur, 1}}},
    // 57: "#2 = #1"
    {.code = codeVecteurPredefini, .phrase = 2201, .varianteUnite = true, .nbReels = 3, .nbExpressions = 1, .categorie = categorieVecteur, .arguments = {{genreVecteur, 1}}},
    // 58: "#5 (#2,#3,#4) (repère #1)"
    {.code = codeVecteurCoordonnees, .phrase = 2190, .varianteUnite = true, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 3, .categorie = categorieVecteur, .arguments = {{genreRepere, 1}, {genreNombre, 1, 4}, {genreNombre, 2, 5}, {genreNombre, 3, 6}}},
    // 59: "#3 affichage du scalaire #1 (#2 décimales)"
    {.code = codeAffichageValeur, .phrase = 2191, .nbReels = 3, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieAffichage, .usages = usageDessinable, .arguments = {{genreReel, 1}, {genreNombre, 1, 3}}},
    // 60: "#4 affichage des coordonnées du point #2 (repère #1) (#3 décimales)"
    {.code = codeAffichageCoordonnees, .phrase = 2192, .nbReels = 6, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieAffichage, .usages = usageDessinable, .arguments = {{genreRepere, 1}, {genrePoint, 2}, {genreNombre, 1, 3}}},
    // 61: "#5 (touche #4) itération: #1 en remplaçant #2 respectivement par #3"
    {.code = codeCreationIterative, .phrase = 2130, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListe}, {genreListeAjoutee}, {genreListeAjoutee}, {genreTouche}}, .commande = TgenreCommande::iteration},
    // 62: "#3 (touche #2) dessin en bloc de #1"
    {.code = codeDessinEnBloc, .phrase = 2131, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeDessinables}, {genreTouche}}, .commande = TgenreCommande::dessinEnBloc},
    // 63: "#3 (touche #2) dessin par étapes de #1"
    {.code = codeDessinParEtapes, .phrase = 2132, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeDessinables}, {genreTouche}}, .commande = TgenreCommande::dessinParEtapes},
    // 64: "#3 (touche #2) garder la trace de #1"
    {.code = codeTrace, .phrase = 2135, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeTracables}, {genreTouche}}, .commande = TgenreCommande::trace},
    // 65: "#4 (touche #3) valeur(s) de #2 affectée(s) à #1"
    {.code = codeAffectationsDirectes, .phrase = 2136, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeLibres}, {itemValeursAffectees}, {genreTouche}}, .commande = TgenreCommande::affectationsDirectes},
    // 66: "#3 (touche #2) position mémorisée de #1"
    {.code = codePositionsMemorisees, .phrase = 2134, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListe}, {genreTouche}}, .commande = TgenreCommande::positionsMemorisees},
    // 67: "#3 (touche #2) affectation aléatoire de #1"
    {.code = codeAffectationsAleatoires, .phrase = 2133, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeLibres}, {genreTouche}}, .commande = TgenreCommande::affectationsAleatoires},
    // 71: "#5 droite munie du repère (#1,#2) graduation #3 sur [#4]"
    {.code = codeDroiteMunieRepere, .phrase = 2074, .varianteUnite = true, .nbReels = 12, .nbAntecedents = 1, .nbExpressions = 4, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePoint, 1}, {genreVecteur, 1}, {genreNombre, 2, 10}, {genreIntervalle, 3, 11}}},
    // 72: "#3 (touche #2) garder à la demande la trace de #1"
    {.code = codeTraceALaDemande, .phrase = 2138, .categorie = categorieCommande, .usages = usageAntecedentsDeListe, .arguments = {{genreListeTracables}, {genreTouche}}, .commande = TgenreCommande::traceALaDemande},
    // 73: "#3 (touche #2) sélection de #1 pour pilotage au clavier"
    {.code = codeSelectionPilotage, .phrase = 2139, .nbAntecedents = 1, .categorie = categorieCommande, .arguments = {{genreObjetLibre, 1}, {genreTouche}}, .commande = TgenreCommande::selectionPilotage},
    // 74: "#1 réel libre"
    {.code = codeVariableReelleLibre, .phrase = 2196, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel, .libre = TgenreLibre::reel, .arguments = {{itemPas, 1, 2, pasDixieme}}},
    // 75: "#1 entier libre"
    {.code = codeVariableEntiereLibre, .phrase = 2195, .nbReels = 2, .nbExpressions = 1, .categorie = categorieReel, .libre = TgenreLibre::entier, .arguments = {{itemPas, 1, 2, pasUn}}},
    // 76: "#2 (touche #1) quitter un mode trace"
    {.code = codeSortieModeTrace, .phrase = 2142, .categorie = categorieCommande, .arguments = {{genreTouche}}, .commande = TgenreCommande::sortieModeTrace},
    // 101: "#3 suite définie à partir de #1 par #2"
    {.code = codeSuite, .phrase = 2186, .varianteUnite = true, .nbReels = 2, .nbExpressions = 2, .categorie = categorieSuite, .genreFonction = base::fonctionSuite, .arguments = {{genreNombre, 1, 1}, {itemDefinitionSuite}}},
    // 102: "#4 suite définie à partir de #1 par #3 et le premier terme #2"
    {.code = codeSuiteRecurrenteOrdreUn, .phrase = 2184, .varianteUnite = true, .nbReels = 6, .nbExpressions = 3, .categorie = categorieSuite, .genreFonction = base::fonctionSuiteRecurrente, .arguments = {{genreNombre, 1, 1}, {genreNombre, 3, 6}, {itemDefinitionSuite}}},
    // 103: "#5 suite définie à partir de #1 par #4 et les premiers termes #2 et #3"
    {.code = codeSuiteRecurrenteOrdreDeux, .phrase = 2182, .varianteUnite = true, .nbReels = 8, .nbExpressions = 4, .categorie = categorieSuite, .genreFonction = base::fonctionSuiteRecurrente, .arguments = {{genreNombre, 1, 1}, {genreNombre, 3, 6}, {genreNombre, 4, 7}, {itemDefinitionSuite}}},
    // 104: "#3 translation transformant #1 en #2"
    {.code = codeTranslationDeuxPoints, .phrase = 2113, .nbReels = 12, .nbAntecedents = 2, .categorie = categorieTransformation, .arguments = {{genrePoint, 1}, {genrePoint, 2}}},
    // 105: "#4 image de #3 par la translation transformant #1 en #2"
    {.code = codeImageTranslationDeuxPoints, .phrase = 2045, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePoint, 2}, {genrePoint, 3}, {genrePoint, 1}}},
    // 113: "#4 affichage de la longueur du segment #2 (unité #1) (#3 décimales)"
    {.code = codeAffichageLongueur, .phrase = 2193, .nbReels = 4, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieAffichage, .usages = usageDessinable, .arguments = {{genreUnite}, {genreSegment, 1}, {genreNombre, 1, 3}}},
    // 125: "#2 droite (#1)"
    {.code = codeDroiteNommee, .phrase = 2100, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genreDroite, 1}}},
    // 126: "#2 affichage du texte: #1"
    {.code = codeAffichageTexte, .phrase = 2000, .nbReels = 2, .categorie = categorieAffichage, .usages = usageDessinable, .arguments = {{genreTexte}}},
    // 127: "#6 (touche #5) tableau de #1 à partir de #2 (pas #3) (#4 lignes)"
    {.code = codeTableauValeurs, .phrase = 2150, .nbReels = 3, .nbExpressions = 3, .categorie = categorieCommande, .arguments = {{itemColonnesTableau}, {genreNombre, 1, 1}, {genreNombre, 2, 2}, {genreNombre, 3, 3}, {genreTouche}}, .commande = TgenreCommande::tableauValeurs},
    // 128: "#2 fonction définie par valeurs (#1 interpolation)"
    {.code = codeFonctionParValeurs, .phrase = 2198, .categorie = categorieFonction, .genreFonction = base::fonctionParValeurs, .arguments = {{genreInterpolation}}},
    // 129: "#2 indice du premier terme nul de la suite #1"
    {.code = codeIndicePremierTermeNul, .phrase = 2199, .nbReels = 1, .nbAntecedents = 1, .categorie = categorieReel, .arguments = {{genreSuite, 1}}},
    // 130: "#3 demi-droite d'origine #1 passant par #2"
    {.code = codeDemiDroiteOriginePoint, .phrase = 2099, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieDemiDroite, .usages = usageDessinable, .arguments = {{genrePoint, 1}, {genrePoint, 2}}},
    // 131: "#5 courbe définie par Y=#2, X décrivant [#3] (#4 points, repère #1)"
    {.code = codeGrapheFormule, .phrase = 2078, .varianteUnite = true, .nbReels = 5, .nbAntecedents = 3, .nbExpressions = 4, .categorie = categorieCourbe, .usages = usageDessinable, .arguments = {{genrePlanMuni, 1}, {genreExpressionUneVariable, 4, 5, 'X'}, {genreIntervalle, 1, 3}, {genreNombre, 3, 1}}},
    // 132: "#1 point libre dans l'espace"
    {.code = codePointLibreEspace, .phrase = 2009, .nbReels = 4, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::espace, .arguments = {{itemPas, 1, 4, pasDixieme}}},
    // 133: "#5 point de coordonnées (#2,#3,#4) dans le repère #1"
    {.code = codePointCoordonnees, .phrase = 2011, .varianteUnite = true, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 3, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreRepere, 1}, {genreNombre, 1, 4}, {genreNombre, 2, 5}, {genreNombre, 3, 6}}},
    // 134: "#4 point de coordonnées (#2,#3) dans le repère #1"
    {.code = codePointCoordonneesPlan, .phrase = 2015, .varianteUnite = true, .nbReels = 5, .nbAntecedents = 3, .nbExpressions = 2, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genrePlanMuni, 1}, {genreNombre, 1, 4}, {genreNombre, 2, 5}}},
    // 135: "#2 polygone enveloppe convexe de #1"
    {.code = codePolygoneEnveloppe, .phrase = 2083, .categorie = categoriePolygone, .usages = usageDessinable | usageAntecedentsDeListe | usageSolide | usageConvexe, .arguments = {{itemMembresEnveloppe}}},
    // 136: "#3 projeté orthogonal de #2 sur la droite #1"
    {.code = codeProjeteOrthogonalDroite, .phrase = 2035, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genreDroite, 2}, {genrePoint, 1}}},
    // 137: "#5 image de #4 par la rotation d'axe #2 et d'angle #3 (#1)"
    {.code = codeImageRotation, .phrase = 2040, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 3, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genreUniteAngle}, {genreDroiteMunie, 2}, {genreNombre, 1, 4}, {genrePoint, 1}}},
    // 138: "#3 section du polyèdre #1 par le plan #2"
    {.code = codeSectionPolyedre, .phrase = 2117, .nbAntecedents = 4, .categorie = categoriePolygone, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePolyedre, 1}, {genrePlan, 2}}},
    // 139: "#3 image de #2 dans la symétrie par rapport au plan #1"
    {.code = codeImageSymetriePlan, .phrase = 2041, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePlan, 2}, {genrePoint, 1}}},
    // 140: "#3 projeté orthogonal de #2 sur le plan #1"
    {.code = codeProjeteOrthogonalPlan, .phrase = 2042, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePlan, 2}, {genrePoint, 1}}},
    // 141: "#3 droite parallèle à #2 passant par #1"
    {.code = codeParallele, .phrase = 2058, .nbReels = 6, .nbAntecedents = 3, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePoint, 3}, {genreDroite, 1}}},
    // 142: "#3 droite perpendiculaire à la droite #2 passant par #1"
    {.code = codePerpendiculaire, .phrase = 2059, .nbReels = 6, .nbAntecedents = 3, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePoint, 3}, {genreDroite, 1}}},
    // 143: "#2 plan médiateur du segment #1"
    {.code = codePlanMediateur, .phrase = 2094, .nbReels = 4, .nbAntecedents = 2, .categorie = categoriePlan, .arguments = {{genreSegmentDistinct, 1}}},
    // 144: "#3 droite passant par #1 et de vecteur directeur #2"
    {.code = codeDroitePointVecteur, .phrase = 2061, .varianteUnite = true, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePoint, 1}, {genreVecteur, 1}}},
    // 145: "#7 (touche #6) rotation absolue d'angle #5 (#1) dirigée par (#2,#3,#4)"
    {.code = codeRotationAbsolue, .phrase = 2146, .varianteUnite = true, .nbReels = 8, .nbExpressions = 4, .categorie = categorieCommande, .arguments = {{genreUniteAngle}, {genreNombre, 1, 5}, {genreNombre, 2, 6}, {genreNombre, 3, 7}, {genreNombre, 4, 8}, {genreTouche}}, .commande = TgenreCommande::rotationAbsolue},
    // 146: "#5 cercle de centre #3 et de rayon #4 dans le plan #2 (unité #1)"
    {.code = codeCercleCentreRayon, .phrase = 2069, .nbReels = 11, .nbAntecedents = 4, .nbExpressions = 1, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genrePlan, 1}, {genrePoint, 4}, {genreDistance, 1, 11}}},
    // 147: "#4 cercle de centre #2 passant par #3 dans le plan #1"
    {.code = codeCercleCentrePoint, .phrase = 2068, .nbReels = 10, .nbAntecedents = 5, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePlan, 1}, {genrePoint, 4}, {genrePoint, 5}}},
    // 148: "#2 point libre dans le plan #1"
    {.code = codePointLibrePlan, .phrase = 2046, .nbReels = 6, .nbAntecedents = 3, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::plan, .arguments = {{genrePlan, 1}, {itemPas, 1, 6, pasDixieme}}},
    // 149: "#2 (touche #1) vue mémorisée"
    {.code = codeVueMemorisee, .phrase = 2137, .nbReels = 3, .categorie = categorieCommande, .arguments = {{genreTouche}}, .commande = TgenreCommande::vueMemorisee},
    // 150: "#3 image du polyèdre #1 par la transformation #2"
    {.code = codeImagePolyedre, .phrase = 2053, .nbAntecedents = 2, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePolyedre, 1}, {genreTransformation, 2}}},
    // 151: "#3 cercle d'axe #1 passant par #2"
    {.code = codeCercleAxePoint, .phrase = 2066, .nbReels = 10, .nbAntecedents = 3, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreDroite, 1}, {genrePoint, 3}}},
    // 153: "#4 arc de cercle d'axe #1, d'origine #2 et d'extrémité #3"
    {.code = codeArcAxe, .phrase = 2067, .nbReels = 11, .nbAntecedents = 4, .categorie = categorieArc, .usages = usageDessinable, .arguments = {{genreDroiteMunie, 1}, {genrePoint, 3}, {genrePoint, 4}}},
    // 154: "#4 (touche #3) vue de face du plan #1 en #2 étape(s)"
    {.code = codeVueDeFace, .phrase = 2147, .nbReels = 4, .nbAntecedents = 3, .nbExpressions = 1, .categorie = categorieCommande, .arguments = {{genrePlan, 1}, {genreNombre, 1, 4}, {genreTouche}}, .commande = TgenreCommande::vueDeFace},
    // 155: "#2 polygone convexe de sommets #1"
    {.code = codePolygoneSommets, .phrase = 2115, .categorie = categoriePolygone, .usages = usageDessinable | usageAntecedentsDeListe | usageSolide | usageConvexe, .arguments = {{itemSommetsPolygone}}},
    // 156: "#4 polygone régulier d'axe #1, de sommet #2, à #3 côtés"
    {.code = codePolygoneRegulier, .phrase = 2082, .varianteUnite = true, .nbReels = 1, .nbAntecedents = 3, .nbExpressions = 1, .categorie = categoriePolygone, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreDroite, 1}, {genrePoint, 3}, {genreNombre, 1, 1}}},
    // 157: "#3 plan passant par #1 et parallèle au plan #2"
    {.code = codePlanParallele, .phrase = 2088, .nbReels = 4, .nbAntecedents = 4, .categorie = categoriePlan, .arguments = {{genrePoint, 1}, {genrePlan, 2}}},
    // 158: "#3 plan passant par #1 et perpendiculaire à la droite #2"
    {.code = codePlanPerpendiculaireDroite, .phrase = 2089, .nbReels = 4, .nbAntecedents = 3, .categorie = categoriePlan, .arguments = {{genrePoint, 1}, {genreDroite, 2}}},
    // 159: "#4 rotation d'axe #2 et d'angle #3 (#1)"
    {.code = codeRotation, .phrase = 2111, .varianteUnite = true, .nbReels = 13, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieTransformation, .arguments = {{genreUniteAngle}, {genreDroiteMunie, 1}, {genreNombre, 1, 13}}},
    // 160: "#4 rotation définie par l'axe #1 et les points #2 et #3"
    {.code = codeRotationTroisPoints, .phrase = 2112, .nbReels = 12, .nbAntecedents = 4, .categorie = categorieTransformation, .arguments = {{genreDroiteMunie, 1}, {genrePoint, 3}, {genrePoint, 4}}},
    // 161: "#3 point d'intersection de la droite #1 et du plan #2"
    {.code = codeIntersectionDroitePlan, .phrase = 2043, .nbReels = 3, .nbAntecedents = 5, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreDroite, 1}, {genrePlan, 3}}},
    // 162: "#3 droite perpendiculaire au plan #2 passant par #1"
    {.code = codePerpendiculairePlan, .phrase = 2076, .nbReels = 6, .nbAntecedents = 4, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePoint, 4}, {genrePlan, 1}}},
    // 163: "#3 volume du solide #2 (unité de longueur #1)"
    {.code = codeVolume, .phrase = 2155, .nbReels = 1, .nbAntecedents = 1, .categorie = categorieReel, .arguments = {{genreUnite}, {genreSolide, 1}}},
    // 164: "#4 distance du point #2 au plan #3 (unité de longueur #1)"
    {.code = codeDistancePointPlan, .phrase = 2151, .nbReels = 1, .nbAntecedents = 4, .categorie = categorieReel, .arguments = {{genreUnite}, {genrePoint, 1}, {genrePlan, 2}}},
    // 165: "#3 aire du convexe #2 (unité de longueur #1)"
    {.code = codeAireConvexe, .phrase = 2157, .nbReels = 1, .nbAntecedents = 1, .categorie = categorieReel, .arguments = {{genreUnite}, {genreConvexe, 1}}},
    // 166: "#4 plan muni du repère (#1,#2,#3)"
    {.code = codePlanMuniRepere, .phrase = 2093, .varianteUnite = true, .nbReels = 13, .nbAntecedents = 1, .nbExpressions = 2, .categorie = categoriePlan, .arguments = {{genrePoint, 1}, {genreVecteur, 1}, {genreVecteur, 2}}},
    // 167: "#3 abscisse du point #2 (repère #1)"
    {.code = codeAbscissePoint, .phrase = 2160, .nbReels = 1, .nbAntecedents = 2, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genrePoint, 2}}},
    // 168: "#3 ordonnée du point #2 (repère #1)"
    {.code = codeOrdonneePoint, .phrase = 2161, .nbReels = 1, .nbAntecedents = 2, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genrePoint, 2}}},
    // 169: "#5 (touche #4) rotation relative d'angle #3 (#1) dirigée par #2"
    {.code = codeRotationRelative, .phrase = 2144, .varianteUnite = true, .nbReels = 5, .nbExpressions = 2, .categorie = categorieCommande, .arguments = {{genreUniteAngle}, {genreVecteur, 1, 1}, {genreNombre, 2, 5}, {genreTouche}}, .commande = TgenreCommande::rotationRelative},
    // 170: "#4 affichage d'une équation du plan #2 (repère #1) (#3 décimales)"
    {.code = codeAffichageEquationPlan, .phrase = 2194, .nbReels = 7, .nbAntecedents = 4, .nbExpressions = 1, .categorie = categorieAffichage, .usages = usageDessinable, .arguments = {{genreRepere, 1}, {genrePlan, 2}, {genreNombre, 1, 3}}},
    // 172: "#4 sphère de centre #2 et de rayon #3 (unité de longueur #1)"
    {.code = codeSphere, .phrase = 2118, .nbReels = 5, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieSphere, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genrePoint, 1}, {genreDistance, 1, 5}}},
    // 173: "#3 section de la sphère #1 par le plan #2"
    {.code = codeSectionSphere, .phrase = 2072, .nbReels = 10, .nbAntecedents = 4, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreSphere, 1}, {genrePlan, 2}}},
    // 174: "#4 intersection du polyèdre #3 et du demi-espace (#1,#2)"
    {.code = codeIntersectionPolyedreDemiEspace, .phrase = 2119, .nbAntecedents = 5, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePlan, 1}, {genrePoint, 4}, {genrePolyedre, 5}}},
    // 175: "#3 patron du polyèdre #1, coefficient d'ouverture #2"
    {.code = codePatron, .phrase = 2122, .varianteUnite = true, .nbReels = 1, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePatron, .usages = usageDessinable | usageSolide, .arguments = {{genrePolyedre, 1}, {genreNombre, 1, 1}}},
    // 176: "#3 intersection des polyèdres #1 et #2"
    {.code = codeIntersectionPolyedres, .phrase = 2120, .nbAntecedents = 2, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePolyedre, 1}, {genrePolyedre, 2}}},
    // 181: "#2 polyèdre convexe de sommets #1"
    {.code = codePolyedreSommets, .phrase = 2116, .categorie = categoriePolyedre, .usages = usageDessinable | usageAntecedentsDeListe | usageSolide | usageConvexe, .arguments = {{itemSommetsPolyedre}}},
    // 182: "#2 segment [#1]"
    {.code = codeSegmentNomme, .phrase = 2101, .nbReels = 6, .nbAntecedents = 2, .categorie = categorieSegment, .usages = usageDessinable, .arguments = {{genreDeuxPoints, 1}}},
    // 184: "#3 droite d'intersection des plans #1 et #2"
    {.code = codeIntersectionPlans, .phrase = 2075, .nbReels = 6, .nbAntecedents = 6, .categorie = categorieDroite, .usages = usageDessinable, .arguments = {{genrePlan, 1}, {genrePlan, 4}}},
    // 185: "#3 cote du point #2 (repère #1)"
    {.code = codeCotePoint, .phrase = 2162, .nbReels = 1, .nbAntecedents = 2, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genrePoint, 2}}},
    // 186: "#3 cote du vecteur #2 (repère #1)"
    {.code = codeCoteVecteur, .phrase = 2168, .varianteUnite = true, .nbReels = 4, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categorieReel, .arguments = {{genreRepere, 1}, {genreVecteur, 1}}},
    // 187: "#2 symétrie par rapport au plan #1"
    {.code = codeSymetriePlan, .phrase = 2114, .nbReels = 12, .nbAntecedents = 3, .categorie = categorieTransformation, .arguments = {{genrePlan, 1}}},
    // 188: "#4 cylindre de rayon #3 et d'axe le segment #2 (unité de longueur #1)"
    {.code = codeCylindre, .phrase = 2123, .nbReels = 1, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieCylindre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genreSegmentDistinct, 1}, {genreDistance, 1, 1}}},
    // 189: "#2 point libre dans le polygone #1"
    {.code = codePointLibrePolygone, .phrase = 2047, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::polygone, .arguments = {{genrePolygone, 1}, {itemPas, 1, 6, pasCentieme}}},
    // 190: "#4 plan passant par #1 et parallèle aux droites #2 et #3"
    {.code = codePlanParalleleDroites, .phrase = 2095, .nbReels = 4, .nbAntecedents = 5, .categorie = categoriePlan, .arguments = {{genrePoint, 1}, {genreDroite, 2}, {genreDroite, 4}}},
    // 191: "#2 plan (#1)"
    {.code = codePlanNomme, .phrase = 2098, .nbReels = 4, .nbAntecedents = 3, .categorie = categoriePlan, .arguments = {{genreTroisPoints, 1}}},
    // 192: "#4 projeté de #3 sur le plan #1 parallèlement à la droite #2"
    {.code = codeProjeteParallele, .phrase = 2048, .nbReels = 3, .nbAntecedents = 6, .categorie = categoriePoint, .usages = usageDessinable | usageImagesEnListe, .arguments = {{genrePlan, 2}, {genreDroite, 5}, {genrePoint, 1}}},
    // 196: "#4 (touche #3) projection oblique de paramètres #1, #2"
    {.code = codeProjectionOblique, .phrase = 2149, .varianteUnite = true, .nbReels = 2, .nbExpressions = 2, .categorie = categorieCommande, .arguments = {{genreNombre, 1, 1}, {genreNombre, 2, 2}, {genreTouche}}, .commande = TgenreCommande::projectionOblique},
    // 197: "#5 cône de sommet #2 et de base de centre #3 et de rayon #4 (unité de longueur #1)"
    {.code = codeCone, .phrase = 2124, .nbReels = 1, .nbAntecedents = 2, .nbExpressions = 1, .categorie = categorieCone, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genrePoint, 1}, {genrePoint, 2}, {genreDistance, 1, 1}}},
    // 201: "#6 tronc de cône de bases (#2, #3) et (#4, #5) (unité de longueur #1)"
    {.code = codeTroncCone, .phrase = 2125, .nbReels = 2, .nbAntecedents = 2, .nbExpressions = 2, .categorie = categorieTroncCone, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genrePoint, 1}, {genreDistance, 1, 1}, {genrePoint, 2}, {genreDistance, 2, 2}}},
    // 202: "#4 point d'intersection #1 de la droite #2 et de la sphère #3"
    {.code = codeIntersectionDroiteSphere, .phrase = 2050, .nbReels = 3, .nbAntecedents = 3, .categorie = categoriePoint, .usages = usageDessinable | usageChoixSolution, .arguments = {{genreDroite, 1}, {genreSphere, 3}}},
    // 203: "#4 point d'intersection de la droite #1 et de la sphère #2 autre que #3"
    {.code = codeSecondeIntersectionDroiteSphere, .phrase = 2049, .nbReels = 3, .nbAntecedents = 4, .categorie = categoriePoint, .usages = usageDessinable, .arguments = {{genreDroite, 1}, {genreSphere, 3}, {genrePoint, 4}}},
    // 204: "#3 plan défini par le point #1 et la droite #2"
    {.code = codePlanPointDroite, .phrase = 2096, .nbReels = 4, .nbAntecedents = 3, .categorie = categoriePlan, .arguments = {{genrePoint, 1}, {genreDroite, 2}}},
    // 205: "#3 plan défini par les droites #1 et #2"
    {.code = codePlanDeuxDroites, .phrase = 2097, .nbReels = 4, .nbAntecedents = 4, .categorie = categoriePlan, .arguments = {{genreDroite, 1}, {genreDroite, 3}}},
    // 206: "#2 point libre sur la sphère #1"
    {.code = codePointLibreSphere, .phrase = 2051, .nbReels = 6, .nbAntecedents = 1, .nbExpressions = 1, .categorie = categoriePoint, .usages = usageDessinable, .libre = TgenreLibre::sphere, .arguments = {{genreSphere, 1}, {itemPas, 1, 6, pasUn}}},
    // 207: "#4 intersection de la sphère #3 et du demi-espace (#1,#2)"
    {.code = codeCalotte, .phrase = 2126, .nbAntecedents = 5, .categorie = categorieCalotte, .arguments = {{genrePlan, 1}, {genrePoint, 4}, {genreSphere, 5}}},
    // 208: "#3 périmètre du polygone #2 (unité de longueur #1)"
    {.code = codePerimetre, .phrase = 2152, .nbReels = 1, .nbAntecedents = 1, .categorie = categorieReel, .arguments = {{genreUnite}, {genrePolygone, 1}}},
    // 209: "#3 image du polygone #1 par la transformation #2"
    {.code = codeImagePolygone, .phrase = 2079, .nbAntecedents = 2, .categorie = categoriePolygone, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genrePolygone, 1}, {genreTransformation, 2}}},
    // 210: "#3 cercle d'intersection des sphères #1 et #2"
    {.code = codeCercleIntersectionSpheres, .phrase = 2080, .nbReels = 10, .nbAntecedents = 2, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreSphere, 1}, {genreSphere, 2}}},
    // 211: "#6 prisme régulier d'axe #2, hauteur #3, base de sommet #4 à #5 côtés (unité de longueur #1)"
    {.code = codePrismeRegulier, .phrase = 2127, .nbReels = 3, .nbAntecedents = 3, .nbExpressions = 2, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genreDroiteMunie, 1}, {genreDistance, 1, 1}, {genrePoint, 3}, {genreNombre, 2, 2}}},
    // 212: "#6 pyramide régulière d'axe #2, hauteur #3, base de sommet #4 à #5 côtés (unité de longueur #1)"
    {.code = codePyramideReguliere, .phrase = 2128, .nbReels = 3, .nbAntecedents = 3, .nbExpressions = 2, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe, .arguments = {{genreUnite}, {genreDroiteMunie, 1}, {genreDistance, 1, 1}, {genrePoint, 3}, {genreNombre, 2, 2}}},
    // 213: "#2 polyèdre enveloppe convexe de #1"
    {.code = codePolyedreEnveloppe, .phrase = 2129, .categorie = categoriePolyedre, .usages = usageDessinable | usageAntecedentsDeListe | usageSolide | usageConvexe, .arguments = {{itemMembresEnveloppe}}},
    // 214: "#3 plan d'équation #2 dans le repère #1"
    {.code = codePlanEquation, .phrase = 2091, .varianteUnite = true, .nbReels = 8, .nbAntecedents = 1, .nbExpressions = 5, .categorie = categoriePlan, .arguments = {{genreRepere, 1}, {itemEquationPlan}}},
    // 216: "#4 fonction: (#1,#2)|->#3"
    {.code = codeFonctionDeuxVariables, .phrase = 2174, .varianteUnite = true, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction2, .genreFonction = base::fonctionFormule, .arguments = {{genreVariable, 1}, {genreDeuxiemeVariable, 1}, {genreExpressionDeuxVariables, 1, 1}}},
    // 217: "#5 fonction: (#1,#2,#3)|->#4"
    {.code = codeFonctionTroisVariables, .phrase = 2172, .varianteUnite = true, .nbReels = 1, .nbExpressions = 1, .categorie = categorieFonction3, .genreFonction = base::fonctionFormule, .arguments = {{genreVariable, 1}, {genreDeuxiemeVariable, 1}, {genreTroisiemeVariable, 1}, {genreExpressionTroisVariables, 1, 1}}},
    // 218: "#7 graphe de #2 sur [#3] x [#5] (#4 x #6 points, repère #1)"
    {.code = codeGrapheDeuxVariables, .phrase = 2085, .varianteUnite = true, .nbReels = 6, .nbAntecedents = 2, .nbExpressions = 6, .categorie = categorieMaillage, .usages = usageDessinable, .arguments = {{genreRepere, 1}, {genreFonction2, 2}, {genreIntervalle, 3, 3}, {genreNombre, 1, 1}, {genreIntervalle, 5, 5}, {genreNombre, 2, 2}}},
    // 219: "#6 lieu du point #5, pilotes #1 et #3 (#2 x #4 points)"
    {.code = codeLieuDeuxPilotes, .phrase = 2063, .varianteUnite = true, .nbReels = 2, .nbAntecedents = 3, .nbExpressions = 2, .categorie = categorieMaillage, .usages = usageDessinable, .arguments = {{genrePilote, 1}, {genreNombre, 1, 1}, {genrePilote, 2}, {genreNombre, 2, 2}, {genrePoint, 3}}},
    // 230: "#1 point donné"
    {.code = codePointDonne, .phrase = 2423, .nbReels = 3, .categorie = categoriePoint, .usages = usageDonne},
    // 231: "#1 demi-droite donnée"
    {.code = codeDemiDroiteDonnee, .phrase = 2424, .nbReels = 6, .categorie = categorieDemiDroite, .usages = usageDonne},
    // 232: "#1 cercle donné"
    {.code = codeCercleDonne, .phrase = 2425, .nbReels = 10, .categorie = categorieCercle, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 233: "#1 réel donné"
    {.code = codeReelDonne, .phrase = 2426, .nbReels = 1, .categorie = categorieReel, .usages = usageDonne},
    // 234: "#1 vecteur donné"
    {.code = codeVecteurDonne, .phrase = 2427, .nbReels = 3, .categorie = categorieVecteur, .usages = usageDonne},
    // 235: "#1 repère donné"
    {.code = codeRepereDonne, .phrase = 2428, .nbReels = 12, .categorie = categorieRepere, .usages = usageDonne},
    // 236: "#1 unité de longueur donnée"
    {.code = codeUniteDonnee, .phrase = 2429, .nbReels = 1, .categorie = categorieUniteLongueur, .usages = usageDonne},
    // 237: "#1 transformation donnée"
    {.code = codeTransformationDonnee, .phrase = 2430, .nbReels = 12, .categorie = categorieTransformation, .usages = usageDonne},
    // 238: "#1 arc donné"
    {.code = codeArcDonne, .phrase = 2431, .nbReels = 11, .categorie = categorieArc, .usages = usageDonne},
    // 239: "#1 fonction donnée"
    {.code = codeFonctionDonnee, .phrase = 2432, .categorie = categorieFonction, .usages = usageDonne},
    // 240: "#1 suite donnée"
    {.code = codeSuiteDonnee, .phrase = 2433, .categorie = categorieSuite, .usages = usageDonne},
    // 241: "#1 fonction à 2 variables donnée"
    {.code = codeFonctionDeuxVariablesDonnee, .phrase = 2434, .categorie = categorieFonction2, .usages = usageDonne},
    // 242: "#1 fonction à 3 variables donnée"
    {.code = codeFonctionTroisVariablesDonnee, .phrase = 2435, .categorie = categorieFonction3, .usages = usageDonne},
    // 243: "#3 fonction: #1|->#2"
    {.code = codeFonctionDeuxVariablesPrototype, .phrase = 2176, .categorie = categorieFonction2, .usages = usageDonne, .genreFonction = base::fonctionConstruction},
    // 244: "#3 fonction: #1|->#2"
    {.code = codeFonctionTroisVariablesPrototype, .phrase = 2176, .categorie = categorieFonction3, .usages = usageDonne, .genreFonction = base::fonctionConstruction},
    // 245: "#3 fonction: #1|->#2"
    {.code = codeFonctionUneVariablePrototype, .phrase = 2176, .categorie = categorieFonction, .usages = usageDonne, .genreFonction = base::fonctionConstruction},
    // 246: "#1 variable muette"
    {.code = codeVariableMuette, .phrase = 2197, .nbReels = 1, .categorie = categorieReel, .usages = usageDonne},
    // 247: "#1 droite donnée"
    {.code = codeDroiteDonnee, .phrase = 2443, .nbReels = 9, .categorie = categorieDroite, .usages = usageDonne},
    // 248: "#1 segment donné"
    {.code = codeSegmentDonne, .phrase = 2444, .nbReels = 6, .categorie = categorieSegment, .usages = usageDonne},
    // 249: "#1 polyèdre donné"
    {.code = codePolyedreDonne, .phrase = 2437, .categorie = categoriePolyedre, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 250: "#1 sphère donnée"
    {.code = codeSphereDonnee, .phrase = 2438, .nbReels = 4, .categorie = categorieSphere, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 251: "#1 cône donné"
    {.code = codeConeDonne, .phrase = 2440, .categorie = categorieCone, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 252: "#1 cylindre donné"
    {.code = codeCylindreDonne, .phrase = 2441, .categorie = categorieCylindre, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 253: "#1 tronc de cône donné"
    {.code = codeTroncConeDonne, .phrase = 2439, .categorie = categorieTroncCone, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 254: "#1 polygone convexe donné"
    {.code = codePolygoneDonne, .phrase = 2442, .categorie = categoriePolygone, .usages = usageDessinable | usageSolide | usageConvexe | usageDonne},
    // 255: "#1 plan donné"
    {.code = codePlanDonne, .phrase = 2436, .nbReels = 13, .categorie = categoriePlan, .usages = usageDonne},
};
constexpr int nombreLignes = static_cast<int>(std::size(lignes));
constexpr int nombrePhrases = dernierePhraseConstruction - premierePhraseConstruction + 1;

// Sentences that several codes share, or older ones, and the code the reader takes for them.
struct Preference {
    std::uint16_t phrase;
    std::uint16_t code;
};
constexpr Preference preferences[] = {
    {2200, codeCalculAlgebrique}, {2201, codeCalculAlgebrique},        // "#2 = #1" makes a real, never a vector
    {2175, codeFonctionUneVariable}, {2176, codeFonctionUneVariable},  // never a prototype's function
};
constexpr Preference lectureSeule[] = {{2445, codeUniteDonnee}};  // read as 2429

constexpr int indicePhrase(std::uint16_t phrase) {
    return phrase >= premierePhraseConstruction && phrase <= dernierePhraseConstruction
               ? phrase - premierePhraseConstruction
               : -1;
}

constexpr std::array<std::int16_t, 256> construitIndex() {
    std::array<std::int16_t, 256> index{};
    index.fill(-1);
    for (int i = 0; i < nombreLignes; ++i) index[lignes[i].code] = static_cast<std::int16_t>(i);
    return index;
}
constexpr auto indexCodes = construitIndex();

constexpr std::array<std::uint8_t, nombrePhrases> construitInverse() {
    std::array<std::uint8_t, nombrePhrases> inverse{};
    for (const auto& l : lignes)
        for (int variante = 0; variante <= (l.varianteUnite ? 1 : 0); ++variante) {
            const int i = indicePhrase(static_cast<std::uint16_t>(l.phrase - variante));
            if (i >= 0 && inverse[i] == 0) inverse[i] = l.code;
        }
    for (const auto& p : preferences) inverse[indicePhrase(p.phrase)] = static_cast<std::uint8_t>(p.code);
    for (const auto& p : lectureSeule) inverse[indicePhrase(p.phrase)] = static_cast<std::uint8_t>(p.code);
    return inverse;
}
constexpr auto inverse = construitInverse();

constexpr const TligneCatalogue* trouveLigne(std::uint16_t code) {
    return code < 256 && indexCodes[code] >= 0 ? &lignes[indexCodes[code]] : nullptr;
}

constexpr std::uint16_t phrasesCategories[categorieMax + 1] = {
    0,    9906, 9940, 9922, 9937, 9907, 9908, 9909, 9910, 9911, 9912, 0,    0,    0,    9915, 9916, 9917, 9918,
    0,    0,    9920, 0,    9924, 9935, 9936, 9925, 9938, 9926, 9913, 9928, 9929, 9927, 9930, 9931, 9941};

constexpr int compte(std::uint16_t usage) {
    int n = 0;
    for (const auto& l : lignes) n += (l.usages & usage) != 0;
    return n;
}

constexpr const char* verifie() {
    int variantes = 0, libres = 0;
    for (int i = 0; i < nombreLignes; ++i) {
        const auto& l = lignes[i];
        if (l.code == 0) return "a code lies outside 1..255";
        if (i > 0 && lignes[i - 1].code >= l.code) return "codes out of order or written twice";
        if (l.categorie > categorieMax || phrasesCategories[l.categorie] == 0)
            return "a row has a category without a type name";
        if (indicePhrase(l.phrase) < 0 || (l.varianteUnite && indicePhrase(l.phrase - 1) < 0))
            return "a sentence lies outside the creation sentences";
        variantes += l.varianteUnite;
        if (l.libre != TgenreLibre::aucun) {
            ++libres;
            // No code above 207 is free.
            if (l.code > 207) return "a free code above 207";
            const TobjetLibre& genre = objetLibreDeGenre(l.libre);
            if (genre.nbReels == 0 || genre.premierReel + genre.nbReels - 1 > l.nbReels)
                return "a free object placed by reals it does not have";
        }
        if ((l.delimiteurs != nullptr) != (l.code == codeDroiteDeuxPoints || l.code == codeDemiDroiteDeuxPoints ||
                                           l.code == codeSegmentDeuxPoints))
            return "a line by two points lacks its brackets";
        if ((l.usages & usageConvexe) && !(l.usages & usageSolide)) return "a convex object without a solid";
        if ((l.categorie == categorieCommande) != (l.commande != TgenreCommande::aucune))
            return "a command without its kind, or a kind for an object that is no command";
        if (l.commande == TgenreCommande::zoomSurPoint) return "a kind of command the space does not run";
        if (l.nbReels > 13 || l.nbAntecedents > 6 || l.nbExpressions > 6) return "a row is larger than any object";
        for (const TitemArgument& i : l.arguments)
            if (i.genre != 0 && !genreConnu(i.genre)) return "an argument item of no known kind";
    }
    if (nombreLignes != 186) return "186 codes have a row";
    if (variantes != 41) return "41 codes have a unit variant";
    if (libres != 15) return "15 codes make free objects";
    if (compte(usageDessinable) != 98) return "98 codes are drawable";
    for (const auto& l : lignes)
        for (int variante = 0; variante <= (l.varianteUnite ? 1 : 0); ++variante) {
            const auto phrase = static_cast<std::uint16_t>(l.phrase - variante);
            if (inverse[indicePhrase(phrase)] == l.code) continue;
            bool prefere = false;
            for (const auto& p : preferences) prefere = prefere || p.phrase == phrase;
            if (!prefere) return "two codes share a sentence without a preference";
        }
    for (const auto& p : lectureSeule)
        for (const auto& l : lignes)
            if (l.phrase == p.phrase || (l.varianteUnite && l.phrase - 1 == p.phrase))
                return "a row claims a reading-only sentence";
    // The predefined objects of every new figure.
    constexpr std::uint16_t predefinis[][2] = {
        {codeRepere, categorieRepere}, {codeUniteLongueur, categorieUniteLongueur}, {codeVariableReelleLibre, categorieReel},
        {codeVecteurPredefini, categorieVecteur}, {codePointCoordonnees, categoriePoint},
        {codeDroiteMunieRepere, categorieDroite}, {codePlanMuniRepere, categoriePlan}};
    for (const auto& p : predefinis) {
        const TligneCatalogue* l = trouveLigne(p[0]);
        if (!l || l->categorie != p[1]) return "a predefined object's code has no matching row";
    }
    return nullptr;
}

static_assert(verifie() == nullptr);

// Plain and constant-initialised: the unload routine may clear it before or after the static
// destructors.
std::array<TcalculConstruction, 256> calculs{};

}  // namespace

std::span<const TligneCatalogue> lignesCatalogue() { return lignes; }

const TligneCatalogue* ligneCatalogue(std::uint16_t code) { return trouveLigne(code); }

bool usageCode(std::uint16_t code, std::uint16_t usage) {
    const TligneCatalogue* l = trouveLigne(code);
    return l && (l->usages & usage) != 0;
}

TgenreLibre genreLibre(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->libre : TgenreLibre::aucun;
}

bool codeLibre(std::uint16_t code) { return genreLibre(code) != TgenreLibre::aucun; }

bool codeDessinable(std::uint16_t code) { return usageCode(code, usageDessinable); }

bool codeNommeParDeuxPoints(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l && l->delimiteurs != nullptr;
}

std::span<const TitemArgument> argumentsConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return {};
    std::size_t n = 0;
    while (n < std::size(l->arguments) && l->arguments[n].genre != 0) ++n;
    return {l->arguments, n};
}

void catalogueConstruction(std::uint16_t code, std::uint16_t& phrase, std::uint8_t& nbAntecedents,
                           std::uint8_t& nbReels, std::uint8_t& nbExpressions, TcategorieObjet& categorie) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return;
    phrase = l->phrase;
    nbAntecedents = l->nbAntecedents;
    nbReels = l->nbReels;
    nbExpressions = l->nbExpressions;
    categorie = l->categorie;
}

std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return 0;
    return avecUnite && l->varianteUnite ? static_cast<std::uint16_t>(l->phrase - 1) : l->phrase;
}

TcategorieObjet categorieConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->categorie : 0;
}

std::uint16_t constructionDePhrase(std::uint16_t phrase) {
    const int i = indicePhrase(phrase);
    return i < 0 ? 0 : inverse[static_cast<std::size_t>(i)];
}

std::uint16_t phraseNomCategorie(std::uint16_t categorie) {
    return categorie <= categorieMax ? phrasesCategories[categorie] : 0;
}

const char* defautCatalogue() { return verifie(); }

bool enregistreCalculs(std::span<const TenregistrementCalcul> famille) {
    for (std::size_t i = 0; i < famille.size(); ++i) {
        const auto& e = famille[i];
        if (!trouveLigne(e.code) || !e.calcul) return false;
        if (calculs[e.code] && calculs[e.code] != e.calcul) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (famille[j].code == e.code && famille[j].calcul != e.calcul) return false;
    }
    for (const auto& e : famille) calculs[e.code] = e.calcul;
    return true;
}

TcalculConstruction calculConstruction(std::uint16_t code) { return code < 256 ? calculs[code] : nullptr; }

void oublieCalculs() { calculs.fill(nullptr); }

}  // namespace kr
