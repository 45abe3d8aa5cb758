// The reading of space construction arguments: the items of every catalogue row against its
// sentence, and the road of analyseArgumentsCommande for each family of codes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "figurelistes.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/descripteurobjet.h"
#include "space/model/fonctionsobjets.h"
#include "space/text/argumentscommande.h"
#include "space/text/composes.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/tablearguments.h"

using namespace kr;

namespace {

// The highest placeholder "#n" of a sentence template.
int placeholdersArguments(std::uint16_t phrase) {
    // The result is the highest number, not a count: a sentence that uses "#2" twice still gives
    // 2, and one without a placeholder gives 0. The pattern takes a single digit, so "#12" would
    // be seen as placeholder 1.
    const std::string texte = phraseFrancaise(phrase);
    int plus = 0;
    const std::regex marque("#([0-9])");
    // Group 1 of the match is the digit without its "#", which lets stoi read it directly.
    for (auto it = std::sregex_iterator(texte.begin(), texte.end(), marque); it != std::sregex_iterator(); ++it)
        plus = std::max(plus, std::stoi((*it)[1]));
    return plus;
}

// The antecedents an item of that kind fills.
int antecedentsArgument(std::uint8_t g) {
    // An item keeps the number of its first antecedent in p1 and fills consecutive slots from
    // there, so a kind of width 3 at p1 = 2 takes antecedents 2, 3 and 4. The slots are filled
    // whichever way the item is written: a line given by its name leaves 0 in the second one. The
    // result 0 makes the callers skip their checks on antecedents; a new kind that stores
    // antecedents has to be added here or its rows go unchecked.
    switch (g) {
        case genreDeuxPoints: case genreDroite: case genreDemiDroite: case genreDroiteMunie: case genreSegment:
        case genreSegmentDistinct:
            return 2;
        case genreAngle: case genreTroisPoints: case genrePlan: case genrePlanMuni: return 3;
        case genrePoint: case genreCercle: case genreArc: case genreRepere: case genreFonction: case genreTransformation:
        case genrePolyedre: case genreReel: case genrePilote: case genreObjetLibre: case genreSuite: case genreSphere:
        case genrePolygone: case genreSolide: case genreConvexe: case genreFonction2: case genreFonction3:
        case genreCone: case genreCylindre: case genreTroncCone:
            return 1;
        default: return 0;
    }
}

// For these kinds p1 is the number of an expression and p2, when it is not 0, the number of the
// real that receives its value. The step belongs here because its default is stored as an
// expression too, although no text is read for it.
bool expressionArgument(std::uint8_t g) {
    return g == genreNombre || g == genreDistance || g == genreVecteur || g == genreExpressionUneVariable ||
           g == genreExpressionDeuxVariables || g == genreExpressionTroisVariables || g == itemPas;
}

}  // namespace

// Every code with a sentence reads as many items as its sentence has placeholders, each within
// the sizes of its row: what the writer puts in placeholder n the reader reads as item n.
TEST(ArgumentsCatalogue, EveryRowMatchesItsSentence) {
    // Counted by hand so that the total can be compared at the end; a table that came back empty
    // would otherwise pass without one check.
    int lignes = 0;
    for (const TligneCatalogue& l : lignesCatalogue()) {
        SCOPED_TRACE("code " + std::to_string(l.code));
        ++lignes;
        // The assertion stops the test here, because the items are reached through this optional
        // just below.
        const std::optional<TargumentsCode> a = argumentsCode(l.code);
        ASSERT_TRUE(a.has_value());
        int lus = 0;
        for (const TitemArgument& i : a->items) {
            SCOPED_TRACE("kind " + std::to_string(i.genre));
            EXPECT_TRUE(genreConnu(i.genre));
            EXPECT_FALSE(i.genre >= genreNomPremier && i.genre <= genreNomDernier) << "the name is read last";
            // A default step takes a slot in the row but no part of the sentence: "d;M" has two
            // items of text and still gets its step. Counting it would put the total one above the
            // highest placeholder.
            if (i.genre != itemPas) ++lus;
            // The last slot the item fills is p1 + n - 1. Two points starting at antecedent 2 end
            // at 3, so the row must announce at least 3. A row that announces 0 antecedents has
            // only its lower bound checked.
            if (const int n = antecedentsArgument(i.genre); n != 0) {
                EXPECT_GE(i.p1, 1);
                if (l.nbAntecedents != 0) { EXPECT_LE(i.p1 + n - 1, l.nbAntecedents); }
            }
            // Units and keys are not stored in a numbered slot, so their p1 has to stay 0.
            if (i.genre == genreUnite || i.genre == genreUniteAngle || i.genre == genreTouche) { EXPECT_EQ(i.p1, 0); }
            if (expressionArgument(i.genre)) {
                EXPECT_GE(i.p1, 1);
                // When a row announces no expression, the maximum with 1 still lets an item use
                // expression 1 and nothing higher. The next line applies the exact limit to the
                // other rows.
                EXPECT_LE(i.p1, std::max<int>(l.nbExpressions, 1));
                if (l.nbExpressions != 0) { EXPECT_LE(i.p1, l.nbExpressions); }
                // A vector writes three reals in a row from p2, the other expressions one. A
                // vector with p2 = 4 fills reals 4, 5 and 6, so the row needs 6 of them.
                const int largeur = i.genre == genreVecteur ? 3 : 1;
                if (i.p2 != 0) { EXPECT_LE(i.p2 + largeur - 1, l.nbReels); }
            }
            // The step's p3 chooses the text of its default value; an empty text would leave
            // nothing to read as an expression.
            if (i.genre == itemPas) { EXPECT_STRNE(textePas(i.p3), ""); }
            // An interval takes two neighbouring expressions and two neighbouring reals, one for
            // each bound, which is why both limits are tested one past the first slot.
            if (i.genre == genreIntervalle) {
                EXPECT_LE(i.p1 + 1, l.nbExpressions);
                EXPECT_LE(i.p2 + 1, l.nbReels);
            }
            if (i.genre == genreVariable && i.p2 != 0) { EXPECT_LE(i.p2 + 1, l.nbExpressions); }
        }
        // Taken before the branch on given objects, but compared only for the rows that go on to
        // the final count.
        const int marques = placeholdersArguments(l.phrase);
        // These rows leave the loop before the count of placeholders, since the sum at the end
        // does not describe them. They must still read no item of their own.
        if (l.usages & usageDonne) {
            // Given objects of a prototype and its functions: only the name.
            EXPECT_EQ(lus, 0);
            continue;
        }
        EXPECT_FALSE(a->items.empty());
        // The name follows, except for objects named by their points; which of two solutions
        // is taken off before the reading.
        const int nom = l.delimiteurs ? 0 : 1;
        const int solution = (l.usages & usageChoixSolution) ? 1 : 0;
        // Three terms make up the sentence: the items read, the name, and the choice of a
        // solution. A row with two items, a name and a choice must therefore end at placeholder 4;
        // the same row for an object named by its points, without a choice, ends at 2.
        EXPECT_EQ(lus + nom + solution, marques) << phraseFrancaise(l.phrase);
    }
    // Adding or removing a row of the catalogue changes this number, which has to be updated with
    // it.
    EXPECT_EQ(lignes, 186);
}

