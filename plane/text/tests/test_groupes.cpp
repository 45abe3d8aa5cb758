// Two and three points written together; lines, half-lines and segments by name or by points.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "figurenoms.h"
#include "plane/text/groupes.h"
#include "plane/text/noms.h"

using namespace vr;
using vr::test::ajouteObjet;
using vr::test::FigureNoms;

namespace {

// A and B at (0, 0) and (4, 0) come from the fixture; C lies on (AB), D on A, E off the axis.
class Groupes : public FigureNoms {
protected:
    // D has the coordinates of A but its own number, so for AD a test on numbers and a test on
    // positions give different answers.
    std::uint8_t C = 0, D = 0, E = 0, A1 = 0, B1 = 0;
    std::uint16_t erreur = 0;

    void SetUp() override {
        FigureNoms::SetUp();
        C = point("C", 8, 0);
        D = point("D", 0, 0);
        E = point("E", 1, 3);
        // A' and B1 have two characters, so A'B1 splits into two points only if the reader takes
        // the mark or the digit with the letter before it.
        A1 = point("A'", 1, 1);
        B1 = point("B1", 2, 2);
    }

    using LecteurDeux = void (*)(const TfigureVarenda&, std::string_view, std::uint8_t, std::uint8_t&,
                                 std::uint8_t&, std::uint16_t&);
    using LecteurTrois = void (*)(const TfigureVarenda&, std::string_view, std::uint8_t, std::uint8_t&,
                                  std::uint8_t&, std::uint8_t&, std::uint16_t&);

