// Points written together; lines, half-lines, segments and planes by their name or by their
// points; what a test-sentence argument designates.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "figuretexte.h"
#include "space/foundation/phrases.h"
#include "space/text/noms.h"

using namespace kr;
using kr::essai::FigureTexte;

namespace {

// One value for each reader call under test, so that a table row can name its reader as data and
// the loops can run through them all. Failure messages print the value as a number counted from 0
// in this order: deuxPoints is 0, angle is 6, plan is 11.
enum class Lecteur {
    deuxPoints,
    deuxPointsDistincts,
    deuxPointsSepares,
    troisPoints,
    troisPointsDistincts,
    troisPointsNonAlignes,
    angle,
    droite,
    demiDroite,
    segment,           // the ends need not differ
    segmentDistincts,  // they must differ and not coincide
    plan,
};

using Trois = std::array<std::uint8_t, 3>;
// Put in the three slots before each call, so a slot still holding it afterwards shows that the
// reader did not write there. This works only while none of the numbers expected from the figure
// is 99.
constexpr std::uint8_t X = 99;  // left as it was

// Gives the readers one common signature. Two-slot readers receive only r[0] and r[1], so r[2]
// keeps what the caller put there, which is why their rows expect X in third place. The error is
// passed by reference and is not reset here: its value on entry matters to the readers.
void lit(const TfigureKorimble& f, Lecteur l, std::string_view texte, std::uint8_t origine, Trois& r,
         std::uint16_t& erreur) {
    // There is no default case: an enumerator added without its call here would leave r and erreur
    // as they came in, and a row expecting X everywhere and no error would pass for nothing.
    switch (l) {
        case Lecteur::deuxPoints: analyseDeuxPoints(f, texte, origine, r[0], r[1], erreur); break;
        case Lecteur::deuxPointsDistincts: analyseDeuxPointsDistincts(f, texte, origine, r[0], r[1], erreur); break;
        case Lecteur::deuxPointsSepares: analyseDeuxPointsSepares(f, texte, origine, r[0], r[1], erreur); break;
        case Lecteur::troisPoints: analyseTroisPoints(f, texte, origine, r[0], r[1], r[2], erreur); break;
        case Lecteur::troisPointsDistincts:
            analyseTroisPointsDistincts(f, texte, origine, r[0], r[1], r[2], erreur);
            break;
        case Lecteur::troisPointsNonAlignes:
            analyseTroisPointsNonAlignes(f, texte, origine, r[0], r[1], r[2], erreur);
            break;
        case Lecteur::angle: analyseAngle(f, texte, origine, r[0], r[1], r[2], erreur); break;
        case Lecteur::droite: analyseDroite(f, texte, origine, r[0], r[1], erreur); break;
        case Lecteur::demiDroite: analyseDemiDroite(f, texte, origine, r[0], r[1], erreur); break;
        case Lecteur::segment: analyseSegment(f, texte, origine, false, r[0], r[1], erreur); break;
        // Same reader as for segment, with the flag set: "[AA]" passes with false, and gives
        // erreurPointsIdentiques with true.
        case Lecteur::segmentDistincts: analyseSegment(f, texte, origine, true, r[0], r[1], erreur); break;
        case Lecteur::plan: analysePlan(f, texte, origine, r[0], r[1], r[2], erreur); break;
    }
}

// Kept by hand in step with the enum. A reader left out of this list compiles, but escapes the two
// tests that loop over it.
constexpr Lecteur tousLesLecteurs[] = {
    Lecteur::deuxPoints,     Lecteur::deuxPointsDistincts, Lecteur::deuxPointsSepares,
    Lecteur::troisPoints,    Lecteur::troisPointsDistincts, Lecteur::troisPointsNonAlignes,
    Lecteur::angle,          Lecteur::droite,              Lecteur::demiDroite,
    Lecteur::segment,        Lecteur::segmentDistincts,    Lecteur::plan,
};

// The suffix that follows the name in nomErreur1 when an object is of the wrong kind, as for k in
// "Ak". It is built from the phrase table rather than typed out, so the expectation follows the
// table's wording.
std::string type(TcategorieObjet c) { return " (" + phraseDeNumero(phraseNomCategorie(c)) + ")"; }

class Groupes : public FigureTexte {
protected:
    // One reading and all it must leave behind. The numbers are checked even when an error is
    // expected, because a reader fills its slots as it goes: "AZ" gives A, then the number for an
    // unknown name, together with erreurNomInconnu.
    struct Cas {
        Lecteur lecteur;
        const char* texte;
        // Changes which checks apply: "BD" read by deuxPointsSepares passes with 1 and gives
        // raisonPointsConfondus with 2, and F is accepted with 1 but refused with 2.
        std::uint8_t origine;
        Trois numeros;
        std::uint16_t erreur;
        std::string nom1;
    };