// Each check of the reader's rows is tied to an item of its code, and the rows are in order.
TEST(ArgumentsCatalogue, EveryCheckHasItsItem) {
    // Starting at 0 with a strict comparison refuses code 0, a repeated code and a row out of
    // order, all with the same test.
    std::uint16_t avant = 0;
    for (const TsuiteArguments& s : lignesArguments()) {
        SCOPED_TRACE("code " + std::to_string(s.code));
        EXPECT_GT(s.code, avant);
        avant = s.code;
        const std::optional<TargumentsCode> a = argumentsCode(s.code);
        ASSERT_TRUE(a.has_value());
        // The address is compared, not the content: argumentsCode has to hand back the row of the
        // table itself, not a copy of it.
        EXPECT_EQ(a->suite, &s);
        for (const TcontroleArgument& c : s.controles) {
            // Genre 0 marks an unused place in the row's fixed set of checks.
            if (c.genre == 0) continue;
            // A check has to give an error above dernierCodeNonBloquant, the limit the tests use
            // for a refusal, and fields are numbered from 1, so a champ of 0 would point at no
            // field.
            EXPECT_GT(c.erreur, dernierCodeNonBloquant);
            EXPECT_GE(c.champ, 1);
            bool lu = false;
            for (const TitemArgument& i : a->items) {
                // A check for distinct points names an antecedent in j. It is tied to an item when
                // j falls inside the slots that item fills: with p1 = 1 and two points, j may be 1
                // or 2 but not 3.
                if (c.genre == controleDistincts) {
                    const int n = antecedentsArgument(i.genre);
                    lu = lu || (n != 0 && c.j >= i.p1 && c.j < i.p1 + n);
                } else {
                    // The other checks name an expression in i and its real in j, and both must
                    // match the same item. For an interval it is enough that i is one of the two
                    // bounds, p1 or p1 + 1; j is not compared.
                    lu = lu || (expressionArgument(i.genre) && i.p1 == c.i && i.p2 == c.j) ||
                         (i.genre == genreIntervalle && (i.p1 == c.i || i.p1 + 1 == c.i));
                }
            }
            EXPECT_TRUE(lu);
        }
    }
    // Two codes at the edges of the table: the step of a pilot has items to read, while code 200
    // has no reading at all and must give an empty optional rather than an empty list.
    EXPECT_FALSE(argumentsCode(codeParametresPilotage)->items.empty());
    EXPECT_FALSE(argumentsCode(200).has_value());
}

// The two questions are independent of each other: a polygon given by its vertices is convex
// without being a solid, and a pattern is a solid without being convex. The circumscribed circle
// and the cap are here as the cases each list must leave out.
TEST(ArgumentsCatalogue, SolidsAndConvexObjects) {
    EXPECT_TRUE(codeDeSolide(codePolyedreSommets));
    EXPECT_TRUE(codeDeSolide(codePatron));
    EXPECT_TRUE(codeDeSolide(codeTroncConeDonne));
    EXPECT_FALSE(codeDeSolide(codeCercleCirconscrit));
    EXPECT_FALSE(codeDeSolide(codePolygoneSommets));
    EXPECT_TRUE(codeDeConvexe(codePolygoneSommets));
    EXPECT_TRUE(codeDeConvexe(codeCercleDonne));
    EXPECT_FALSE(codeDeConvexe(codePatron));
    EXPECT_FALSE(codeDeConvexe(codeCalotte));
}

namespace {

using Octets = std::vector<std::uint8_t>;
constexpr double sansValeur = -12345;  // a real the case does not look at

// The list figure with a free integer n, a free point N on [AB] (a pilot), a free integer j in an
// interval and a point K on the segment s.
class Arguments : public kr::essai::FigureListes {
protected:
    std::uint8_t n = 0, N = 0, j = 0;
    // One dialog model serves the whole test. It is reset for each dialog request, so
    // argumentEnErreur speaks of the latest one only.
    TmodeleDialogue modele{};