    // Starts both results at 99, so a 99 found afterwards shows that the reader stopped before
    // writing that result. The readers do nothing when erreur already holds an error, and
    // nomErreur1 would keep the name of the previous row, so both are cleared before each call.
    std::array<std::uint8_t, 2> deux(LecteurDeux lecteur, std::string_view item, std::uint8_t origine = 1) {
        std::array<std::uint8_t, 2> r{99, 99};
        erreur = 0;
        nomErreur1.vide();
        lecteur(f, item, origine, r[0], r[1], erreur);
        return r;
    }
    std::array<std::uint8_t, 3> trois(LecteurTrois lecteur, std::string_view item, std::uint8_t origine = 1) {
        std::array<std::uint8_t, 3> r{99, 99, 99};
        erreur = 0;
        nomErreur1.vide();
        lecteur(f, item, origine, r[0], r[1], r[2], erreur);
        return r;
    }
};

using Deux = std::array<std::uint8_t, 2>;
using Trois = std::array<std::uint8_t, 3>;

TEST_F(Groupes, TwoPoints) {
    struct Cas {
        LecteurDeux lecteur;
        const char* item;
        std::uint8_t origine;
        std::uint16_t erreur;
        Deux points;  // 99: left as it was
        const char* nom1;
    };
    const auto nouveau = static_cast<std::uint8_t>(f.nbObjets + 1);
    // AA passes the first reader, while A A fails the second because the two numbers are equal. AD
    // has two numbers at one position: the third reader accepts it at origin 1 and gives
    // raisonPointsConfondus at origin 2. These refusals still give both points.
    const Cas cas[] = {
        {analyseDeuxPoints, "AB", 1, 0, {A, B}, ""},
        {analyseDeuxPoints, "A B", 1, 0, {A, B}, ""},
        {analyseDeuxPoints, "A,B", 1, 0, {A, B}, ""},
        {analyseDeuxPoints, "A'B1", 1, 0, {A1, B1}, ""},
        {analyseDeuxPoints, "AA", 1, 0, {A, A}, ""},
        {analyseDeuxPoints, "AB C", 1, erreurDonneeIncorrecte, {A, B}, "AB C"},
        {analyseDeuxPoints, "A", 1, erreurDonneeManquante, {A, 99}, ""},
        {analyseDeuxPoints, "", 1, erreurDonneeManquante, {99, 99}, ""},
        {analyseDeuxPoints, "1A", 1, erreurDonneeIncorrecte, {99, 99}, "1A"},
        {analyseDeuxPoints, "A+B", 1, erreurDonneeIncorrecte, {A, 99}, "A+B"},
        // The resolver gives its number with its error: the next one, or the object found.
        {analyseDeuxPoints, "AZ", 1, erreurNomInconnu, {A, nouveau}, "Z"},
        {analyseDeuxPoints, "Ac", 1, erreurObjetNeConvientPas, {A, c}, "c (cercle)"},
        // Read on ten characters: what follows is not seen.
        {analyseDeuxPoints, "A         BC", 1, erreurDonneeManquante, {A, 99}, ""},
        {analyseDeuxPointsDistincts, "AB", 1, 0, {A, B}, ""},
        {analyseDeuxPointsDistincts, "A A", 1, erreurPointsIdentiques, {A, A}, "A A"},
        {analyseDeuxPointsDistincts, "AZ", 1, erreurNomInconnu, {A, nouveau}, "Z"},
        {analyseDeuxPointsNonConfondus, "AD", 1, 0, {A, D}, ""},
        {analyseDeuxPointsNonConfondus, "AD", 2, raisonPointsConfondus, {A, D}, "AD"},
        {analyseDeuxPointsNonConfondus, "AA", 2, erreurPointsIdentiques, {A, A}, "AA"},
        {analyseDeuxPointsNonConfondus, "AB", 4, 0, {A, B}, ""},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(deux(k.lecteur, k.item, k.origine), k.points) << k.item;
        EXPECT_EQ(erreur, k.erreur) << k.item;
        EXPECT_EQ(nomErreur1.str(), k.nom1) << k.item;
    }
}

TEST_F(Groupes, ThreePointsAndAngles) {
    struct Cas {
        LecteurTrois lecteur;
        const char* item;
        std::uint8_t origine;
        std::uint16_t erreur;
        Trois points;
    };
    // C is at (8, 0), in line with A (0, 0) and B (4, 0): ABC passes at origin 1 and gives
    // raisonPointsAlignes at origin 2, while ABE passes at 2 because E is at height 3. In an angle
    // the middle point is the vertex. AAB and EBB repeat it as an end and give
    // erreurAngleNonDefini; EAD has another number at the vertex's position and gives
    // raisonAnglePointsConfondus.
    const Cas cas[] = {
        {analyseTroisPoints, "AB C", 1, 0, {A, B, C}},
        {analyseTroisPoints, "(A, B) [E]", 1, 0, {A, B, E}},
        {analyseTroisPoints, "A'B1A", 1, 0, {A1, B1, A}},
        {analyseTroisPoints, "AB", 1, erreurDonneeManquante, {A, B, 99}},
        {analyseTroisPoints, "ABCE", 1, erreurDonneeIncorrecte, {A, B, C}},
        {analyseTroisPointsDistincts, "ABA", 1, erreurPointsIdentiques, {A, B, A}},
        {analyseTroisPointsDistincts, "ABD", 1, 0, {A, B, D}},
        {analyseTroisPointsNonAlignes, "ABC", 1, 0, {A, B, C}},
        {analyseTroisPointsNonAlignes, "ABC", 2, raisonPointsAlignes, {A, B, C}},
        {analyseTroisPointsNonAlignes, "ABE", 2, 0, {A, B, E}},
        {analyseTroisPointsNonAlignes, "ABB", 2, erreurPointsIdentiques, {A, B, B}},
        {analyseAngle, "EAB", 1, 0, {E, A, B}},
        {analyseAngle, "BAB", 1, 0, {B, A, B}},  // both ends the same point: a null angle
        {analyseAngle, "AAB", 1, erreurAngleNonDefini, {A, A, B}},
        {analyseAngle, "EBB", 1, erreurAngleNonDefini, {E, B, B}},
        {analyseAngle, "EAD", 1, raisonAnglePointsConfondus, {E, A, D}},  // whatever the origin
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(trois(k.lecteur, k.item, k.origine), k.points) << k.item;
        EXPECT_EQ(erreur, k.erreur) << k.item;
    }
    // A vertex given with an invalid point at origin 4: the reason stands, the angle is not tried.
    f.objets[A].nonValide = 1;
    // With A valid this text gives raisonAnglePointsConfondus, as in the table above, so the code
    // found here shows which check comes first.
    trois(analyseAngle, "EAD", 4);
    EXPECT_EQ(erreur, raisonAntecedentNonValide);
}

TEST_F(Groupes, LinesHalfLinesAndSegments) {
    // h and s can be designated by name. The two objects after them have no name, so their points
    // designate them: [BE) gives B and E, and [AE] gives A and E, not the numbers of those
    // objects.
    const std::uint8_t h = ajouteObjet(f, 130, "h", {0, 0, 1, 0}, {A, B});
    const std::uint8_t s = ajouteObjet(f, 182, "s", {0, 0, 1, 0}, {A, B});
    const std::uint8_t demi = ajouteObjet(f, codeDemiDroiteDeuxPoints, "", {0, 0, 1, 0}, {B, E});
    const std::uint8_t seg = ajouteObjet(f, codeSegmentDeuxPoints, "", {0, 0, 1, 0}, {A, E});
    (void)demi;
    (void)seg;
    struct Cas {
        LecteurDeux lecteur;
        const char* item;
        std::uint8_t origine;
        std::uint16_t erreur;
        // Two forms share this pair: an object found by name with 0 after it, or two point
        // numbers.
        Deux resultat;
    };
    // analyseSegment takes one more argument than the other readers: whether the two ends must be
    // distinct. A lambda without capture converts to LecteurDeux, so it can stand in the same
    // table. With false AA is accepted; with true it gives erreurPointsIdentiques.
    const auto segment = [](const TfigureVarenda& fig, std::string_view t, std::uint8_t o, std::uint8_t& a,
                            std::uint8_t& b, std::uint16_t& e) { analyseSegment(fig, t, o, false, a, b, e); };
    const auto segmentDistinct = [](const TfigureVarenda& fig, std::string_view t, std::uint8_t o,
                                    std::uint8_t& a, std::uint8_t& b,
                                    std::uint16_t& e) { analyseSegment(fig, t, o, true, a, b, e); };
    // Brackets are optional: (d) and d give the same line, and (AB without its closing bracket
    // still gives A and B. A name of the wrong kind is refused but its number is given: h returns
    // {h, 0} with erreurObjetNeConvientPas.
    const Cas cas[] = {
        {analyseDroite, "d", 1, 0, {d, 0}},
        {analyseDroite, "(d)", 1, 0, {d, 0}},
        {analyseDroite, "ox", 1, 0, {objetAxeX, 0}},
        {analyseDroite, "(AB)", 1, 0, {A, B}},  // the line (AB) is read through its points
        {analyseDroite, "AB", 1, 0, {A, B}},
        {analyseDroite, "(AB", 1, 0, {A, B}},
        {analyseDroite, "(AA)", 1, erreurPointsIdentiques, {A, A}},
        {analyseDroite, "AD", 2, raisonPointsConfondus, {A, D}},
        {analyseDroite, "h", 1, erreurObjetNeConvientPas, {h, 0}},  // a half-line is no line
        {analyseDemiDroite, "ox", 1, 0, {objetAxeX, 0}},
        {analyseDemiDroite, "[oy)", 1, 0, {objetAxeY, 0}},
        {analyseDemiDroite, "h", 1, 0, {h, 0}},
        {analyseDemiDroite, "[h)", 1, 0, {h, 0}},
        {analyseDemiDroite, "[BE)", 1, 0, {B, E}},
        {analyseDemiDroite, "[A, B)", 1, 0, {A, B}},
        {segment, "[AB]", 1, 0, {A, B}},
        {segment, "s", 1, 0, {s, 0}},
        {segment, "[s]", 1, 0, {s, 0}},
        {segment, "[AE]", 1, 0, {A, E}},
        {segment, "AA", 1, 0, {A, A}},
        {segment, "A B", 2, 0, {A, B}},
        {segmentDistinct, "AA", 1, erreurPointsIdentiques, {A, A}},
        {segmentDistinct, "[AD]", 2, raisonPointsConfondus, {A, D}},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(deux(k.lecteur, k.item, k.origine), k.resultat) << k.item;
        EXPECT_EQ(erreur, k.erreur) << k.item;
    }
}

TEST_F(Groupes, AnInvalidObjectIsReportedWhateverTheOrigin) {
    const std::uint8_t s = ajouteObjet(f, 182, "s", {0, 0, 1, 0}, {A, B});
    // At origin 1 two points at one place, such as AD, pass analyseDeuxPointsNonConfondus. An
    // object marked invalid is reported at that same origin, though its number is still given.
    f.objets[d].nonValide = 1;
    f.objets[s].nonValide = 1;
    EXPECT_EQ(deux(analyseDroite, "d", 1), (Deux{d, 0}));
    EXPECT_EQ(erreur, raisonAntecedentNonValide);
    const auto segment = [](const TfigureVarenda& fig, std::string_view t, std::uint8_t o, std::uint8_t& a,
                            std::uint8_t& b, std::uint16_t& e) { analyseSegment(fig, t, o, true, a, b, e); };
    EXPECT_EQ(deux(segment, "[s]", 1), (Deux{s, 0}));
    EXPECT_EQ(erreur, raisonAntecedentNonValide);
}

TEST_F(Groupes, NothingIsReadAfterAnError) {
    for (LecteurDeux lecteur : {analyseDeuxPoints, analyseDeuxPointsNonConfondus, analyseDroite, analyseDemiDroite}) {
        // deux cannot be used here, because it clears erreur before the call.
        std::array<std::uint8_t, 2> r{99, 99};
        erreur = 517;
        lecteur(f, "AB", 1, r[0], r[1], erreur);
        EXPECT_EQ(r, (Deux{99, 99}));
        EXPECT_EQ(erreur, 517);
    }
    std::uint8_t a = 99, b = 99, c3 = 99;
    erreur = 600;
    // AAB would give erreurAngleNonDefini from a cleared error, so a code still at 600 shows that
    // the angle check is skipped along with the reading.
    analyseAngle(f, "AAB", 1, a, b, c3, erreur);
    EXPECT_EQ(erreur, 600);
    EXPECT_EQ(a, 99);
}

}  // namespace

namespace {

TEST_F(Groupes, TheCategoryADesignationStandsFor) {
    // 84 characters in all. The same (CE) without the blanks gives a line, so it is the length
    // that makes the answer 0.
    const std::string longue = "(CE)" + std::string(80, ' ');
    // The test builds nothing on C and E but the points, so the brackets choose the category: (CE)
    // a line, [CE) a half-line, [CE] a segment. Both brackets are required, unlike in
    // analyseDroite, which takes (AB. An unknown point, a repeated one as in [CC], or an empty
    // text gives 0.
    const struct {
        std::string designation;
        TcategorieObjet categorie;
    } cas[] = {
        {"(CE)", categorieDroite},      {"[CE)", categorieDemiDroite}, {"[CE]", categorieSegment},
        {"(AB)", categorieDroite},      {"c", categorieCercle},        {"k", categorieReel},
        {"vec(u)", categorieVecteur},   {"Z", 0},                      {"(CZ)", 0},
        {"[CC]", 0},                    {"[CE", 0},                    {"CE)", 0},
        {"", 0},                        {longue, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.designation);
        EXPECT_EQ(genreObjetDesigne(f, c.designation), c.categorie);
    }
}

}  // namespace