    // The number an unknown name resolves to.
    std::uint8_t nouveau() const { return static_cast<std::uint8_t>(f.nombreObjets + 1); }

    // Runs the rows in order on the same figure. The checks are EXPECT, so one wrong row does not
    // hide those after it.
    void verifie(std::initializer_list<Cas> cas) {
        for (const Cas& k : cas) {
            // nomErreur1 is shared by all the calls. Without this, a name left by a refused row
            // would show up in the next row, which expects an empty one.
            nomErreur1.vide();
            Trois r{X, X, X};
            // Must be 0 on entry, since a reader given an error already set does nothing.
            std::uint16_t erreur = 0;
            lit(f, k.lecteur, k.texte, k.origine, r, erreur);
            const std::string ici = std::string("reader ") + std::to_string(static_cast<int>(k.lecteur)) + " \"" +
                                    k.texte + "\" origin " + std::to_string(k.origine);
            EXPECT_EQ(erreur, k.erreur) << ici;
            EXPECT_EQ(r, k.numeros) << ici;
            EXPECT_EQ(nomErreur1.str(), k.nom1) << ici;
        }
    }
};

// "Distincts" compares the objects, "Separes" their places as well. A with A is refused by both,
// while B and D, two objects at one place, are stopped only by the second, and only with origin 2
// here. Names are taken whole: "A1B" looks for A1, not for A.
TEST_F(Groupes, TwoPointsWrittenTogether) {
    const std::uint8_t N = nouveau();
    verifie({
        {Lecteur::deuxPoints, "AB", 1, {A, B, X}, 0, ""},
        {Lecteur::deuxPoints, " A B ", 1, {A, B, X}, 0, ""},
        {Lecteur::deuxPoints, "A,B", 1, {A, B, X}, 0, ""},
        {Lecteur::deuxPoints, "A'B", 1, {A1, B, X}, 0, ""},
        {Lecteur::deuxPoints, "BA'", 1, {B, A1, X}, 0, ""},
        {Lecteur::deuxPoints, "AA", 1, {A, A, X}, 0, ""},
        {Lecteur::deuxPoints, "ABC", 1, {A, B, X}, erreurDonneeIncorrecteTexte, "ABC"},
        {Lecteur::deuxPoints, "1A", 1, {X, X, X}, erreurDonneeIncorrecteTexte, "1A"},
        {Lecteur::deuxPoints, "A", 1, {A, X, X}, erreurDonneeManquante, ""},
        {Lecteur::deuxPoints, "AZ", 1, {A, N, X}, erreurNomInconnu, "Z"},
        {Lecteur::deuxPoints, "A1B", 1, {N, X, X}, erreurNomInconnu, "A1"},
        {Lecteur::deuxPoints, "Ak", 1, {A, k, X}, erreurObjetNeConvientPas, "k" + type(categorieReel)},
        {Lecteur::deuxPoints, "AF", 1, {A, F, X}, 0, ""},
        {Lecteur::deuxPoints, "AF", 2, {A, F, X}, erreurAccesInterdit, "F"},
        {Lecteur::deuxPoints, "AI", 4, {A, I, X}, raisonAntecedentNonValide, "I"},
        // Read on 10 characters: the second name lies beyond.
        {Lecteur::deuxPoints, "A         B", 1, {A, X, X}, erreurDonneeManquante, ""},
        {Lecteur::deuxPointsDistincts, "AB", 1, {A, B, X}, 0, ""},
        {Lecteur::deuxPointsDistincts, "AA", 1, {A, A, X}, erreurPointsIdentiques, ""},
        {Lecteur::deuxPointsDistincts, "BD", 1, {B, D, X}, 0, ""},
        {Lecteur::deuxPointsSepares, "BD", 1, {B, D, X}, 0, ""},
        {Lecteur::deuxPointsSepares, "BD", 2, {B, D, X}, raisonPointsConfondus, ""},
        {Lecteur::deuxPointsSepares, "AB", 2, {A, B, X}, 0, ""},
        {Lecteur::deuxPointsSepares, "AA", 2, {A, A, X}, erreurPointsIdentiques, ""},
    });
}

// The middle letter is the vertex. A side whose two ends are the same object gives
// erreurAngleNonDefini; two objects at one place, such as B and D, give raisonAngleNonDefini, and
// then all three numbers are still delivered.
TEST_F(Groupes, ThreePointsAndAngles) {
    verifie({
        {Lecteur::troisPoints, "ABC", 1, {A, B, C}, 0, ""},
        {Lecteur::troisPoints, "(A, B, [C])", 1, {A, B, C}, 0, ""},
        {Lecteur::troisPoints, "A'BA", 1, {A1, B, A}, 0, ""},
        {Lecteur::troisPoints, "ABCD", 1, {A, B, C}, erreurDonneeIncorrecteTexte, "ABCD"},
        {Lecteur::troisPoints, "AB", 1, {A, B, X}, erreurDonneeManquante, ""},
        {Lecteur::troisPoints, "AB;C", 1, {A, B, X}, erreurDonneeIncorrecteTexte, "AB;C"},
        {Lecteur::troisPointsDistincts, "ABA", 1, {A, B, A}, erreurPointsIdentiques, ""},
        {Lecteur::troisPointsDistincts, "ABD", 1, {A, B, D}, 0, ""},
        {Lecteur::troisPointsNonAlignes, "ABE", 1, {A, B, E}, 0, ""},
        {Lecteur::troisPointsNonAlignes, "ABE", 2, {A, B, E}, raisonPointsAlignes, ""},
        {Lecteur::troisPointsNonAlignes, "ABC", 2, {A, B, C}, 0, ""},
        {Lecteur::angle, "BAC", 1, {B, A, C}, 0, ""},
        {Lecteur::angle, "AAB", 1, {A, A, B}, erreurAngleNonDefini, ""},
        {Lecteur::angle, "ABB", 1, {A, B, B}, erreurAngleNonDefini, ""},
        // The vertex on one of the other points, whatever the origin.
        {Lecteur::angle, "ABD", 1, {A, B, D}, raisonAngleNonDefini, ""},
        {Lecteur::angle, "DBC", 2, {D, B, C}, raisonAngleNonDefini, ""},
    });
}

// The second slot tells the two forms apart: 0 means that the first slot is the object itself, as
// for "(d)", and otherwise the slots are the two points, as for "[AC]". A refusal may leave X in
// that slot, as "(h)" does, so the error has to be looked at first.
TEST_F(Groupes, LinesHalfLinesAndSegments) {
    const std::uint8_t N = nouveau();
    verifie({
        // The line (AB) is designated by its points: they are what the reader gives.
        {Lecteur::droite, "(AB)", 1, {A, B, X}, 0, ""},
        {Lecteur::droite, "AB", 1, {A, B, X}, 0, ""},
        {Lecteur::droite, "(d)", 1, {d, 0, X}, 0, ""},
        {Lecteur::droite, "d", 4, {d, 0, X}, 0, ""},
        {Lecteur::droite, "(A)", 1, {X, X, X}, erreurPointEtNonDroite, "A"},
        {Lecteur::droite, "(BD)", 1, {B, D, X}, 0, ""},
        {Lecteur::droite, "(BD)", 2, {B, D, X}, raisonPointsConfondus, ""},
        {Lecteur::droite, "(AZ)", 1, {A, N, X}, erreurNomInconnu, "Z"},
        {Lecteur::droite, "(h)", 1, {h, X, X}, erreurObjetNeConvientPas, "h" + type(categorieDemiDroite)},
        {Lecteur::demiDroite, "ox", 1, {objetAxeX, 0, X}, 0, ""},
        {Lecteur::demiDroite, "[oy)", 1, {objetAxeY, 0, X}, 0, ""},
        {Lecteur::demiDroite, "oz", 1, {objetAxeZ, 0, X}, 0, ""},
        {Lecteur::demiDroite, "h", 1, {h, 0, X}, 0, ""},
        {Lecteur::demiDroite, "[AB)", 1, {A, B, X}, 0, ""},
        {Lecteur::demiDroite, "[BD)", 2, {B, D, X}, raisonPointsConfondus, ""},
        {Lecteur::segment, "[s]", 1, {s, 0, X}, 0, ""},
        {Lecteur::segment, "s", 1, {s, 0, X}, 0, ""},
        {Lecteur::segment, "[AC]", 1, {A, C, X}, 0, ""},
        {Lecteur::segment, "[AA]", 2, {A, A, X}, 0, ""},
        {Lecteur::segment, "[BD]", 2, {B, D, X}, 0, ""},
        {Lecteur::segmentDistincts, "[AA]", 1, {A, A, X}, erreurPointsIdentiques, ""},
        {Lecteur::segmentDistincts, "[BD]", 2, {B, D, X}, raisonPointsConfondus, ""},
        {Lecteur::segmentDistincts, "[BD]", 1, {B, D, X}, 0, ""},
    });
}

// A named or coordinate plane fills its slot and puts 0 in the other two; three points fill all
// three. "oxyz" falls back to reading points: o is the origin, x is unknown and gives N, and the
// third slot is not reached. The name reported is the whole text without its parentheses.
TEST_F(Groupes, Planes) {
    const std::uint8_t N = nouveau();
    verifie({
        {Lecteur::plan, "(xoy)", 1, {objetPlanOxy, 0, 0}, 0, ""},
        {Lecteur::plan, "oxy", 1, {objetPlanOxy, 0, 0}, 0, ""},
        {Lecteur::plan, "(zoy)", 1, {objetPlanOyz, 0, 0}, 0, ""},
        {Lecteur::plan, "(xoz)", 1, {objetPlanOzx, 0, 0}, 0, ""},
        {Lecteur::plan, "(ozx)", 1, {objetPlanOzx, 0, 0}, 0, ""},
        // Not coordinate planes: the third character is o, or there are four.
        {Lecteur::plan, "(yxo)", 1, {N, X, X}, erreurPasUnPlan, "yxo"},
        {Lecteur::plan, "oxyz", 1, {objetOrigine, N, X}, erreurPasUnPlan, "oxyz"},
        {Lecteur::plan, "(P)", 1, {P, 0, 0}, 0, ""},
        {Lecteur::plan, "P", 2, {P, 0, 0}, 0, ""},
        {Lecteur::plan, "(ABC)", 2, {A, B, C}, 0, ""},
        {Lecteur::plan, "A B C", 1, {A, B, C}, 0, ""},
        {Lecteur::plan, "(ABE)", 1, {A, B, E}, 0, ""},
        // Aligned points are a reason, not a refusal: it is kept.
        {Lecteur::plan, "(ABE)", 2, {A, B, E}, raisonPointsAlignes, ""},
        {Lecteur::plan, "(AB)", 1, {A, B, X}, erreurPasUnPlan, "AB"},
        {Lecteur::plan, "(AAB)", 1, {A, A, B}, erreurPasUnPlan, "AAB"},
        {Lecteur::plan, "(ABF)", 2, {A, B, F}, erreurPasUnPlan, "ABF"},
    });
}

// A line, half-line, segment or plane object found by its name is given even when invalid, with
// 437 whatever the origin; a line through its points is not.
TEST_F(Groupes, InvalidObjectsFoundByName) {
    // The flag is set straight on the objects, with no recalculation after it that might clear it
    // before the readers run.
    for (std::uint8_t n : {d, h, s, P}) objetNumero(f, n).objetInvalide = 1;
    verifie({
        {Lecteur::droite, "(d)", 1, {d, 0, X}, raisonAntecedentNonValide, ""},
        {Lecteur::demiDroite, "h", 1, {h, 0, X}, raisonAntecedentNonValide, ""},
        {Lecteur::segment, "[s]", 2, {s, 0, X}, raisonAntecedentNonValide, ""},
        {Lecteur::plan, "P", 1, {P, 0, 0}, raisonAntecedentNonValide, ""},
        {Lecteur::droite, "(AI)", 1, {A, I, X}, 0, ""},
    });
}

// Lets a caller chain readers and test the error once at the end: the first refusal must survive,
// and the slots must stay untouched. "ABC" is used because troisPoints, among others, would
// otherwise accept it and fill them.
TEST_F(Groupes, NothingIsReadAfterARefusal) {
    for (Lecteur l : tousLesLecteurs) {
        Trois r{X, X, X};
        std::uint16_t erreur = erreurAccesInterdit;
        lit(f, l, "ABC", 1, r, erreur);
        EXPECT_EQ(erreur, erreurAccesInterdit) << static_cast<int>(l);
        // The parentheses around Trois{X, X, X} are required: the preprocessor would otherwise
        // split the macro's arguments at the commas between the braces.
        EXPECT_EQ(r, (Trois{X, X, X})) << static_cast<int>(l);
    }
}

// Texts of any length: what lies past the reading length is never read.
TEST_F(Groupes, LongTextsAreCut) {
    // 302 characters in all.
    const std::string long_ = "(" + std::string(300, 'A') + ")";
    for (Lecteur l : tousLesLecteurs) {
        Trois r{X, X, X};
        std::uint16_t erreur = 0;
        lit(f, l, long_, 1, r, erreur);
        // Only the class of the code is checked, a blocking one, because the readers need not
        // refuse this text for the same reason.
        EXPECT_GT(erreur, dernierCodeNonBloquant) << static_cast<int>(l);
        EXPECT_LE(nomErreur1.str().size(), longueurMaxDesignation) << static_cast<int>(l);
    }
}

// Here the brackets decide the kind: "(AB)" is a line, "[AB]" a segment, "[AB)" a half-line, and
// "AB" alone nothing. The value 0 stands for no object designated.
TEST_F(Groupes, WhatATestArgumentDesignates) {
    struct Cas {
        const char* texte;
        TcategorieObjet genre;
    };
    const Cas cas[] = {
        {"A", categoriePoint},
        {"k", categorieReel},
        {"u", categorieSuite},
        {"vec(v)", categorieVecteur},
        {"P", categoriePlan},
        {"oxy", categoriePlan},
        {"(xoy)", categoriePlan},
        {"ABC", categoriePlan},
        {"(ABC)", categoriePlan},
        {"d", categorieDroite},
        {"(d)", categorieDroite},
        {"(AB)", categorieDroite},  // the line object named by these points
        {"(AC)", categorieDroite},  // no such object: the two points
        {"[AC]", categorieSegment},
        {"[AB]", categorieSegment},
        {"[s]", categorieSegment},
        {"[AB)", categorieDemiDroite},
        {"[h)", categorieDemiDroite},
        {"ox", categorieDroite},  // the axes are lines
        {"Z", 0},
        {"(AZ)", 0},
        {"[AA]", 0},
        {"(A)", 0},
        {"", 0},
        {"AB", 0},
    };
    for (const Cas& k : cas) {
        // A non-empty mark in both shared names shows that the question leaves them alone, even
        // for a text that designates nothing; starting from empty names, a call that cleared them
        // would go unnoticed.
        nomErreur1.affecte("avant");
        nomErreur2.affecte("avant");
        EXPECT_EQ(genreObjetDesigne(f, k.texte), k.genre) << k.texte;
        EXPECT_EQ(nomErreur1.str(), "avant") << k.texte;
        EXPECT_EQ(nomErreur2.str(), "avant") << k.texte;
    }
}

}  // namespace