    // The base figure comes first because the pilot N is built on its points A and B. The shared
    // error name is emptied last, so that nothing left by these creations appears in the messages
    // of a case.
    void SetUp() override {
        FigureListes::SetUp();
        n = kr::essai::creeObjet(f, codeVariableEntiereLibre, "n", {}, {2, 1}, {"1"});
        N = kr::essai::creeObjet(f, codePointSurSegment, "N", {A, B}, {1, 0, 0, 0.25, 0.01}, {"0.01"});
        j = kr::essai::creeObjet(f, codeEntierDansIntervalle, "j", {}, {0, 0, 10, 0.5, 1}, {"0", "10", "1"});
        nomErreur1.vide();
    }
    // The figure holds a bare pointer to the fixture's model, which is destroyed before the base
    // class; the pointer is dropped while both are still alive.
    void TearDown() override { f.modeleDialogue = nullptr; }

    // Builds a request ready for the reader without reading it. This lets a test change a field
    // first, as the test of pilot steps does with numeroObjet.
    std::unique_ptr<TdemandeCreation> demande(std::uint8_t code, std::string_view texte, std::uint8_t origine = 1) {
        auto d = std::make_unique<TdemandeCreation>();
        d->code = code;
        d->origine = origine;
        d->depuisPhrase = origine == origineDialogue ? 0 : 1;
        d->texteArguments.affecte(texte);
        // The code goes into the descriptor before the initialisation, because the call that
        // follows receives the descriptor and no other mention of the code.
        d->descripteurDemande.codeConstruction = code;
        initialiseDescripteurObjet(f, 0, d->descripteurDemande);
        // The object to come takes the number after the last one in the figure, so it cannot be
        // confused with an object that exists already.
        d->numeroObjet = static_cast<std::uint8_t>(f.nombreObjets + 1);
        if (origine == origineDialogue) {
            // A fresh model clears the failing field of the previous case, and premierArgument = 1
            // makes the first item of the text field 1.
            modele = {};
            modele.premierArgument = 1;
            f.modeleDialogue = &modele;
        } else {
            // Without this, a sentence read after a dialog case would still find the model of that
            // case in the figure.
            f.modeleDialogue = nullptr;
        }
        return d;
    }

    // Reads the request and checks on every call that the value returned and the error kept in the
    // request agree. The tests can then look at d->erreur alone.
    std::unique_ptr<TdemandeCreation> lit(std::uint8_t code, std::string_view texte, std::uint8_t origine = 1) {
        auto d = demande(code, texte, origine);
        EXPECT_EQ(analyseArgumentsCommande(f, *d), d->erreur);
        return d;
    }

    // One case of a family: the code, its text and origin, the error and (from the dialog) the
    // failing field, the first antecedents and reals from 1 (sansValeur not looked at).
    struct Cas {
        std::uint8_t code;
        std::string texte;
        std::uint16_t erreur = 0;
        Octets antecedents = {};
        std::vector<double> reels = {};
        std::uint8_t origine = 1;
        // With 0 the failing field is not checked, which is needed for sentences, as they have no
        // dialog model to fill.
        std::uint8_t champ = 0;
    };

    // Each case gets a new request, so no antecedent or real passes from one to the next. The
    // figure is shared, however: what a reading changes in it, such as a default unit, stays for
    // the cases that follow.
    void verifie(const std::vector<Cas>& cas) {
        for (const Cas& c : cas) {
            SCOPED_TRACE("code " + std::to_string(c.code) + " \"" + c.texte + "\" origin " + std::to_string(c.origine));
            auto d = lit(c.code, c.texte, c.origine);
            EXPECT_EQ(d->erreur, c.erreur) << nomErreur1.vue();
            if (c.champ != 0) { EXPECT_EQ(modele.argumentEnErreur, c.champ); }
            // The lists may be shorter than what the reader fills: the slots after their end are
            // not examined, and an empty list checks nothing.
            for (std::size_t k = 0; k < c.antecedents.size(); ++k)
                EXPECT_EQ(d->antecedents[k], c.antecedents[k]) << "antecedent " << k + 1;
            // The place in the list is the number of the real minus one, so real 5 is written
            // after four values. The comparison with sansValeur is exact, as the same constant is
            // copied.
            for (std::size_t k = 0; k < c.reels.size(); ++k)
                if (c.reels[k] != sansValeur) { EXPECT_DOUBLE_EQ(d->reels[k], c.reels[k]) << "real " << k + 1; }
        }
    }
};

// A short name that keeps the columns of reals aligned in the tables below.
constexpr double _ = sansValeur;

}  // namespace

