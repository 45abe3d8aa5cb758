/*
 * Checks which objects of a figure each eligibility code selects, and which code each command and
 * drawing style asks for. The fixture fills a figure with descriptors made by hand, one for each
 * case that the codes must tell apart; the tests then ask for the set of a code and compare it,
 * turned into a list of increasing numbers, with the expected one. Some tests change marks, the
 * object count or the protection of predefined objects first, which is harmless to the others
 * since every test has its own figure. The tests without the fixture check the number tables and
 * the installation of the hook, whose shared state has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/tests/objetessai.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/eligibilite.h"
#include "space/ui/selectionobjet.h"

namespace kr {
namespace {

// A figure with one object of each kind the codes tell apart, made by hand: the codes read
// descriptors only.
class Eligibilite : public ::testing::Test {
public:
    // The order of the members matters: figure is made first, f refers to it, and the object
    // numbers further down are initialised by calls to ajoute, which writes through f.
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;

    // Adds a descriptor after the last object and returns its number. The count is raised first,
    // so the new number equals the new count. The descriptor is emptied before it is filled, and
    // the category is derived from the construction code, so the two cannot disagree. Nothing
    // checks the capacity of the table; the caller keeps the number of objects small.
    int ajoute(std::uint8_t code, std::uint16_t marques = 0) {
        const int n = ++f.nombreObjets;
        TdescripteurObjet& d = objetNumero(f, n);
        d = TdescripteurObjet{};
        d.codeConstruction = code;
        d.categorie = categorieConstruction(code);
        d.marques = marques;
        return n;
    }

    // The user objects of the code's set, increasing.
    std::vector<int> eligibles(std::uint16_t code, bool pointage = false) {
        TensembleObjets s;
        objetsEligibles(f, code, pointage, s);
        std::vector<int> v;
        // The scan goes up to the capacity and not to the object count, so that a number past the
        // last object would show up as a failure. It starts at the first user object, leaving out
        // the predefined ones that every figure has.
        for (int n = premierObjetUtilisateur; n <= capaciteObjets; ++n)
            if (s.contient(static_cast<unsigned>(n))) v.push_back(n);
        return v;
    }
    // Like eligibles, but from number 0, so the predefined objects appear too, and through the
    // form of the call that has no picking flag.
    std::vector<int> tousEligibles(std::uint16_t code) {
        TensembleObjets s;
        objetsEligibles(f, code, s);
        std::vector<int> v;
        for (int n = 0; n <= capaciteObjets; ++n)
            if (s.contient(static_cast<unsigned>(n))) v.push_back(n);
        return v;
    }

    // The members are initialised in this order, so each number is greater than the one before.
    // The expected lists in the tests must follow the same order, or be sorted.
    const int pointLibre = ajoute(codePointLibreEspace);
    const int pointSurSegment = ajoute(codePointSurSegment);
    const int segment2P = ajoute(codeSegmentDeuxPoints);
    const int demiDroite2P = ajoute(codeDemiDroiteDeuxPoints);
    const int droite2P = ajoute(codeDroiteDeuxPoints);
    const int cercle = ajoute(codeCercleCentreRayon);
    const int arc = ajoute(codeArcAxe);
    const int polygone = ajoute(codePolygoneSommets);
    const int polyedre = ajoute(codePolyedreSommets);
    const int sphere = ajoute(codeSphere);
    const int patron = ajoute(codePatron);
    const int cylindre = ajoute(codeCylindre);
    const int cone = ajoute(codeCone);
    const int tronc = ajoute(codeTroncCone);
    const int maillage = ajoute(codeGrapheDeuxVariables);
    const int affichage = ajoute(codeAffichageTexte);
    // The one object with this mark: code 101 takes it, while entierIntervalle next to it belongs
    // to code 102.
    const int reelBoucle = ajoute(codeReelDansIntervalle, marqueAutreSolution);
    const int entierIntervalle = ajoute(codeEntierDansIntervalle);
    const int reelLibre = ajoute(codeVariableReelleLibre);
    const int pointDonne = ajoute(codePointDonne);
    // Protected, but otherwise an ordinary point: code 1 takes it, while code 54 leaves it out.
    const int pointProtege = ajoute(codeMilieu, marqueProtege);
    const int cercleCache = ajoute(codeCercleCentrePoint);
    // Access to this point is forbidden, so it is missing from every expected list of the big
    // table; a test of its own covers it.
    const int pointInterdit = ajoute(codeMilieu, marqueAccesInterdit);
    const int pointSansPilotage = ajoute(codePointLibrePlan, marqueSansPilotage);
    const int segmentLimite = ajoute(codeSegmentNomme);
    const int cercleDonne = ajoute(codeCercleDonne);
    const int droiteDonnee = ajoute(codeDroiteDonnee);
    const int pointPolygone = ajoute(codePointLibrePolygone);
    const int pointSphere = ajoute(codePointLibreSphere);
    const int planMuni = ajoute(codePlanMuniRepere);
    const int planNomme = ajoute(codePlanNomme);
    const int droiteMunie = ajoute(codeDroiteMunieRepere);
    // Carries two marks at once. Code 77 takes it for its protection, while code 79 does not take
    // it in spite of its other mark.
    const int interditProtege = ajoute(codeVariableReelleLibre, marqueSansPilotage | marqueProtege);

    // Runs after all the members have their numbers. One circle is made hidden through its style,
    // and one segment is limited by the polyhedron, whose number is stored in the descriptor.
    Eligibilite() {
        objetNumero(f, cercleCache).style.motStyle = styleNonDessine;
        objetNumero(f, segmentLimite).boiteLimite = static_cast<std::uint8_t>(polyedre);
    }
};

TEST_F(Eligibilite, EachCodeSelectsItsKindOfObject) {
    // The points that most lists start from. The midpoint with forbidden access is left out on
    // purpose.
    const std::vector<int> points{pointLibre, pointSurSegment, pointDonne, pointProtege,
                                  pointSansPilotage, pointPolygone, pointSphere};
    // Sorting after the insertion matters, since eligibles gives increasing numbers and the
    // vectors are compared element by element.
    const auto avec = [&](std::vector<int> v, std::initializer_list<int> autres) {
        v.insert(v.end(), autres);
        std::sort(v.begin(), v.end());
        return v;
    };
    const std::vector<int> fermes{cercle, polygone, polyedre, sphere, cylindre, cone, tronc, cercleCache, cercleDonne};
    const std::vector<int> libresPilotables{pointLibre, pointSurSegment, reelBoucle, entierIntervalle, reelLibre,
                                            pointPolygone, pointSphere};
    struct Cas {
        std::uint16_t code;
        bool pointage;
        std::vector<int> attendus;
    };
    // Rows with the same code and both values of pointage show what picking changes. For code 12
    // and the line fields it adds the segment and the half-line through two points; for code 8 it
    // adds nothing. segmentLimite stays out of code 12 even when picking.
    const Cas cas[] = {
        {1, false, points},
        {3, false, {cercle, cercleCache, cercleDonne}},
        {4, false, {arc}},
        {7, false, fermes},
        {27, false, fermes},
        {8, false, avec(points, {planMuni, planNomme})},
        {8, true, avec(points, {planMuni, planNomme})},
        {9, false, {pointSurSegment, reelBoucle, entierIntervalle}},
        {10, false, avec(points, {segment2P, segmentLimite})},
        {11, false, avec(points, {demiDroite2P})},
        {12, false, avec(points, {droite2P, droiteDonnee, droiteMunie})},
        {12, true, avec(points, {segment2P, demiDroite2P, droite2P, droiteDonnee, droiteMunie})},
        // Line fields take what point-or-line fields take.
        {eligibiliteLignes, false, avec(points, {droite2P, droiteDonnee, droiteMunie})},
        {eligibiliteLignes, true, avec(points, {segment2P, demiDroite2P, droite2P, droiteDonnee, droiteMunie})},
        {eligibiliteTracables, false,
         {pointLibre, pointSurSegment, segment2P, demiDroite2P, droite2P, cercle, arc, polygone, polyedre, maillage,
          pointProtege, cercleCache, pointSansPilotage, segmentLimite, cercleDonne, pointPolygone, pointSphere,
          droiteMunie}},
        {20, false, avec({}, {pointLibre, pointSurSegment, droite2P, cercle, arc, polygone, polyedre, sphere, patron,
                              cylindre, cone, tronc, maillage, affichage, reelBoucle, entierIntervalle, reelLibre,
                              pointDonne, cercleCache, pointSansPilotage, segmentLimite, cercleDonne, droiteDonnee,
                              pointPolygone, pointSphere, planMuni, planNomme, droiteMunie})},
        {21, false, avec(points, {droiteMunie})},
        {23, false, avec(points, {planMuni})},
        {24, false, {polyedre}},
        {25, false, {sphere}},
        {26, false, {polyedre, sphere, patron, cylindre, cone, tronc}},
        {28, false, {polygone}},
        {29, false, {pointLibre, pointSurSegment, polygone, polyedre, pointProtege, pointSansPilotage, pointPolygone,
                     pointSphere}},
        {30, false, {pointLibre, pointSurSegment, polygone, pointProtege, pointSansPilotage, pointPolygone,
                     pointSphere}},
        {54, false, {pointLibre, pointSurSegment, pointDonne, pointSansPilotage, pointPolygone, pointSphere}},
        {65, false, avec(fermes, {patron})},
        {73, false, {pointLibre, pointSurSegment, pointPolygone, pointSphere}},
        {74, false, {reelBoucle, entierIntervalle, reelLibre}},
        {75, false, libresPilotables},
        {77, false, {pointProtege, interditProtege}},
        {79, false, {pointSansPilotage}},
        {80, false, libresPilotables},
        {96, false, {segmentLimite}},
        {eligibiliteAucun, false, {}},
        {98, false, avec(points, {reelBoucle, entierIntervalle, reelLibre, interditProtege})},
        {101, false, {reelBoucle}},
        {102, false, {entierIntervalle}},
        {103, false, avec(libresPilotables, {pointSansPilotage, interditProtege})},
        {105, false, avec(libresPilotables, {pointSansPilotage, interditProtege})},
        {104, false, {pointSurSegment, reelBoucle, entierIntervalle, pointPolygone, pointSphere}},
        {109, false, {cone}},
        {110, false, {tronc}},
        {111, false, {cylindre}},
        {112, false, {maillage}},
    };
    // The code is printed with a failure, as the lists of numbers alone do not tell which row went
    // wrong.
    for (const Cas& c : cas) EXPECT_EQ(eligibles(c.code, c.pointage), c.attendus) << "code " << c.code;
    // The form without the flag is the one that does not pick.
    TensembleObjets sansDrapeau, nonPointage;
    objetsEligibles(f, eligibilitePointsOuDroites, sansDrapeau);
    objetsEligibles(f, eligibilitePointsOuDroites, false, nonPointage);
    EXPECT_EQ(sansDrapeau, nonPointage);
}

TEST_F(Eligibilite, DrawnAndHiddenObjectsGoToHideAndShow) {
    const auto contient = [](const std::vector<int>& v, int n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    const std::vector<int> caches = eligibles(codeEligibiliteDuStyle(46));
    const std::vector<int> dessines = eligibles(codeEligibiliteDuStyle(45));
    // An exact comparison: the circle made hidden in the constructor is the single user object
    // that can be shown again.
    EXPECT_EQ(caches, std::vector<int>{cercleCache});
    EXPECT_TRUE(contient(dessines, cercle));
    EXPECT_FALSE(contient(dessines, cercleCache));
    // This point is drawn, but its protection keeps it from being hidden.
    EXPECT_FALSE(contient(dessines, pointProtege));
    EXPECT_FALSE(contient(dessines, reelLibre));  // not drawable
    // Hiding may take o and the axes, which a new figure leaves open.
    const std::vector<int> aCacher = tousEligibles(codeEligibiliteDuStyle(45));
    // The list is increasing, so o at its front also means that no predefined object with a lower
    // number was taken.
    EXPECT_EQ(aCacher.front(), objetOrigine);
    EXPECT_TRUE(contient(aCacher, objetAxeZ));

    // Wide lines never go to points, frames, displays or meshes.
    const std::vector<int> lignes = eligibles(codeEligibiliteDuStyle(23));
    EXPECT_TRUE(contient(lignes, segment2P));
    EXPECT_TRUE(contient(lignes, cercleCache));
    for (int n : {pointLibre, pointSurSegment, affichage, maillage, pointProtege})
        EXPECT_FALSE(contient(lignes, n)) << n;
    // Dotted lines: straight objects and curves only.
    const std::vector<int> pointilles = eligibles(codeEligibiliteDuStyle(25));
    // Checks every object found rather than a fixed list, so the rule holds for all of them.
    for (int n : pointilles)
        EXPECT_TRUE(objetNumero(f, n).categorie == categorieSegment || objetNumero(f, n).categorie == categorieDroite ||
                    objetNumero(f, n).categorie == categorieDemiDroite)
            << n;
    // Also makes sure that the list is not empty, in which case the loop above would have passed
    // without checking anything.
    EXPECT_TRUE(contient(pointilles, droiteMunie));

    // Undo the limit of a drawing: what is not limited and not a display.
    const std::vector<int> sansLimite = eligibles(106);
    EXPECT_FALSE(contient(sansLimite, segmentLimite));
    EXPECT_FALSE(contient(sansLimite, affichage));
    EXPECT_TRUE(contient(sansLimite, segment2P));
}

TEST_F(Eligibilite, AccessForbiddenObjectsOnlyForTheDrawablesAndTheirOwnCode) {
    TensembleObjets s;
    objetsEligibles(f, eligibiliteDessinables, s);
    EXPECT_TRUE(s.contient(static_cast<unsigned>(pointInterdit)));
    EXPECT_TRUE(s.contient(objetOrigine));
    EXPECT_FALSE(s.contient(objetVecteurK));  // scanned from o
    // The comparison covers the whole table: no predefined object of a new figure has its access
    // forbidden.
    EXPECT_EQ(tousEligibles(eligibiliteAccesInterdit), std::vector<int>{pointInterdit});
    // Codes of several kinds, up to a number as high as 500, all with the picking flag on.
    for (std::uint16_t code : {0, 1, 12, 16, 19, 51, 78, 81, 99, 500}) {
        // s still holds the forbidden point from the first call, so the check below also needs
        // each call to start from an empty set.
        objetsEligibles(f, code, true, s);
        EXPECT_FALSE(s.contient(static_cast<unsigned>(pointInterdit))) << code;
    }
}

// A code for every number of the table still names only objects that exist.
TEST_F(Eligibilite, EveryNumberCodesStopAtTheObjectCount) {
    // Lowers the count while the descriptors beyond it stay filled in the table. A scan that
    // looked at descriptors without minding the count would still find them.
    f.nombreObjets = 5;
    const std::vector<int> unACinq{1, 2, 3, 4, 5};
    EXPECT_EQ(tousEligibles(eligibiliteTous), unACinq);
    // A number that belongs to no particular code gives the same objects as eligibiliteTous.
    EXPECT_EQ(tousEligibles(1234), unACinq);
    objetNumero(f, 4).marques |= marqueAccesInterdit;
    // Forbidding object 4 moves it from one set to the other: {1, 2, 3, 5} here, {4} for the code
    // of forbidden objects.
    EXPECT_EQ(tousEligibles(eligibiliteTous), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(tousEligibles(eligibiliteAccesInterdit), std::vector<int>{4});
}

TEST_F(Eligibilite, PredefinedObjectsFollowTheirFlags) {
    // A new figure leaves o and the axes open and protects the coordinate planes.
    EXPECT_EQ(tousEligibles(77).front(), objetPlanOxy);
    TensembleObjets s;
    objetsEligibles(f, 54, s);
    EXPECT_TRUE(s.contient(objetOrigine));
    fixeMarqueObjet(objetNumero(f, objetOrigine), marqueProtege, true);
    // The same code is asked again after the mark has changed, so the set must follow the
    // descriptor's present state.
    objetsEligibles(f, 54, s);
    EXPECT_FALSE(s.contient(objetOrigine));
    // Lines with a frame: the axes and the user's one, unless protected.
    fixeMarqueObjet(objetNumero(f, objetAxeY), marqueProtege, true);
    objetsEligibles(f, 95, s);
    EXPECT_TRUE(s.contient(objetAxeX));
    EXPECT_FALSE(s.contient(objetAxeY));
    EXPECT_TRUE(s.contient(static_cast<unsigned>(droiteMunie)));
    // An ordinary line through two points has no frame of its own, so code 95 leaves it out.
    EXPECT_FALSE(s.contient(static_cast<unsigned>(droite2P)));
}

TEST_F(Eligibilite, NothingEligibleOnlyWhenTheSetIsEmpty) {
    EXPECT_TRUE(aucunObjetEligible(f, eligibiliteAucun));
    EXPECT_FALSE(aucunObjetEligible(f, 24));
    EXPECT_TRUE(aucunObjetEligible(f, 100));  // no command object
    // An object of construction code 0, to see that code 100 does not take an object merely
    // because it has no known construction.
    const int sansCategorie = ajoute(0);
    EXPECT_TRUE(aucunObjetEligible(f, 100));
    // The new object has the highest number, so a last point below it means that it was not taken
    // for a point.
    EXPECT_TRUE(eligibles(eligibilitePoints).back() < sansCategorie);
    // Only o, the axes, the planes, two points and a segment left, o and the points forbidden.
    f.nombreObjets = static_cast<std::uint8_t>(segment2P);
    // The count now stops at the segment, the third user object; with both points and o forbidden,
    // no point is left.
    objetNumero(f, pointLibre).marques |= marqueAccesInterdit;
    objetNumero(f, pointSurSegment).marques |= marqueAccesInterdit;
    fixeMarqueObjet(objetNumero(f, objetOrigine), marqueAccesInterdit, true);
    // The pair of checks tells the two codes apart: the axes satisfy a field for points or lines,
    // but not one for points alone.
    EXPECT_FALSE(aucunObjetEligible(f, eligibilitePointsOuDroites));  // the axes
    EXPECT_TRUE(aucunObjetEligible(f, eligibilitePoints));
}

TEST(EligibiliteCodes, SelectionCommandsAndStyles) {
    // Each pair is a command and its expected code. Commands 0, 106 and 110 share code 81,
    // although 107, 108 and 109 between them have codes of their own.
    const std::pair<std::uint16_t, std::uint16_t> commandes[] = {
        {77, 75}, {84, 18}, {92, 19}, {96, 102}, {97, 101}, {98, 78}, {107, 80},
        {108, 79}, {109, 82}, {111, 77}, {116, 96}, {0, 81}, {106, 81}, {110, 81}};
    for (const auto& [commande, code] : commandes) EXPECT_EQ(codeEligibiliteDeCommande(commande), code) << commande;
    // Several codes cover a range of styles, tried at both ends: 16 and 22 give 54, then 23 and 24
    // give 52. A bound moved by one shows at once, as with 44, which gives 65, and 45, which gives
    // 16.
    const std::pair<std::uint16_t, std::uint16_t> styles[] = {
        {0, 51},  {15, 51}, {16, 54}, {22, 54}, {23, 52},  {24, 52}, {25, 53}, {26, 53}, {27, 112}, {34, 112},
        {35, 95}, {37, 95}, {38, 58}, {39, 65}, {44, 65}, {45, 16},  {46, 91}, {47, 51}, {101, 51}, {120, 51}};
    for (const auto& [style, code] : styles) EXPECT_EQ(codeEligibiliteDuStyle(style), code) << style;
}

TEST(EligibiliteCodes, InstallationFillsTheDispatchersHookAndThePickRadius) {
    const CrochetsEvenements avant = crochetsEvenements();
    const std::int32_t rayonAvant = distancePointage;
    // The hook and the radius are emptied first; values left by an earlier installation would
    // otherwise let the checks pass without the call doing anything.
    crochetsEvenements().codeEligibiliteDeCommande = nullptr;
    distancePointage = 0;
    installeEligibilite();
    ASSERT_NE(crochetsEvenements().codeEligibiliteDeCommande, nullptr);
    // Called through the hook, command 92 must give 19, the same answer as the direct function in
    // the table of commands.
    EXPECT_EQ(crochetsEvenements().codeEligibiliteDeCommande(92), 19);
    EXPECT_GT(distancePointage, 0);
    // Hooks and radius are global, so both return to their former values for the tests that
    // follow.
    crochetsEvenements() = avant;
    distancePointage = rayonAvant;
}

}  // namespace
}  // namespace kr
