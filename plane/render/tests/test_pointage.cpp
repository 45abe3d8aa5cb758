// Eligible objects and picking.
#include <gtest/gtest.h>

#include <cmath>

#include "base/annexe.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/styles.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/eligibilite.h"
#include "plane/render/pipeline.h"
#include "plane/render/tests/pointage.h"
#include "platform/widgetwindow.h"

namespace vr::test {
namespace {

// Asks the set about each number from 1 to jusqua in rising order, so the result can be compared
// directly with a literal list such as {4, a, b}. Number 0 is never asked about.
std::vector<unsigned> membresPointage(const TensembleObjets& s, unsigned jusqua = 255) {
    std::vector<unsigned> v;
    for (unsigned o = 1; o <= jusqua; ++o)
        if (s.contient(o)) v.push_back(o);
    return v;
}

class Eligibilite : public FigurePointee {
protected:
    // Every call fills a new set, so no member found for one code can linger in the answer for the
    // next.
    std::vector<unsigned> eligibles(std::uint16_t code, std::uint8_t pointage = 0) {
        TensembleObjets s;
        objetsEligibles(*f, code, pointage, s);
        return membresPointage(s);
    }
};

// Nothing has been added to the figure here, so the lists hold predefined numbers alone; 4 is
// Roxy.
TEST_F(Eligibilite, BareFigureGivesThePredefinedObjectsOfEachKind) {
    struct Cas {
        std::uint16_t code;
        std::vector<unsigned> attendus;
    };
    for (const Cas& c : {Cas{1, {1}}, Cas{15, {8}}, Cas{89, {5, 6}}, Cas{5, {4}}, Cas{54, {}}, Cas{17, {4}},
                         Cas{97, {}}, Cas{19, {}}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(eligibles(c.code), c.attendus);
        // The yes-or-no query must agree with the list: code 15 gives {8}, hence true, and code 54
        // gives an empty list, hence false.
        EXPECT_EQ(existeObjetEligible(*f, c.code), !c.attendus.empty());
    }
    // Unlisted codes take every number, even past the object count.
    for (std::uint16_t code : {0, 2, 6, 8, 200}) {
        SCOPED_TRACE(code);
        // 255 is the last number membresPointage asks about, so this size means that every number
        // from 1 to 255 is in the set.
        EXPECT_EQ(eligibles(code).size(), 255u);
    }
}

TEST_F(Eligibilite, ForbiddenAccessHidesAnObjectExceptFromCodes17And82) {
    point("A", 100, 100);
    point("B", 200, 120);
    fixeMarqueObjet(objetNumero(*f, objet("A")), marqueAccesInterdit, true);
    const unsigned a = objet("A"), b = objet("B");
    EXPECT_EQ(eligibles(1), (std::vector<unsigned>{1, b}));
    // Code 82 works the other way round and keeps just the object whose access is forbidden. Code
    // 17 ignores the mark.
    EXPECT_EQ(eligibles(82), (std::vector<unsigned>{a}));
    EXPECT_EQ(eligibles(17), (std::vector<unsigned>{4, a, b}));
    // The filter reaches the numbers past the count only inside it.
    EXPECT_EQ(eligibles(0).size(), 254u);
}

TEST_F(Eligibilite, RoxyFollowsItsStyleAndProtection) {
    point("A", 100, 100);
    const unsigned a = objet("A");
    fixeMarqueObjet(objetNumero(*f, objet("A")), marqueProtege, true);
    EXPECT_EQ(eligibles(77), (std::vector<unsigned>{a}));
    EXPECT_EQ(eligibles(78), (std::vector<unsigned>{4}));
    // Protection moves an object between two codes: 77 takes Roxy once it is protected, 78 only
    // while it is not.
    fixeMarqueObjet(objetNumero(*f, objetRoxy), marqueProtege, true);
    EXPECT_EQ(eligibles(77), (std::vector<unsigned>{4, a}));
    EXPECT_EQ(eligibles(78), (std::vector<unsigned>{}));
    EXPECT_FALSE(existeObjetEligible(*f, 19));

    // This is a reference into the figure's own object, so the next eligibility query sees a style
    // change without any recalculation.
    TstyleObjet& roxy = objetNumero(*f, objetRoxy).styleObjet;
    appliqueStyle(roxy, commandeStyleCacher);
    EXPECT_EQ(eligibles(91), (std::vector<unsigned>{4}));
    EXPECT_EQ(eligibles(16), (std::vector<unsigned>{}));
    appliqueStyle(roxy, commandeStyleMontrer);
    EXPECT_EQ(eligibles(91), (std::vector<unsigned>{}));
    EXPECT_EQ(eligibles(16), (std::vector<unsigned>{4}));
}

TEST_F(Eligibilite, SegmentOfTwoPointsCountsAsALineOnlyForPicking) {
    point("A", 100, 100);
    point("B", 200, 120);
    ajoute("Segment [AB]");
    ajoute("t segment [AB]");
    const unsigned a = objet("A"), b = objet("B"), s = objet("[AB]"), t = objet("t");
    EXPECT_EQ(eligibles(12), (std::vector<unsigned>{1, 2, 3, a, b}));
    // The pointage argument of 1 adds s and nothing else; t stays out of code 12 either way,
    // though code 52 takes both.
    EXPECT_EQ(eligibles(12, 1), (std::vector<unsigned>{1, 2, 3, a, b, s}));
    // Free, pilotable points; then with piloting forbidden on A.
    EXPECT_EQ(eligibles(73), (std::vector<unsigned>{a, b}));
    fixeMarqueObjet(objetNumero(*f, objet("A")), marqueBloque, true);
    EXPECT_EQ(eligibles(73), (std::vector<unsigned>{b}));
    // The mark moves A from code 73 to code 79, and B stays where it was.
    EXPECT_EQ(eligibles(79), (std::vector<unsigned>{a}));
    // Drawable lines and curves, not points.
    EXPECT_EQ(eligibles(52), (std::vector<unsigned>{s, t}));
}

TEST_F(Eligibilite, TheRecallChooserOfASelectionCommandGetsItsCode) {
    // The hook is a function pointer. The fatal assertion ends the test before a null one could be
    // called below.
    ASSERT_NE(crochetsEvenements.codeEligibiliteDeCommande, nullptr);
    EXPECT_EQ(crochetsEvenements.codeEligibiliteDeCommande(92), 19);
}

TEST(CodesEligibilite, CommandsAndStylesGiveTheirCodes) {
    struct Cas {
        std::uint16_t entree, code;
    };
    for (const Cas c : {Cas{77, 75}, Cas{84, 18}, Cas{92, 19}, Cas{96, 102}, Cas{97, 101}, Cas{98, 78}, Cas{107, 80},
                        Cas{108, 79}, Cas{109, 82}, Cas{110, 81}, Cas{106, 81}, Cas{111, 77}, Cas{116, 96}}) {
        EXPECT_EQ(codeEligibiliteDeCommande(c.entree), c.code) << c.entree;
    }
    // The pairs are the two ends of a run with one code: 16 and 21 give 54, 23 and 26 give 52, 31
    // and 39 give 65. The value 22, between two runs, has its own code. The last four rows all
    // share 51.
    for (const Cas c : {Cas{16, 54}, Cas{21, 54}, Cas{22, 1}, Cas{23, 52}, Cas{26, 52}, Cas{27, 95}, Cas{29, 95},
                        Cas{30, 58}, Cas{31, 65}, Cas{39, 65}, Cas{40, 16}, Cas{41, 91}, Cas{0, 51}, Cas{15, 51},
                        Cas{101, 51}, Cas{120, 51}}) {
        // The table uses 16-bit entries, but its largest one is 120, so the narrowing loses
        // nothing.
        EXPECT_EQ(codeEligibiliteDuStyle(static_cast<std::uint8_t>(c.entree)), c.code) << c.entree;
    }
}

class Pointage : public FigurePointee {
protected:
    void SetUp() override {
        FigurePointee::SetUp();
        // A horizontal segment from (100, 100) to (200, 100), its ends far from the clicks.
        point("A", 100, 100);
        point("B", 200, 100);
        ajoute("Segment [AB]");
    }
    // The shared table is not part of the fixture, so both fields are cleared here; otherwise a
    // tool window opened by one test would still narrow the picking in the next.
    ~Pointage() override {
        TtableDesVariablesPartagees* t = tablePartagee();
        t->typeFenetreAnnexe = 0;
        t->fenetreProprietaireAnnexe = 0;
    }
    // The owner is recorded along with the type, because a tool window counts only for the figure
    // whose drawing window owns it.
    void ouvreAnnexe(std::uint8_t type) {
        TtableDesVariablesPartagees* t = tablePartagee();
        t->typeFenetreAnnexe = type;
        t->fenetreProprietaireAnnexe = fenetreDessinFigure(*f);
    }
};

TEST_F(Pointage, PointsWinUnlessAnotherKindIsMuchNearer) {
    struct Cas {
        double ecartPoint;     // pixels below the click
        double ecartSegment;   // pixels above the click
        const char* attendu;
    };
    // 3 px is below 0.95 x 0.4 x 10 = 3.8; a point within d/4 = 7.75 ends the search.
    for (const Cas c : {Cas{10, 3, "AB"}, Cas{10, 4, "C"}, Cas{7, 1, "C"}, Cas{8, 1, "AB"}, Cas{31, 40, ""},
                        Cas{30, 40, "C"}, Cas{40, 30, "AB"}, Cas{40, 31, ""}}) {
        SCOPED_TRACE(testing::Message() << c.ecartPoint << " " << c.ecartSegment);
        // Giving C new coordinates moves the existing point. The click is at x = 150, halfway
        // along AB, so the segment's ends are at least 50 px away and cannot interfere.
        point("C", 150, 100 + c.ecartSegment + c.ecartPoint);
        EXPECT_EQ(sousLaSouris(150, static_cast<std::int32_t>(100 + c.ecartSegment)), c.attendu);
    }
}

TEST_F(Pointage, NearestOfAKindAndTheEarlierAtEqualDistances) {
    point("C", 150, 160);
    point("D", 150, 200);
    // The click is 21 px from C and 19 px from D. One pixel higher both are at 20 px, and C,
    // created first, wins.
    EXPECT_EQ(sousLaSouris(150, 181), "D");
    EXPECT_EQ(sousLaSouris(150, 180), "C");
    // On the segment's line beyond its end: the end, and without it the segment's end distance.
    EXPECT_EQ(sousLaSouris(215, 100), "B");
    appliqueStyle(objetNumero(*f, objet("B")).styleObjet, commandeStyleCacher);
    // Picking works on what is drawn, so the new style must reach the drawing before the next
    // click.
    recalculeTout();
    // The click is 15 px past the end at x = 200. At x = 231 the gap is 31 px, just out of reach.
    EXPECT_EQ(sousLaSouris(215, 100), "AB");
    EXPECT_EQ(sousLaSouris(231, 100), "");
}

TEST_F(Pointage, OnlyDrawnObjectsInsideTheirBoxFrame) {
    point("C", 150, 130);
    point("D", 250, 230);
    ajoute("K cadre de diagonale [CD]");
    point("E", 300, 200);
    ajoute("Dessins limit\xE9s au cadre K: E");
    // Checked first, so that the empty result below can be put down to the frame and not to a
    // phrase that had no effect.
    ASSERT_EQ(objetNumero(*f, objet("E")).cadreLimitant, objet("K"));
    // E is outside K: not picked, even alone under the click.
    EXPECT_EQ(sousLaSouris(300, 200), "");
    point("E", 200, 180);
    EXPECT_EQ(sousLaSouris(200, 181), "E");
    // The box frame itself: its side.
    EXPECT_EQ(sousLaSouris(200, 232), "K");
    // A hidden point is not picked.
    appliqueStyle(objetNumero(*f, objet("E")).styleObjet, commandeStyleCacher);
    recalculeTout();
    EXPECT_EQ(sousLaSouris(200, 181), "");
}

TEST_F(Pointage, ToolWindowOfTheFigureNarrowsWhatCanBePicked) {
    point("C", 150, 110);
    // The figure owns the model; the raw pointer is good only until f->modeleDialogue is replaced
    // or reset.
    TmodeleDialogue* modele = (f->modeleDialogue = std::make_unique<TmodeleDialogue>()).get();
    modele->champCourant = 1;
    modele->champs[1].codeEligibilite = eligibilitePoints;
    ouvreAnnexe(typeAnnexeDialogue);
    // AB is 1 px away and C 9 px, so the segment would win without the dialogue. The current field
    // takes points only, which leaves C. Once C is moved 49 px away, nothing is found.
    EXPECT_EQ(sousLaSouris(150, 101), "C");
    point("C", 150, 150);
    EXPECT_EQ(sousLaSouris(150, 101), "");
    modele->champs[1].codeEligibilite = eligibilitePointsOuDroites;
    EXPECT_EQ(sousLaSouris(150, 101), "AB");

    // The Styles window on "dessiné" takes hidden objects only, which are not drawn.
    ouvreAnnexe(typeAnnexeStyles);
    f->derniereCommandeStyle = commandeStyleMontrer;
    EXPECT_EQ(sousLaSouris(150, 101), "");
    f->derniereCommandeStyle = commandeStyleCacher;
    EXPECT_EQ(sousLaSouris(150, 101), "AB");
    // Another figure's tool window changes nothing here.
    tablePartagee()->fenetreProprietaireAnnexe = fenetreDessinFigure(*f) + 1;
    // This command gave nothing while the window belonged to the figure, so finding AB now shows
    // that the owner is checked.
    f->derniereCommandeStyle = commandeStyleMontrer;
    EXPECT_EQ(sousLaSouris(150, 101), "AB");
}

TEST_F(Pointage, OtherKindsByTheirDistance) {
    struct Cas {
        const char* phrase;
        std::int32_t x, y;
        const char* attendu;
    };
    point("C", 300, 150);
    point("D", 360, 150);
    point("E", 330, 200);
    ajoute("c cercle de centre C passant par D");  // radius 60 px
    ajoute("d droite (CE)");
    ajoute("h demi-droite d'origine D passant par E");
    // The circle's leftmost point is at x = 300 - 60 = 240. The click is 2 px inside it and 58 px
    // from the centre C, out of that point's reach.
    EXPECT_EQ(sousLaSouris(240 + 2, 150), "c");
    EXPECT_EQ(sousLaSouris(300, 90 - 3), "c");
    // The midpoint of DE is (345, 175). E is within reach at about 28 px, but the half-line is
    // under 1 px away and so much nearer that it wins.
    EXPECT_EQ(sousLaSouris(345, 175 + 1), "h");
    EXPECT_EQ(sousLaSouris(315 + 1, 175), "d");
    EXPECT_EQ(sousLaSouris(20, 20), "");
}

TEST_F(Pointage, AxesAndRoxyOnlyWhileRoxyIsShown) {
    TstyleObjet& roxy = objetNumero(*f, objetRoxy).styleObjet;
    // On ox, far from the segment.
    const std::int32_t yAxe = yEcranPoint(*f, 0);
    for (const bool montre : {false, true}) {
        SCOPED_TRACE(montre);
        appliqueStyle(roxy, montre ? commandeStyleMontrer : commandeStyleCacher);
        // The drawing is rebuilt after the style change, so that Roxy's drawn object exists in the
        // second pass only.
        reconstruitDessinFigure(*f);
        ASSERT_EQ(dessinObjet(*f, objetRoxy) != nullptr, montre);
        EXPECT_EQ(sousLaSouris(400, yAxe + 1), montre ? "Roxy" : "");
        TmodeleDialogue* modele = (f->modeleDialogue = std::make_unique<TmodeleDialogue>()).get();
        modele->champCourant = 1;
        modele->champs[1].codeEligibilite = eligibilitePointsOuDroites;
        ouvreAnnexe(typeAnnexeDialogue);
        // At the same spot the dialogue field asks for points or lines, so the axis ox is named
        // instead of Roxy as a whole.
        EXPECT_EQ(sousLaSouris(400, yAxe + 1), montre ? "ox" : "");
        // Closing the window and dropping the model restores unrestricted picking; without this
        // the second pass would find ox where it expects Roxy.
        tablePartagee()->typeFenetreAnnexe = 0;
        f->modeleDialogue = nullptr;
    }
}

TEST_F(Pointage, PolygonsCurvesAndHalfPlanes) {
    point("E", 300, 200);
    point("F", 400, 200);
    point("G", 350, 150);
    ajoute("p polygone EFG");
    // On the edge FG, away from its ends, and on the closing edge GE.
    EXPECT_EQ(sousLaSouris(376, 177), "p");
    EXPECT_EQ(sousLaSouris(324, 177), "p");
    EXPECT_EQ(sousLaSouris(350, 100), "");

    // y = 2 from x = 2 to 9: a horizontal stroke at two units above the origin.
    ajoute("g courbe d\xE9" "finie par Y=2+0*X, X d\xE9" "crivant [2;9] (60 points, rep\xE8re Roxy)");
    const std::int32_t y2 = yEcranPoint(*f, 2), x5 = xEcranPoint(*f, 5);
    EXPECT_EQ(sousLaSouris(x5, y2 + 2), "g");
    EXPECT_EQ(sousLaSouris(xEcranPoint(*f, 11), y2), "");

    // Two half-planes over the click, nothing near it: the later one.
    point("C", 20, 250);
    point("D", 40, 250);
    ajoute("h droite (CD)");
    point("K", 30, 240);
    ajoute("H demi-plan ouvert limit\xE9 par la droite h et contenant K");
    ajoute("J demi-plan ouvert limit\xE9 par la droite h et contenant K");
    // K lies above the line at y = 250, so both half-planes cover the click, which is 40 px from
    // B. Here the later object wins, unlike points at equal distances, where the earlier does.
    EXPECT_EQ(sousLaSouris(200, 60), "J");
}

TEST_F(Pointage, PickDistanceFollowsTheScreen) {
    initialiseDistancePointage();
    // Without a screen, one of 1024 pixels.
    const plat::Rect ecran = plat::desktopRect();
    const std::int32_t largeur = ecran.right - ecran.left;
    // The reach is 3% of the screen width, rounded: 0.03 x 1024 = 30.72 gives 31, the value the
    // picking cases above count on.
    EXPECT_EQ(distancePointage, largeur > 0 ? std::lround(0.03 * largeur) : 31);
}

}  // namespace
}  // namespace vr::test