TEST_F(Arguments, FreePointsReadTheirSupportAndTheirDefaultStep) {
    // A support named by one object fills the first slot and leaves 0 in the next, while "[AB]"
    // fills both with its points. The step goes into the real after the position: real 5 on a
    // line, 6 in a plane, 7 for whole coordinates. "10,0;ii" shows the bounds put in order, 0 in
    // real 2 and 10 in real 3. "[BD]" has distinct names at the same place: origin 1 accepts it,
    // origin 2 gives a reason, and the antecedents are stored in both cases. "[AA]" is refused
    // outright.
    verifie({
        {codePointSurDroite, "d;M", 0, {d, 0}, {_, _, _, _, 0.1}},
        {codePointSurSegment, "s;M", 0, {s, 0}, {_, _, _, _, 0.01}},
        {codePointSurSegment, "[AB];M", 0, {A, B}},
        {codePointSurSegment, "[AA];M", erreurPointsIdentiques},
        {codePointSurSegment, "[BD];M", 0, {B, D}},
        {codePointSurSegment, "[BD];M", raisonPointsConfondus, {B, D}, {}, 2},
        {codePointSurDemiDroite, "h;M", 0, {h, 0}, {_, _, _, _, 0.1}},
        {codePointDroiteGraduee, "(AB);M", 0, {A, B}, {_, _, _, _, 1}},
        {codePointDroiteGraduee, "ox;M", 0, {objetAxeX, 0}},
        {codePointDroiteGraduee, "d;M", erreurDroiteNonMunie},
        {codePointCoordonneesEntieres, "Rxyz;M", 0, {objetRxyz}, {_, _, _, _, _, _, 1}},
        {codePointLibrePlan, "P;M", 0, {P, 0, 0}, {_, _, _, _, _, 0.1}},
        {codePointLibrePolygone, "T;M", 0, {T}, {_, _, _, _, _, 0.01}},
        {codePointLibrePolygone, "H;M", erreurObjetNeConvientPas},
        {codePointLibreSphere, "S;M", 0, {S}, {_, _, _, _, _, 1}},
        {codePointLibreEspace, "M", 0, {}, {_, _, _, 0.1}},
        {codeVariableReelleLibre, "x", 0, {}, {_, 0.1}},
        {codeVariableEntiereLibre, "ii", 0, {}, {_, 1}},
        {codeEntierDansIntervalle, "10,0;ii", 0, {}, {0, 0, 10, _, 1}},
        {codeReelDansIntervalle, "0,1;x", 0, {}, {_, 0, 1, _, 0.1}},
        {codeReelDansIntervalle, "0;x", erreurBorneManquante},
        {codePointSurDroite, ";M", erreurDonneeManquante},
    });
}

TEST_F(Arguments, FreeObjectsStartAtRandomPlacesOnTheirSupport) {
    // The places are drawn at random, so one reading could fall in the right range by chance;
    // twenty make a wrong range likely to show.
    for (int essai = 0; essai < 20; ++essai) {
        auto d = lit(codePointDroiteGraduee, "(AB);M");
        // On a graduated line the starting abscissa is a whole number; equality with its own
        // rounding tests that, and both ends -3 and 0 can come out.
        EXPECT_EQ(d->reels[3], std::round(d->reels[3]));
        EXPECT_GE(d->reels[3], -3);
        EXPECT_LE(d->reels[3], 0);
        d = lit(codePointLibreSphere, "S;M");
        // The limits below are in degrees and make sense only with this mark on the descriptor.
        EXPECT_TRUE(d->descripteurDemande.marques & marqueAngleDegres);
        EXPECT_GE(d->reels[3], -180);
        // The upper ends are excluded here, unlike those of the whole numbers: the tests accept
        // -180 and -90 but neither 180 nor 90.
        EXPECT_LT(d->reels[3], 180);
        EXPECT_GE(d->reels[4], -90);
        EXPECT_LT(d->reels[4], 90);
        d = lit(codePointLibrePolygone, "T;M");
        EXPECT_GE(d->reels[3], 0);
        EXPECT_LT(d->reels[3], 0.5);
        d = lit(codeVariableEntiereLibre, "ii");
        // A free integer starts at a whole value from -5 to 5, both included.
        EXPECT_EQ(d->reels[0], std::round(d->reels[0]));
        EXPECT_GE(d->reels[0], -5);
        EXPECT_LE(d->reels[0], 5);
    }
    // Origin 0 takes the numbers kept by the last reading of another origin.
    auto d = lit(codeReelDansIntervalle, "0,1;x");
    // Saved before the second reading, since a new draw would replace it and the comparison would
    // then prove nothing.
    const double garde = nombresGardes.u;
    d = lit(codeReelDansIntervalle, "0,1;x", 0);
    EXPECT_EQ(nombresGardes.u, garde);
    // With the bounds 0 and 1 the position in the interval is the kept number itself, so real 4
    // can be compared with it directly. The free real below takes the same number in real 1.
    EXPECT_DOUBLE_EQ(d->reels[3], garde);
    d = lit(codeVariableReelleLibre, "x", 0);
    EXPECT_DOUBLE_EQ(d->reels[0], garde);
}

