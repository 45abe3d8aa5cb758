/*
 * Checks how the view of a figure is set, turned, recorded and passed on. A view is three angles,
 * from which the screen basis and the view direction are computed; the turning functions differ in
 * whether they also repaint, record the view in the history or wait between steps. Paints are
 * counted and timed by a creation hook that notes the clock in instantsPeintures, on a manual
 * clock where waiting matters. The hook, the clock and the table of open figures are global, so
 * TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "cacheessai.h"
#include "platform/dc.h"
#include "platform/timer.h"
#include "space/model/crochets.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/solids/vues.h"

namespace kr {
namespace {

using std::numbers::pi;

// The clock at each paint of the figure, noted by the step legend the painter asks for.
std::vector<std::uint32_t> instantsPeintures;

// The starting view has three different non-zero angles, so a swapped or ignored angle shows up in
// the comparisons.
class Vues : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        enregistreBlocDessin();
        enregistreVues();
        plat::ensureGuiApplication();
        vue(0.3, -0.2, 0.1);
        segment({0, 0, 0}, {1, 2, 3});
        prepareDessinComplet(f);
    }
    // These globals outlive the fixture: a hook left set would go on noting paints in later tests,
    // and a filled place in the table would point to a figure that is gone.
    void TearDown() override {
        crochetsCreation.definitionMathObjet = nullptr;
        plat::useManualClock(false);
        for (TfigureKorimble*& place : tableFiguresOuvertes) place = nullptr;
        Caches::TearDown();
    }

    // Each later paint of the figure notes the clock in instantsPeintures.
    void chronometrePeintures() {
        instantsPeintures.clear();
        crochetsCreation.definitionMathObjet = [](const TfigureKorimble&, int) {
            instantsPeintures.push_back(plat::tickCount());
            return std::string();
        };
        // The painter asks for a definition while steps are under review; step 1 is given the last
        // object so that there is one to ask for.
        f.revueEtapes = 1;
        f.etapeRevue = 1;
        f.objetsEtapes[0] = static_cast<std::uint8_t>(f.nombreObjets);
    }
    // Same order as a history entry, so the two can be compared directly.
    std::array<double, 3> angles(const TfigureKorimble& g) const {
        return {g.angleVertical, g.angleHorizontal, g.angleFrontal};
    }
    static void attendsVecteur(const std::array<double, 3>& v, std::array<double, 3> attendu, double e) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(v[i], attendu[i], e) << "component " << i;
    }
    // Records n views whose vertical angle is their rank 1..n from the first.
    void memoriseVuesNumerotees(int premier, int n) {
        // The angle serves as a label: memoriseVue stores it as it stands, so the first component
        // of an entry tells which recording it came from.
        for (int k = premier; k < premier + n; ++k) {
            f.angleVertical = k;
            memoriseVue(f);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// History

TEST_F(Vues, leMilleEtUniemeEnregistrementOublieLesCentPlusAnciennes) {
    // Dropping 100 of 1000 entries and adding one gives 901. The others slide down: label 101 goes
    // from index 100 to 0 and label 1000 to 899, and the new 1001 takes index 900. courante and
    // derniere are ranks counted from 1, so rank 901 is index 900.
    memoriseVuesNumerotees(1, 1000);
    ASSERT_NE(f.historiqueVues, nullptr);
    EXPECT_EQ(f.historiqueVues->courante, 1000);
    memoriseVuesNumerotees(1001, 1);
    const ThistoriqueVues& h = *f.historiqueVues;
    EXPECT_EQ(h.courante, 901);
    EXPECT_EQ(h.derniere, 901);
    EXPECT_EQ(h.vues[0][0], 101);
    EXPECT_EQ(h.vues[899][0], 1000);
    EXPECT_EQ(h.vues[900][0], 1001);
    EXPECT_EQ(h.vues[900][1], f.angleHorizontal);
}

// Six entries, three steps back and one forward leave entry 4 current. Recording 40 then takes
// rank 5 and makes it the last, so the old entries 5 and 6 can no longer be reached.
TEST_F(Vues, revenirEnArriereEtEnregistrerOublieLesVuesSuivantes) {
    memoriseVuesNumerotees(1, 6);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(vuePrecedente(f));
    EXPECT_EQ(f.historiqueVues->courante, 3);
    EXPECT_EQ(f.angleVertical, 3);  // the entry's view is set
    EXPECT_EQ(f.historiqueVues->derniere, 6);
    ASSERT_TRUE(vueSuivante(f));
    EXPECT_EQ(f.angleVertical, 4);
    f.angleVertical = 40;
    memoriseVue(f);
    EXPECT_EQ(f.historiqueVues->courante, 5);
    EXPECT_EQ(f.historiqueVues->derniere, 5);
    EXPECT_FALSE(vueSuivante(f));
}

// A refused step returns false and leaves the current rank and the angles as they were, so the
// steps after it still land on the right view.
TEST_F(Vues, auxDeuxBoutsDeLHistoriqueRienNeChange) {
    EXPECT_FALSE(vuePrecedente(f));  // no history yet
    EXPECT_FALSE(vueSuivante(f));
    EXPECT_EQ(f.historiqueVues, nullptr);
    memoriseVuesNumerotees(1, 2);
    ASSERT_TRUE(vuePrecedente(f));
    const auto avant = angles(f);
    f.figureModifiee = 0;
    EXPECT_FALSE(vuePrecedente(f));
    EXPECT_EQ(f.historiqueVues->courante, 1);
    ASSERT_TRUE(vueSuivante(f));
    EXPECT_FALSE(vueSuivante(f));
    EXPECT_EQ(f.historiqueVues->courante, 2);
    EXPECT_EQ(f.historiqueVues->derniere, 2);
    ASSERT_TRUE(vuePrecedente(f));
    EXPECT_EQ(angles(f), avant);
}

// A copy starts without a history, so releasing it cannot free the original's. The release hook
// leaves the pointer null, which lets the next recording start afresh.
TEST_F(Vues, lHistoriqueEstLibereAvecLaFigureEtUneCopieNEnAPas) {
    memoriseVue(f);
    TfigureKorimble* copie = nullptr;
    copieFigure(f, copie);
    EXPECT_EQ(copie->historiqueVues, nullptr);
    libereFigure(copie);
    ASSERT_NE(crochetsFigure().libereHistoriqueVues, nullptr);
    crochetsFigure().libereHistoriqueVues(f);
    EXPECT_EQ(f.historiqueVues, nullptr);
    memoriseVue(f);  // freed again by the fixture's figure release
}

TEST_F(Vues, uneVueStandardEstFixeeEtEnregistree) {
    memoriseVue(f);
    fixeVueEtMemorise(f, 0, 0, 0);
    attendsVecteur(f.directionVue, {1, 0, 0}, 1e-12);
    EXPECT_EQ(f.historiqueVues->courante, 2);
    EXPECT_EQ(f.historiqueVues->vues[1], (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(f.figureModifiee, 1);
}

// ---------------------------------------------------------------------------------------------
// Setting and turning the view

TEST_F(Vues, unChangementDeVueRefaitLesDessinsEcranSaufCeuxDesAffichages) {
    const std::uint8_t s = static_cast<std::uint8_t>(f.nombreObjets);
    // Copied by value, because the change of view remakes this record and a reference would lose
    // the old pixels.
    const TdessinLigne avant = commeDessin<TdessinLigne>(*dessinObjet(f, s));
    // Objects never screened: only the change of view can free their records.
    const std::uint8_t r = essai::creeObjet(f, codeVariableReelleLibre, "r", {}, {1, 1}, {"0"});
    const std::uint8_t a = essai::creeObjet(f, codeVariableReelleLibre, "a", {}, {1, 1}, {"0"});
    objetNumero(f, a).categorie = categorieAffichage;
    alloueDessinObjet(categoriePoint, placeDessin(f, r));
    alloueDessinObjet(categorieAffichage, placeDessin(f, a));
    // Kept to compare addresses: this record must survive the change of view, while that of r is
    // freed.
    const TdessinObjet* affichage = dessinObjet(f, a);
    f.figureModifiee = 0;

    changeAnglesDeVue(f, 0, pi / 2, pi / 2);
    EXPECT_EQ(angles(f), (std::array<double, 3>{0, pi / 2, pi / 2}));
    attendsVecteur(f.directionVue, {0, 0, 1}, 1e-12);
    EXPECT_EQ(dessinObjet(f, r), nullptr);
    EXPECT_EQ(dessinObjet(f, a), affichage);
    const TdessinLigne& apres = commeDessin<TdessinLigne>(*dessinObjet(f, s));
    EXPECT_NE(apres.segment.x[1] - apres.segment.x[0], avant.segment.x[1] - avant.segment.x[0]);
    EXPECT_EQ(f.figureModifiee, 1);
}

TEST_F(Vues, tournerSansRedessinerNeMarquePasLaFigure) {
    f.figureModifiee = 0;
    const auto debut = angles(f);
    const auto direction = f.directionVue;
    tourneVue(f, 1, 0, 0, 0.3);  // about the depth axis: the view direction stays
    EXPECT_EQ(f.figureModifiee, 0);
    attendsVecteur(f.directionVue, direction, 1e-9);
    const auto tournee = angles(f);
    EXPECT_GT(std::fabs(tournee[2] - debut[2]), 0.1);

    // Back to the starting view, so that the same 0.3 about an axis twice as long can be compared
    // with the first turn: the length must not scale the angle.
    vue(debut[0], debut[1], debut[2]);
    tourneVue(f, 2, 0, 0, 0.3);  // an axis of any length
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(angles(f)[i], tournee[i], 1e-12);
    tourneVue(f, 0, 0, 0, 1);  // a null axis turns nothing
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(angles(f)[i], tournee[i], 1e-12);
}

// The oblique parameters change after ligneX is saved and the basis is not recomputed here, so a
// different ligneEcranX proves that even a zero turn rebuilds it.
TEST_F(Vues, unTourNulRemetLaVueEnPlaceEtRepeint) {
    chronometrePeintures();
    const auto avant = angles(f);
    const auto ligneX = f.ligneEcranX;
    f.projectionOblique = 1;
    f.parametresOblique = {0.5, 0.25};
    f.figureModifiee = 0;
    EXPECT_TRUE(tourneVueEtRedessine(f, 1, 0, 0, 0));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(angles(f)[i], avant[i], 1e-12);
    EXPECT_GT(std::fabs(f.ligneEcranX[0] - ligneX[0]) + std::fabs(f.ligneEcranX[1] - ligneX[1]) +
                  std::fabs(f.ligneEcranX[2] - ligneX[2]),
              1e-3);
    EXPECT_EQ(instantsPeintures.size(), 1u);
    EXPECT_EQ(f.figureModifiee, 1);
}

// Unlike tourneVueEtRedessine, this function refuses a zero angle and returns false. With 0.1, the
// entry recorded is the view after the turn, not the one before.
TEST_F(Vues, unTourClavierDAngleNulNeFaitRienEtUnAutreEstEnregistre) {
    const auto avant = angles(f);
    EXPECT_FALSE(tourneVueEtMemorise(f, 0, 0, 1, 0));
    EXPECT_EQ(angles(f), avant);
    EXPECT_EQ(f.historiqueVues, nullptr);
    EXPECT_TRUE(tourneVueEtMemorise(f, 0, 0, 1, 0.1));
    EXPECT_NE(angles(f), avant);
    ASSERT_NE(f.historiqueVues, nullptr);
    EXPECT_EQ(f.historiqueVues->courante, 1);
    EXPECT_EQ(f.historiqueVues->vues[0], angles(f));
}

TEST_F(Vues, leTourAutourDeLAxeVerticalGardeLaHauteurDeLaDirectionDeVue) {
    // A copy, since the turn rewrites directionVue. The plain difference of the two azimuths works
    // below because the direction stays far from the jump of atan2 at pi.
    const auto d = f.directionVue;
    EXPECT_TRUE(tourneVueAutourAxeEcran(f, 0, 0, 1, 0.7));
    const auto& e = f.directionVue;
    EXPECT_NEAR(e[2], d[2], 1e-9);
    EXPECT_NEAR(std::hypot(e[0], e[1]), std::hypot(d[0], d[1]), 1e-9);
    // Its horizontal part turned by 0.7 one way.
    EXPECT_NEAR(std::fabs(std::atan2(e[1], e[0]) - std::atan2(d[1], d[0])), 0.7, 1e-9);
}

TEST_F(Vues, lesRotationsExporteesTournentLaSecondeFigureSeulement) {
    essai::FigureNeuve seconde;
    TfigureKorimble& g = *seconde;
    // A figure's number is its place in the table plus one: place 0 for number 1, place 4 for
    // number 5.
    tableFiguresOuvertes[0] = &f;
    f.numeroFigure = 1;
    tableFiguresOuvertes[4] = &g;
    g.numeroFigure = 5;
    f.exporteRotations = 1;
    g.importeRotations = 1;
    g.exporteRotations = 0;
    f.importeRotations = 0;
    calculeRepereEcran(g);

    ASSERT_TRUE(tourneVueEtMemorise(f, 0, 0, 1, 10 * pi / 180));
    EXPECT_EQ(angles(g), angles(f));
    attendsVecteur(g.directionVue, f.directionVue, 1e-12);
    EXPECT_EQ(g.historiqueVues, nullptr);  // importing figures record nothing

    const auto premiere = angles(f);
    // The link goes one way: g exports nothing, so its own turn leaves f alone and puts g out of
    // step.
    tourneVueEtRedessine(g, 0, 1, 0, 0.3);
    EXPECT_EQ(angles(f), premiere);
    EXPECT_NE(angles(g), premiere);

    // Walking the history passes the view on too.
    ASSERT_TRUE(tourneVueEtMemorise(f, 0, 1, 0, 0.2));
    // g had been turned on its own, yet it ends on exactly the angles of f: the view itself is
    // handed over, not the rotation.
    ASSERT_TRUE(vuePrecedente(f));
    EXPECT_EQ(angles(f), premiere);
    EXPECT_EQ(angles(g), premiere);

    // Without export nothing is passed on.
    f.exporteRotations = 0;
    fixeAnglesDeVue(f, 0, 0, 0);
    EXPECT_NE(angles(g), angles(f));
    // seconde is destroyed at the end of this test, before TearDown clears the table.
    tableFiguresOuvertes[4] = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Step-by-step turn

TEST_F(Vues, leTourPasAPasPeintChaqueEtapePuisAttendSansBoucler) {
    // Four steps with a delay of 100 paint at 0, 100, 200 and 300, and the clock ends at 400: each
    // step paints first and then waits, the last one included.
    chronometrePeintures();
    vue(-0.3, 0.2, 0.1);
    ASSERT_GT(f.directionVue[2], 0);
    plat::useManualClock(true);
    const std::uint32_t debut = plat::tickCount();
    f.delaiHorloge = 100;
    instantsPeintures.clear();
    tourneVuePasAPas(f, 4, 0, 0, 1);
    std::vector<std::uint32_t> instants;
    for (const std::uint32_t t : instantsPeintures) instants.push_back(t - debut);
    EXPECT_EQ(instants, (std::vector<std::uint32_t>{0, 100, 200, 300}));
    EXPECT_EQ(plat::tickCount() - debut, 400u);
    attendsVecteur(f.directionVue, {0, 0, 1}, 1e-6);
}

// 50 steps of 60000 would take 3000000. The total is held to 5000, or 100 a step on average, and
// all 50 steps are still painted.
TEST_F(Vues, unTourPasAPasDureAuPlusCinqSecondes) {
    chronometrePeintures();
    vue(-0.3, 0.2, 0.1);
    ASSERT_GT(f.directionVue[1], 0);
    plat::useManualClock(true);
    f.delaiHorloge = 60000;
    const std::uint32_t debut = plat::tickCount();
    instantsPeintures.clear();
    tourneVuePasAPas(f, 50, 0, 1, 0);
    EXPECT_EQ(plat::tickCount() - debut, 5000u);
    EXPECT_EQ(instantsPeintures.size(), 50u);
    attendsVecteur(f.directionVue, {0, 1, 0}, 1e-6);
}

TEST_F(Vues, uneDirectionDejaDeFaceOuNulleNeTourneRienMaisRepeint) {
    chronometrePeintures();
    plat::useManualClock(true);
    f.delaiHorloge = 100;
    const auto& z = f.axeProfondeur;
    struct Cas {
        std::array<double, 3> d;
        const char* nom;
    };
    for (const Cas& c : {Cas{{-z[0], -z[1], -z[2]}, "opposite"}, Cas{{3 * z[0], 3 * z[1], 3 * z[2]}, "longer"},
                         Cas{{0, 0, 0}, "null"}}) {
        const auto avant = angles(f);
        const std::uint32_t debut = plat::tickCount();
        instantsPeintures.clear();
        tourneVuePasAPas(f, 4, c.d[0], c.d[1], c.d[2]);
        // One paint instead of four, and no time spent: with nothing to turn, the steps and their
        // waits are dropped but the figure is still refreshed.
        EXPECT_EQ(instantsPeintures.size(), 1u) << c.nom;
        EXPECT_EQ(plat::tickCount(), debut) << c.nom;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(angles(f)[i], avant[i], 1e-9) << c.nom;
    }
    // n = 0 turns nothing and paints nothing.
    instantsPeintures.clear();
    const auto avant = angles(f);
    tourneVuePasAPas(f, 0, 0, 0, 1);
    EXPECT_TRUE(instantsPeintures.empty());
    EXPECT_EQ(angles(f), avant);
}

// A direction and its opposite count as equal, and the turn brings round the one that already
// leans to the view direction: (0, 0, -1) ends at +z and (0, -7, 0) at +y, each after less than a
// quarter turn.
TEST_F(Vues, leTourPasAPasAmeneDeFaceLaDirectionOuSonOpposeeLaPlusProche) {
    plat::useManualClock(true);
    f.delaiHorloge = 10;
    struct Cas {
        std::array<double, 3> d, attendue;
    };
    // From a view whose direction leans to +z and +y; a direction of any length.
    for (const Cas& c : {Cas{{0, 0, 0.25}, {0, 0, 1}}, Cas{{0, 0, -1}, {0, 0, 1}}, Cas{{0, -7, 0}, {0, 1, 0}}}) {
        vue(-0.3, 0.2, 0.1);
        ASSERT_GT(f.directionVue[1], 0);
        ASSERT_GT(f.directionVue[2], 0);
        tourneVuePasAPas(f, 3, c.d[0], c.d[1], c.d[2]);
        attendsVecteur(f.directionVue, c.attendue, 1e-6);
    }
}

}  // namespace
}  // namespace kr