TEST_F(Arguments, PointsAndLines) {
    // The antecedents follow the order of the construction, not of the text: "A;d;M" gives d, 0,
    // A, and "P;(AB);C;M" gives C, then three slots for the plane, then A and B. A ratio written
    // as 0 is refused at field 2, while the formula k passes and is not judged by its value; the
    // same holds for a distance of -1 against k. Points on one line, as A, B and E, are a reason
    // at origin 2 and pass at origin 1, but a point repeated in "ABA" is refused at origin 1 too.
    verifie({
        {codeMilieu, "[AB];M", 0, {A, B}},
        {codeMilieu, "s;M", 0, {s, 0}},
        {codeCentreGravite, "ABC;G", 0, {A, B, C}},
        {codeCentreGravite, "ABE;G", 0, {A, B, E}},
        {codeCentreGravite, "ABE;G", raisonPointsAlignes, {A, B, E}, {}, 2},
        {codeCentreGravite, "ABA;G", erreurPointsIdentiques},
        {codeIntersectionDroites, "(AB);d;M", 0, {A, B, d, 0}},
        {codeIntersectionDroites, "(AB)", erreurDonneeManquante},
        {codeIntersectionDroitePlan, "(AB);P;M", 0, {A, B, P, 0, 0}},
        {codeIntersectionDroitePlan, "(AB);(oxy);M", 0, {A, B, objetPlanOxy, 0, 0}},
        {codeParallele, "A;d;M", 0, {d, 0, A}},
        {codeProjeteParallele, "P;(AB);C;M", 0, {C, P, 0, 0, A, B}},
        {codeImageHomothetie, "A;0;B;M", erreurRapportHomothetieNul, {}, {}, origineDialogue, 2},
        {codeImageHomothetie, "A;k;B;M", 0, {B, A}},
        {codeImageHomothetie, "A;2;B;M", 0, {B, A}, {_, _, _, 2}},
        {codeImageHomothetieTroisPoints, "A;A;B;C;M", erreurAntecedentCentre, {}, {}, origineDialogue, 2},
        {codeImageHomothetieTroisPoints, "A;B;A;C;M", erreurRapportHomothetieNul, {}, {}, origineDialogue, 3},
        {codePointAbscisseSurDroite, "(AB);2.5;M", 0, {A, B}, {_, _, _, 2.5}},
        {codePointDistanceSurDemiDroite, "Uxyz;h;-1;M", erreurDistanceNegative},
        {codePointDistanceSurDemiDroite, "Uxyz;h;k;M", 0, {h, 0}},
        {codeBissectrice, "BAC;M", 0, {B, A, C}},
        {codeBissectrice, "BAA;M", erreurAngleNonDefini},
        {codeSegmentNomme, "AB;s2", 0, {A, B}},
        {codePlanNomme, "ABE;Q2", raisonPointsAlignes, {}, {}, 2},
        {codePlanPointDroite, "C;(AB);Q2", 0, {C, A, B}},
        {codeDroiteDeuxPoints, "(BC)(AA)", erreurPointsIdentiques},
    });
}

TEST_F(Arguments, TransformationsFixTheirLinearPart) {
    // The linear part lies in reals 2 to 4, 6 to 8 and 10 to 12, with its diagonal in 2, 7 and 12:
    // 1 for a translation, -1 for a central symmetry, 2 for a homothety of ratio 2. Reals 1, 5 and
    // 9 are not looked at. With three points the ratio depends on their places, so only the zeros
    // off the diagonal are compared. A rotation keeps its angle in real 13. The byte E9 is the
    // accented letter of the unit in a one-byte encoding.
    verifie({
        {codeTranslationVecteur, "vec(v);t", 0, {}, {_, 1, 0, 0, _, 0, 1, 0, _, 0, 0, 1}},
        {codeTranslationDeuxPoints, "A;B;t", 0, {A, B}, {_, 1, 0, 0, _, 0, 1, 0, _, 0, 0, 1}},
        {codeSymetrieCentrale, "A;t", 0, {A}, {_, -1, 0, 0, _, 0, -1, 0, _, 0, 0, -1}},
        {codeHomothetie, "A;2;t", 0, {A}, {_, 2, 0, 0, _, 0, 2, 0, _, 0, 0, 2}},
        {codeHomothetie, "A;0;t", erreurRapportHomothetieNul, {}, {}, origineDialogue, 2},
        {codeHomothetieTroisPoints, "A;B;C;t", 0, {A, B, C}, {_, _, 0, 0, _, 0, _, 0, _, 0, 0}},
        {codeHomothetieTroisPoints, "A;A;C;t", erreurAntecedentCentre, {}, {}, origineDialogue, 2},
        {codeHomothetieTroisPoints, "A;B;A;t", erreurRapportHomothetieNul, {}, {}, origineDialogue, 3},
        {codeSymetriePlan, "(oyz);t", 0, {objetPlanOyz, 0, 0}},
        {codeRotation, "degr\xE9;(AB);90;t", 0, {A, B}, {_, _, _, _, _, _, _, _, _, _, _, _, 90}},
        {codeRotation, "grade;(AB);90;t", erreurUniteAngle},
        {codeRotation, "degr\xE9;d;90;t", erreurDroiteNonMunie},
    });
}

TEST_F(Arguments, NumbersMeasuresAndSolids) {
    // Literal values are checked while reading: 2 sides for a polygon, 41 for a prism or an
    // opening of 1.5 are refused at their field, while k passes as a formula. In "0.5;u(n)=n;w"
    // the first index fails before the definition is reached, hence field 1. For "X+Y=1", reals 5
    // to 8 equal X+Y-1 at (1,0,0), (0,1,0), (0,0,1) and the origin: 0, 0, -1 and -1. "0*X+1=0" is
    // refused because no coordinate has a coefficient other than 0.
    verifie({
        {codeCalculAlgebrique, "2*3;x", 0, {}, {6}},
        {codeAireTriangle, "Uxyz;ABC;x", 0, {A, B, C}},
        {codeVolume, "Uxyz;H;x", 0, {H}},
        {codeVolume, "Uxyz;T;x", erreurPasSolide},
        {codeAireConvexe, "Uxyz;T;x", 0, {T}},
        {codeAireConvexe, "Uxyz;A;x", erreurPasConvexe},
        {codeAngleGeometrique, "degr\xE9;BAC;x", 0, {B, A, C}},
        {codeAffichageValeur, "k;7;a", erreurValeurIncorrecte, {}, {}, origineDialogue, 2},
        {codeAffichageValeur, "k;2;a", 0, {k}, {_, _, 2}},
        {codeAffichageValeur, "A;2;a", erreurObjetNeConvientPas},
        {codeSuite, "0.5;u(n)=n;w", erreurIndicesSuite, {}, {}, origineDialogue, 1},
        {codeSuite, "2;w(n)=n;w", 0, {}, {2}},
        {codePolygoneRegulier, "(AB);C;2;p", erreurNombreSommets, {}, {}, origineDialogue, 3},
        {codePolygoneRegulier, "(AB);C;k;p", 0, {A, B, C}},
        {codePatron, "H;1.5;p", erreurValeurIncorrecte, {}, {}, origineDialogue, 2},
        {codePatron, "H;0.5;p", 0, {H}, {0.5}},
        {codePrismeRegulier, "Uxyz;(AB);1;C;41;p", erreurNombreSommets, {}, {}, origineDialogue, 4},
        {codeSphere, "Uxyz;A;2;S2", 0, {A}, {_, _, _, _, 2}},
        {codeFonctionUneVariable, "x;x*x;g", 0},
        {codeFonctionDeuxVariables, "x;x;x+1;g", erreurVariablesMemeNom},
        {codeFonctionDeuxVariables, "x;y;x+y;g", 0},
        {codeFonctionTroisVariables, "x;y;y;x+y;g", erreurVariablesMemeNom},
        {codeFonctionUneVariable, "xy;x;g", erreurDonneeIncorrecteTexte},
        {codePlanEquation, "Rxyz;X+Y=1;p", 0, {objetRxyz}, {_, _, _, _, 0, 0, -1, -1}},
        {codePlanEquation, "Rxyz;0*X+1=0;p", erreurCoefficientsNuls, {}, {}, origineDialogue, 1},
    });
}

TEST_F(Arguments, CurvesAndMeshesCountTheirPoints) {
    // A single locus refuses 19, 1001 and 20.5 points and accepts 100. With two pilots the counts
    // are judged together at the second one, field 4: 1 by 1 is too few, 100 by 101 makes 10100
    // and is too many, 100 by 100 makes 10000 and passes. A first count of 0 fails at once, at
    // field 2. Equal pilots are reported at field 3, before the second count is read. The object
    // that draws the locus comes before its pilot in the antecedents of a single locus, and after
    // both pilots in the other.
    verifie({
        {codeLieu, "N;A';19;L", erreurNombrePoints, {}, {}, origineDialogue, 3},
        {codeLieu, "N;A';1001;L", erreurNombrePoints},
        {codeLieu, "N;A';20.5;L", erreurNombrePoints},
        {codeLieu, "A;A';100;L", erreurNonPilotable},
        {codeLieu, "N;A';100;L", 0, {A1, N}, {100}},
        {codeCourbeParametree, "Rxyz;t;t;2*t;0;0,1;19;c", erreurNombrePoints, {}, {}, origineDialogue, 6},
        {codeGrapheFormule, "(oxy);X*X;0,1;19;c", erreurNombrePoints, {}, {}, origineDialogue, 4},
        {codeLieuDeuxPilotes, "N;1;N;5;A';L", erreurPilotesEgaux, {}, {}, origineDialogue, 3},
        {codeLieuDeuxPilotes, "N;1;j;1;A';L", erreurNombrePoints, {}, {}, origineDialogue, 4},
        {codeLieuDeuxPilotes, "N;0;j;5;A';L", erreurNombrePoints, {}, {}, origineDialogue, 2},
        {codeLieuDeuxPilotes, "N;100;j;101;A';L", erreurNombrePoints, {}, {}, origineDialogue, 4},
        {codeLieuDeuxPilotes, "N;100;j;100;A';L", 0, {N, j, A1}, {100, 100}},
    });
    // The value of k may change after the creation, so the descriptor gets 1000 points instead of
    // the value of the moment. A literal count such as 500 is taken as it is, and the refused 19
    // below leaves 1000.
    auto d = lit(codeLieu, "N;A';k;L");
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->descripteurDemande.nbPointsCourbe, 1000);
    d = lit(codeLieu, "N;A';500;L");
    EXPECT_EQ(d->descripteurDemande.nbPointsCourbe, 500);
    d = lit(codeLieu, "N;A';19;L");
    EXPECT_EQ(d->descripteurDemande.nbPointsCourbe, 1000);
    d = lit(codeCourbeParametree, "Rxyz;t;t;2*t;0;0,1;30;c");
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->descripteurDemande.nbPointsCourbe, 30);
    // The letter typed as the second item has to be found again in the fifth expression, so the
    // parameter's name is carried to expressions read after it.
    EXPECT_EQ(d->expressionsDemande[4].lettresVariables[0], 't');
}

TEST_F(Arguments, CommandsListsAndKeys) {
    // The key is an item of its own just before the name, and a letter outside the accepted ones,
    // as the byte E9, is refused. For a repetition, the literal 0 fails at field 2 and 20 at field
    // 3, while the formula n is accepted in the place of the 0. "A B" shows a list in one item,
    // each object taking its own antecedent. For an oblique projection 0.5 and -2 pass, but 3 in
    // the first field or -3 in the second does not.
    verifie({
        {codeRepetitionCommandes, "q;0;100;5;r", erreurValeurIncorrecte, {}, {}, origineDialogue, 2},
        {codeRepetitionCommandes, "q;n;100;5;r", 0, {q}},
        {codeRepetitionCommandes, "q;3;20;5;r", erreurValeurIncorrecte, {}, {}, origineDialogue, 3},
        {codeRepetitionCommandes, "A;3;100;5;r", erreurObjetNeConvientPas},
        {codeDessinEnBloc, "A B;5;c", 0, {A, B}},
        {codeTrace, "S;5;c", erreurSansTrace},
        {codeTrace, "A;5;c", 0, {A}},
        {codeSelectionPilotage, "A;5;c", 0, {A}},
        {codeSelectionPilotage, "m;5;c", erreurObjetNonLibre},
        {codeSortieModeTrace, "\xE9;c", erreurNomTouche},
        {codeVueDeFace, "P;0;5;v", erreurValeurIncorrecte, {}, {}, origineDialogue, 2},
        {codeProjectionOblique, "3;0;5;ob", erreurValeurIncorrecte, {}, {}, origineDialogue, 1},
        {codeProjectionOblique, "0;-3;5;ob", erreurValeurIncorrecte, {}, {}, origineDialogue, 2},
        {codeProjectionOblique, "0.5;-2;5;ob", 0, {}, {0.5, -2}},
    });
    // The text of a stored view holds a key and a name, no angle: the reader copies the figure's
    // current ones into reals 1 to 3. Three different values would show two of them exchanged.
    f.angleVertical = 10;
    f.angleHorizontal = 20;
    f.angleFrontal = 30;
    auto d = lit(codeVueMemorisee, "5;c");
    EXPECT_EQ(d->erreur, 0);
    // The key is kept as a character, so the digit typed gives '5' and not the number 5.
    EXPECT_EQ(toucheCommande(d->descripteurDemande), '5');
    EXPECT_EQ(d->reels[0], 10);
    EXPECT_EQ(d->reels[1], 20);
    EXPECT_EQ(d->reels[2], 30);
}

TEST_F(Arguments, TextsWordsAndGivenObjects) {
    auto d = lit(codeAffichageTexte, "Bonjour;a");
    EXPECT_EQ(d->texteAffiche.vue(), "Bonjour");
    // A displayed text is cut to 80 characters without an error; the 100 typed here lose their
    // last 20.
    d = lit(codeAffichageTexte, std::string(100, 'x') + ";a");
    EXPECT_EQ(d->texteAffiche.vue().size(), 80u);
    d = lit(codeFonctionParValeurs, "sans;g");
    EXPECT_EQ(d->erreur, 0);
    // The word is turned into a mark on the descriptor: "sans" sets it, "avec" leaves it off, and
    // another word such as "peu" is refused.
    EXPECT_TRUE(d->descripteurDemande.marques & marqueSansPilotage);
    d = lit(codeFonctionParValeurs, "avec;g");
    EXPECT_FALSE(d->descripteurDemande.marques & marqueSansPilotage);
    EXPECT_EQ(lit(codeFonctionParValeurs, "peu;g")->erreur, erreurInterpolation);
    d = lit(codeAngleGeometrique, "radian;BAC;x");
    EXPECT_FALSE(d->descripteurDemande.marques & marqueAngleDegres);
    // Reading a unit of angle also changes the default of the figure, beyond the request itself.
    // The order of the two readings matters: the first puts the default at 0, so the 1 found
    // afterwards comes from the second.
    EXPECT_EQ(f.anglesEnDegresParDefaut, 0);
    d = lit(codeAngleGeometrique, "degr\xE9;BAC;x");
    EXPECT_TRUE(d->descripteurDemande.marques & marqueAngleDegres);
    EXPECT_EQ(f.anglesEnDegresParDefaut, 1);
    // A given frame of a prototype: its axes' unit reals, nothing else.
    d = lit(codeRepereDonne, "R2");
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->reels[3], 1);
    EXPECT_EQ(d->reels[7], 1);
    EXPECT_EQ(d->reels[0], 0);
    // The dialog takes the frame read as its default.
    d = lit(codePointCoordonnees, "v;1;2;3;M", origineDialogue);
    EXPECT_EQ(d->erreur, erreurObjetNeConvientPas);
    // Cleared first, so that the default found at the end can only come from the reading that
    // follows, not from the figure as it was built.
    f.repereParDefaut = 0;
    d = lit(codePointCoordonnees, "Rxyz;1;2;3;M", origineDialogue);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(f.repereParDefaut, objetRxyz);
}

TEST_F(Arguments, APilotingStepIsAWholeNumberForObjectsMovingByWholeSteps) {
    struct Pas {
        std::uint8_t objet;
        std::string texte;
        std::uint16_t erreur;
    };
    // n and j hold whole numbers, so 0.5 and 1.5 are refused for them, while k takes 0.5. Zero and
    // negative steps are refused with another error than fractions. The formula "k" is accepted
    // for the pilot N.
    for (const Pas& p : std::vector<Pas>{{n, "0.5", erreurPasEntier}, {n, "2", 0}, {n, "0", erreurPasPositif},
                                          {k, "0.5", 0}, {k, "-1", erreurPasPositif}, {j, "1.5", erreurPasEntier},
                                          {N, "k", 0}}) {
        SCOPED_TRACE(p.texte);
        auto d = demande(codeParametresPilotage, p.texte, origineDialogue);
        // Here the request speaks of an object that exists: its number replaces the one demande
        // gave, and the nature of that object decides whether the step must be whole.
        d->numeroObjet = p.objet;
        analyseArgumentsCommande(f, *d);
        EXPECT_EQ(d->erreur, p.erreur);
        if (p.erreur != 0) { EXPECT_EQ(modele.argumentEnErreur, 1); }
        // The formula is left out of this comparison because stod throws on a text such as "k".
        if (p.erreur == 0 && p.texte != "k") { EXPECT_EQ(d->reels[0], std::stod(p.texte)); }
    }
}

// "#2 = #1" from a sentence makes a vector when its expression is a vector and a real when it
// is a number, whatever its first letters; typed in the dialog it stays a number and a vector
// expression is refused.
TEST_F(Arguments, ACalculationFromASentenceTakesTheKindOfItsExpression) {
    struct Cas {
        const char* texte;
        std::uint8_t code;
        const char* nom;
    };
    // The operator decides, not the first letters: "&" between two vectors gives a number, while
    // the byte A7 between them gives a vector. Capitals, spaces around the item and a factor in
    // front change nothing, and norm(...) begins with a vector inside but is a number.
    const Cas cas[] = {
        {"vec(v)+vec(v);vec(w)", codeVecteurPredefini, "w"},
        {"VEC(v);vec(w)", codeVecteurPredefini, "w"},
        {" vec(A,B) ;vec(w)", codeVecteurPredefini, "w"},
        {"vec(v)\xA7vec(A,B);vec(w)", codeVecteurPredefini, "w"},
        {"2*vec(v);vec(w)", codeVecteurPredefini, "w"},
        {"vec(A,B)&vec(A,C);a1", codeCalculAlgebrique, "a1"},
        {"VEC(v)&vec(v);a1", codeCalculAlgebrique, "a1"},
        {"norm(vec(v));a1", codeCalculAlgebrique, "a1"},
        {"k+1;a1", codeCalculAlgebrique, "a1"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        auto d = lit(codeCalculAlgebrique, c.texte);
        // The request is made with the code of a calculation in every case; what comes out shows
        // whether the reader changed it.
        ASSERT_EQ(d->erreur, 0);
        // Only the low byte of the request's code is compared, since that is where the
        // construction code lies.
        EXPECT_EQ(d->code & 0xFF, c.code);
        EXPECT_EQ(d->descripteurDemande.codeConstruction, c.code);
        const bool vecteur = c.code == codeVecteurPredefini;
        // The whole descriptor must follow the change of code: a vector has three reals and its
        // own category, and keeping those of a number would describe an object of the wrong size.
        EXPECT_EQ(d->descripteurDemande.categorie, vecteur ? categorieVecteur : categorieReel);
        EXPECT_EQ(d->descripteurDemande.nbReels, vecteur ? 3 : 1);
        // For a vector the name is kept without its "vec( )": "vec(w)" gives w.
        EXPECT_EQ(d->nomDemande.vue(), c.nom);
    }
    // A number named as a vector, a vector named as a number: each refused, as before.
    EXPECT_GT(lit(codeCalculAlgebrique, "vec(A,B)&vec(A,C);vec(w)")->erreur, dernierCodeNonBloquant);
    EXPECT_GT(lit(codeCalculAlgebrique, "vec(v)+vec(v);w")->erreur, dernierCodeNonBloquant);
    auto d = lit(codeCalculAlgebrique, "vec(v)+vec(v);w", origineDialogue);
    EXPECT_GT(d->erreur, dernierCodeNonBloquant);
    // Even on a refusal the dialog's request stays a calculation, so the change of kind belongs to
    // sentences alone. The last case confirms that a vector formula with a number as its result is
    // accepted there.
    EXPECT_EQ(d->descripteurDemande.codeConstruction, codeCalculAlgebrique);
    d = lit(codeCalculAlgebrique, "vec(A,B)&vec(A,C);a1", origineDialogue);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->descripteurDemande.codeConstruction, codeCalculAlgebrique);
}

// Code 5 "d;M": the line, the default step, the name; a refused name is the name's field.
TEST_F(Arguments, TheDefaultStepIsNoDialogField) {
    auto r = lit(codePointSurDroite, "d;M");
    EXPECT_EQ(r->erreur, 0);
    EXPECT_EQ(r->antecedents[0], d);
    // The default is stored like a typed expression, with its text, as well as in real 5 as a
    // value.
    EXPECT_EQ(r->expressionsDemande[0].texteCode.vue(), "0.1");
    EXPECT_DOUBLE_EQ(r->reels[4], 0.1);
    EXPECT_GE(r->reels[3], 0);
    EXPECT_LT(r->reels[3], 1);
    EXPECT_EQ(r->nomDemande.vue(), "M");
    r = lit(codePointSurDroite, "d;5M", origineDialogue);
    EXPECT_GT(r->erreur, dernierCodeNonBloquant);
    // The step sits between the line and the name but is not counted, so a bad name is field 2.
    // Counting it would point the dialog at a field it does not have.
    EXPECT_EQ(modele.argumentEnErreur, 2);
    r = lit(codePointSurDroite, "A;M", origineDialogue);
    EXPECT_EQ(r->erreur, erreurPointEtNonDroite);
    EXPECT_EQ(modele.argumentEnErreur, 1);
    // Reading goes on after a reason: the name is read.
    r = lit(codePointSurSegment, "[BD];M", 2);
    EXPECT_EQ(r->erreur, raisonPointsConfondus);
    EXPECT_EQ(r->nomDemande.vue(), "M");
}

// The model's hook reads through this reader once the library is loaded.
TEST_F(Arguments, TheModelReadsThroughTheHook) {
    // The hook is a global that loading may have filled already. Emptying it first makes the next
    // check prove that the installation itself sets it, and the call puts it back for the tests
    // that follow.
    crochetsCreation.analyseArgumentsCommande = nullptr;
    installeCrochetsArguments();
    ASSERT_NE(crochetsCreation.analyseArgumentsCommande, nullptr);
    auto d = demande(codeMilieu, "[AB];M");
    crochetsCreation.analyseArgumentsCommande(f, *d);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->antecedents[0], A);
}
