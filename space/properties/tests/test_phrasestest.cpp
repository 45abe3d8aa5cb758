// Test sentences on small space figures read from their text, through the exported entry: the
// answer, the boxes shown, and a figure left with the objects, values, undo steps and modified
// flag it had.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/creation.h"
#include "space/properties/phrasestest.h"
#include "space/properties/relations.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/text/crochetsproprietes.h"
#include "space/text/tests/figurelue.h"

namespace kr::essai {
namespace {

// A figure number counts from 1: figure 7 occupies index 6 of the table of open figures.
constexpr std::int32_t numeroPhrasesTest = 7;

// What a call must leave as it found it.
struct PhrasesTestEtat {
    int objets;
    // The figure written back as text, which covers its objects and their values in one
    // comparison.
    std::string texte;
    int annulations;
    std::uint8_t modifiee;
    bool operator==(const PhrasesTestEtat&) const = default;
    // Found by GoogleTest through the type's namespace, so a failed comparison prints readable
    // contents. The flag is cast to int because a std::uint8_t is streamed as a character.
    friend void PrintTo(const PhrasesTestEtat& e, std::ostream* os) {
        *os << e.objets << " objects, " << e.annulations << " undo steps, modified " << int(e.modifiee) << "\n"
            << e.texte;
    }
};

class PhrasesTestEspace : public TexteLuEspace {
protected:
    // The exported entry finds its figure by number, so f is put in the table and given the
    // matching number. The previous occupant of the place is kept for TearDown, and the seed makes
    // the trials repeatable.
    void SetUp() override {
        TexteLuEspace::SetUp();
        installeVerification();
        ancienne_ = tableFiguresOuvertes[numeroPhrasesTest - 1];
        tableFiguresOuvertes[numeroPhrasesTest - 1] = &f;
        f.numeroFigure = numeroPhrasesTest;
        plat::setRandomSeed(1234);
    }
    // Drawing records and undo steps are released while f is still in place, before its slot in
    // the table is given back and the base class finishes.
    void TearDown() override {
        // The drawing records the tests rebuilt and the undo steps they pushed go with the test.
        libereBlocDessin(f.blocDessin);
        libereTablePreDessins(f.preDessins);
        oublieAnnulations(f);
        tableFiguresOuvertes[numeroPhrasesTest - 1] = ancienne_;
        crochetsProprietes.testParTexte = nullptr;
        TexteLuEspace::TearDown();
    }

    PhrasesTestEtat etat() { return {f.nombreObjets, ecrit(f), nbAnnulations(&f), f.figureModifiee}; }

    // The answer to a sentence written in UTF-8, the figure checked unchanged.
    int teste(std::string_view phrase) {
        // Compares the figure on both sides of the call, so each sentence below also checks that
        // temporaries, trials and undo steps have left no trace. EXPECT is used since an ASSERT
        // cannot leave a function that returns a value.
        const PhrasesTestEtat avant = etat();
        const int code = KRTestParTexte(numeroPhrasesTest, cp(phrase).c_str());
        EXPECT_EQ(etat(), avant) << phrase;
        return code;
    }
    std::string texteBoite(std::size_t k) const { return utf8(boites.demandes.at(k).text); }
    std::string titreBoite(std::size_t k) const { return utf8(boites.demandes.at(k).caption); }

    // A at (0, 0, 0) and B at (2, 0, 0), both free, and C at (1, 0, 0), which follows them.
    void litMilieu() {
        ASSERT_EQ(lit({"A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0",
                       "B point libre dans l'espace", "   Objet libre B, paramètres: 2, 0, 0",
                       "C milieu du segment [AB]"}),
                  0);
    }

private:
    TfigureKorimble* ancienne_ = nullptr;
};

TEST_F(PhrasesTestEspace, MidpointFigureAnswersEachFamily) {
    litMilieu();
    // Starts at 1, so a call that cleared the flag would be caught as well; other tests start from
    // 0.
    f.figureModifiee = 1;
    struct Cas {
        const char* phrase;
        int code;
    };
    // Without the word valeur a relation is judged over the trials, with it on the current values.
    // (AB) and (AC) are the same line: parallel, not secant. An unknown name answers
    // resultatSansObjet, while an object that exists but fails the stated condition has one code
    // for its kind and another for its antecedent.
    const Cas cas[] = {
        {"Teste point C sur [AB]", resultatVrai},
        {"Teste point A sur [BC]", resultatFaux},
        {"Teste parallélisme des droites (AB) et (AC)", resultatVrai},
        {"Teste droites (AB) et (AC) sécantes", resultatFaux},
        {"Teste égalité des valeurs de C et A", resultatFaux},
        {"Teste existence d'un objet C", resultatVrai},
        {"Teste existence d'un objet X", resultatSansObjet},
        {"Teste existence d'un objet C de genre point", resultatVrai},
        {"Teste existence d'un objet C de genre droite, point", resultatPasDuGenre},
        {"Teste existence d'un objet X de genre point", resultatSansObjet},
        {"Teste existence d'un objet C, milieu", resultatVrai},
        {"Teste existence d'un objet A, milieu", resultatPasDuGenre},
        {"Teste existence d'un objet C ayant A parmi ses antécédents", resultatVrai},
        {"Teste existence d'un objet B ayant A parmi ses antécédents", resultatPasAntecedent},
        // #2 must name one object.
        {"Teste existence d'un objet C ayant A,B parmi ses antécédents", resultatSansObjet},
        {"Teste C et C ont les mêmes antécédents directs", resultatVrai},
        {"Teste C et A ont les mêmes antécédents directs", resultatFaux},
        {"Teste A variable", resultatVrai},
        {"Teste C a des antécédents variables", resultatVrai},
        {"Teste X variable", resultatSansObjet},
        {"Teste valeur du point C sur valeur de [AB]", resultatVrai},
        {"Teste point X sur [AB]", resultatSansObjet},
    };
    for (const Cas& c : cas) EXPECT_EQ(teste(c.phrase), c.code) << c.phrase;
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(PhrasesTestEspace, LinesPlanesCirclesAndSpheres) {
    // A is the origin, B, D and E stand on the axes, and F at (2, 2, 0) is in the plane of A, B
    // and D. The circle is then centred on A with radius 2, in that plane and on S.
    ASSERT_EQ(lit({"A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0",
                   "B point libre dans l'espace", "   Objet libre B, paramètres: 2, 0, 0",
                   "D point libre dans l'espace", "   Objet libre D, paramètres: 0, 2, 0",
                   "E point libre dans l'espace", "   Objet libre E, paramètres: 0, 0, 1",
                   "F point libre dans l'espace", "   Objet libre F, paramètres: 2, 2, 0",
                   "c cercle d'axe (AE) passant par B", "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)"}),
              0);
    struct Cas {
        const char* phrase;
        int code;
    };
    // True for good are the facts built into the figure: (AB) lies in ABD because both points
    // define the plane, and B is on c because c passes through it. B on S is true here only, since
    // the radius stays 2 while B moves.
    const Cas cas[] = {
        {"Teste droite (AB) dans plan ABD", resultatVrai},
        {"Teste droite (AE) dans plan ABD", resultatFaux},
        // F is in the plane ABD here only.
        {"Teste droite (AF) dans plan ABD", resultatVraiIciSeulement},
        {"Teste valeur de la droite (AF) dans valeur du plan ABD", resultatVrai},
        // Every point is free: the right angles and the radius hold here only.
        {"Teste valeur de la droite (AE) perpendiculaire à valeur du plan ABD", resultatVrai},
        {"Teste droite (AE) perpendiculaire à plan ABD", resultatVraiIciSeulement},
        {"Teste orthogonalité des valeurs des droites (AB) et (AE)", resultatVrai},
        {"Teste orthogonalité des droites (AB) et (AE)", resultatVraiIciSeulement},
        {"Teste coplanarité des droites (AB) et (DE)", resultatFaux},
        {"Teste parallélisme des plans ABD et ABE", resultatFaux},
        {"Teste valeur du cercle c dans valeur du plan ABD", resultatVrai},
        {"Teste cercle c dans plan ABD", resultatVraiIciSeulement},
        {"Teste valeur du cercle c sur valeur de la sphère S", resultatVrai},
        {"Teste cercle c sur sphère S", resultatVraiIciSeulement},
        {"Teste cercle c sur sphère c", resultatNonReconnu},
        {"Teste point B sur S", resultatVraiIciSeulement},
        {"Teste point B sur c", resultatVrai},
        {"Teste point E sur ABD", resultatFaux},
        {"Teste droite (AX) dans plan ABD", resultatSansObjet},
    };
    for (const Cas& c : cas) EXPECT_EQ(teste(c.phrase), c.code) << c.phrase;
}

TEST_F(PhrasesTestEspace, RefusedWordsAndUnknownSentencesShowTheirBox) {
    litMilieu();
    struct Cas {
        const char* phrase;
        const char* nomme;  // the text the box shows
        const char* titre;
    };
    // An unreadable word is named alone under the title ERREUR; a sentence that matches no form is
    // shown whole under the other title. Tolerances 150 and 0 fall outside the accepted range, and
    // words are compared with their case, so Milieu is not milieu.
    const Cas cas[] = {
        {"Teste point C sur [AB] (tolérance: 150)", "Mot non reconnu: 150", "ERREUR"},
        {"Teste point C sur [AB] (tolérance: 0)", "Mot non reconnu: 0", "ERREUR"},
        {"Teste point C sur [AB] (tolérance: zz)", "Mot non reconnu: zz", "ERREUR"},
        {"C milieu du segment [AB]", "C milieu du segment [AB]", "Phrase de test non reconnue"},
        {"Teste rien du tout", "Teste rien du tout", "Phrase de test non reconnue"},
        {"Teste existence d'un objet C de genre bidule", "Mot non reconnu: bidule", "ERREUR"},
        {"Teste existence d'un objet C, Milieu", "Mot non reconnu: Milieu", "ERREUR"},
        // A point is refused as a support, a segment as a line.
        {"Teste point C sur A", "Mot non reconnu: A", "ERREUR"},
        {"Teste point [AB] sur (AB)", "Mot non reconnu: [AB]", "ERREUR"},
        {"Teste droite [AB] dans plan ABC", "Mot non reconnu: [AB]", "ERREUR"},
    };
    for (const Cas& c : cas) {
        // Emptied for each sentence, so the box checked below is the one this sentence raised.
        boites.demandes.clear();
        EXPECT_EQ(teste(c.phrase), resultatNonReconnu) << c.phrase;
        ASSERT_EQ(boites.demandes.size(), 1u) << c.phrase;
        EXPECT_EQ(texteBoite(0), c.nomme) << c.phrase;
        EXPECT_EQ(titreBoite(0), c.titre) << c.phrase;
    }
}

TEST_F(PhrasesTestEspace, SentencesInTheCurrentLanguageOrCoded) {
    litMilieu();
    // From here the sentences of language 2 are in force, and a request that opens with Teste is
    // no longer recognised at the end of the test.
    installeLangue(2);
    EXPECT_EQ(teste("Test: point C on [AB]"), resultatVrai);
    EXPECT_EQ(teste("Test: point A on [BC]"), resultatFaux);
    // Sentences 2321 to 2344 read the same in every language.
    EXPECT_EQ(teste("Existence d'un objet C"), resultatVrai);
    EXPECT_EQ(teste("Point C sur [AB]"), resultatVrai);
    // Coded form: the number of the sentence, then its arguments, each preceded by the same mark.
    // It gives the same answers as the two written sentences at the top.
    EXPECT_EQ(teste(";\\;2371;\\;C;\\;[AB]"), resultatVrai);
    EXPECT_EQ(teste(";\\;2371;\\;A;\\;[BC]"), resultatFaux);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(teste("Teste point C sur [AB]"), resultatNonReconnu);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(titreBoite(0), "Phrase de test non reconnue");
}

TEST_F(PhrasesTestEspace, NoOpenFigureOrNoTextAnswersWithoutBox) {
    litMilieu();
    // Index 7 belongs to figure 8, which the loop uses as a number with no open figure.
    ASSERT_EQ(tableFiguresOuvertes[numeroPhrasesTest], nullptr);
    for (std::int16_t n : {std::int16_t{0}, std::int16_t{65}, std::int16_t{-1}, std::int16_t{numeroPhrasesTest + 1}})
        EXPECT_EQ(KRTestParTexte(n, cp("Teste point C sur [AB]").c_str()), resultatSansObjet) << n;
    // A null text with a valid figure number gets the code of an unrecognised sentence, still
    // without a box.
    EXPECT_EQ(KRTestParTexte(numeroPhrasesTest, nullptr), resultatNonReconnu);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(PhrasesTestEspace, ToleranceRoundsHalfToEven) {
    litMilieu();
    struct Cas {
        const char* tolerance;
        double t;
    };
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 and 4. The last case shows that an expression is evaluated first.
    for (const Cas& c : {Cas{"2.5", 2}, Cas{"3.5", 4}, Cas{"1", 1}, Cas{"100", 100}, Cas{"2*3", 6}}) {
        // Reset so that the value read afterwards can only come from this sentence.
        fixeToleranceRelation(0);
        const std::string phrase = std::string("Teste valeur du point C sur valeur de [AB] (tolérance: ") + c.tolerance + ")";
        EXPECT_EQ(teste(phrase), resultatVrai) << c.tolerance;
        EXPECT_EQ(toleranceRelation(), c.t) << c.tolerance;
    }
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(PhrasesTestEspace, ExpressionOperandIsATemporaryGoneWithoutUndoStep) {
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1", "b réel libre",
                   "   Objet libre b, paramètre: 2"}),
              0);
    // An undo step of the user's, which the test must neither add to nor replace.
    ASSERT_TRUE(empileAnnulation(f, f));
    f.figureModifiee = 0;
    const int objets = f.nombreObjets;
    // 2*a is 2, equal to b for now; the trials draw a and b separately and part them.
    EXPECT_EQ(teste("Teste égalité de 2*a et b"), resultatVraiIciSeulement);
    EXPECT_EQ(teste("Teste égalité des valeurs de 2*a et b"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des valeurs de a et b"), resultatFaux);
    EXPECT_EQ(teste("Teste valeur de a inférieure à valeur de b"), resultatVrai);
    EXPECT_EQ(teste("Teste valeur de b inférieure à valeur de a+1/2"), resultatFaux);
    EXPECT_EQ(numeroObjetDesigne(f, "Z0"), 0);
    EXPECT_TRUE(signalementCreationActif);
    // The step undone is the one pushed above: the figure comes back with the same number of
    // objects and no temporary, so the sentences recorded none of their own.
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, objets);
    EXPECT_EQ(numeroObjetDesigne(f, "Z0"), 0);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(PhrasesTestEspace, TemporaryTakesTheFirstFreeName) {
    // Z0 and Z1 are taken by the user's objects, so the temporary has to be called Z2 and must not
    // overwrite them.
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1", "Z0 = 2", "Z1 = 3"}), 0);
    // The temporary Z2 equals 2 * a; Z0 is 2.
    EXPECT_EQ(teste("Teste égalité des valeurs de 2*a et Z0"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des valeurs de Z1 et a+2"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des valeurs de Z1 et Z0"), resultatFaux);
}

TEST_F(PhrasesTestEspace, ExpressionThatCannotBeMadeAnswers51Silently) {
    ASSERT_EQ(lit({"b réel libre", "   Objet libre b, paramètre: 2", "c réel libre", "   Objet libre c, paramètre: 2"}),
              0);
    const double b = reelObjet(f, numeroObjetDesigne(f, "b"), 1);
    // "5;b" would redefine b as 5 through the creation's argument text.
    EXPECT_EQ(teste("Teste égalité de 5;b et c"), resultatSansObjet);
    EXPECT_EQ(reelObjet(f, numeroObjetDesigne(f, "b"), 1), b);
    // Still a free real: neither its value nor its construction was replaced.
    EXPECT_EQ(objet(f, numeroObjetDesigne(f, "b")).codeConstruction, codeVariableReelleLibre);
    // A syntax error, then an unknown name; both answer like a missing object, without a box.
    EXPECT_EQ(teste("Teste égalité de 2*+ et c"), resultatSansObjet);
    EXPECT_EQ(teste("Teste égalité de 2*x et c"), resultatSansObjet);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_TRUE(signalementCreationActif);
    // The report flag is put back as it was found, not switched on.
    signalementCreationActif = false;
    // The flag must come back as false after an expression that fails and after one that succeeds,
    // so both paths are run.
    EXPECT_EQ(teste("Teste égalité de 2*+ et c"), resultatSansObjet);
    EXPECT_EQ(teste("Teste égalité des valeurs de 2*b et c+2"), resultatVrai);
    EXPECT_FALSE(signalementCreationActif);
    signalementCreationActif = true;
    // Nor is the one-shot suppression of the next error report used up.
    rapportErreurActif = false;
    // A failing expression is what could use up the suppression, so the flag is read again after
    // it.
    EXPECT_EQ(teste("Teste égalité de 2*+ et c"), resultatSansObjet);
    EXPECT_FALSE(rapportErreurActif);
    rapportErreurActif = true;
}

// The second argument is the number of objects to keep. Three objects beyond it are left alone;
// two are deleted, then one.
TEST_F(PhrasesTestEspace, TemporariesDeletedOnlyWhenOneOrTwo) {
    ASSERT_EQ(lit({"a = 1"}), 0);
    const int avant = f.nombreObjets;
    ASSERT_EQ(lit({"b = 2", "c = 3", "d = 4"}), 0);
    // Tried with the flag at 1 and later at 0, since the deletion must keep either value.
    f.figureModifiee = 1;
    supprimeObjetsTemporaires(f, avant);
    EXPECT_EQ(f.nombreObjets, avant + 3);
    supprimeObjetsTemporaires(f, avant + 1);
    EXPECT_EQ(f.nombreObjets, avant + 1);
    EXPECT_EQ(numeroObjetDesigne(f, "b"), avant + 1);
    // The deletion records no undo step: the user could otherwise bring a temporary back.
    EXPECT_EQ(nbAnnulations(&f), 0);
    EXPECT_EQ(f.figureModifiee, 1);
    f.figureModifiee = 0;
    supprimeObjetsTemporaires(f, avant);
    EXPECT_EQ(f.nombreObjets, avant);
    EXPECT_EQ(f.figureModifiee, 0);
}

TEST_F(PhrasesTestEspace, FullFigureMakesNoTemporary) {
    std::vector<std::string> lignes{"a réel libre", "   Objet libre a, paramètre: 1"};
    // Starts two past the current count because a takes the next number, so that rk is object
    // number k and the figure ends exactly full.
    for (int k = f.nombreObjets + 2; k <= nombreMaxObjets; ++k) lignes.push_back("r" + std::to_string(k) + " = 2");
    ASSERT_EQ(lit(lignes), 0);
    ASSERT_EQ(f.nombreObjets, nombreMaxObjets);
    EXPECT_EQ(teste("Teste égalité de 2*a et r20"), resultatSansObjet);
    // Two existing objects need no temporary, so they can still be compared in a full figure.
    EXPECT_EQ(teste("Teste égalité des valeurs de r20 et r21"), resultatVrai);
}

TEST_F(PhrasesTestEspace, VariabilityOfFreeAndConstantPoints) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "   Objet libre A, paramètres: 1, 2, 3",
                   "P point de coordonnées (1,2,3) dans le repère Rxyz"}),
              0);
    // For a free point the question about antecedents is also answered yes; P has constant
    // coordinates and nothing behind it that varies.
    EXPECT_EQ(teste("Teste A variable"), resultatVrai);
    EXPECT_EQ(teste("Teste A a des antécédents variables"), resultatVrai);
    EXPECT_EQ(teste("Teste P variable"), resultatPasVariable);
    EXPECT_EQ(teste("Teste P a des antécédents variables"), resultatPasVariable);
}

TEST_F(PhrasesTestEspace, CategoriesWithoutEqualityAreRefusedBeforeTheDriver) {
    ASSERT_EQ(lit({"c1 courbe paramétrée par X=t, Y=t^2, Z=0, t décrivant [0,1] (20 points, repère Rxyz)",
                   "c2 courbe paramétrée par X=t, Y=t^2, Z=0, t décrivant [0,1] (20 points, repère Rxyz)"}),
              0);
    // The category is refused even though both curves have the same definition; the box names the
    // first operand.
    EXPECT_EQ(teste("Teste égalité de c1 et c2"), resultatNonReconnu);
    EXPECT_EQ(teste("Teste existence d'un objet égal à c1"), resultatNonReconnu);
    ASSERT_EQ(boites.demandes.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_EQ(texteBoite(k), "Mot non reconnu: c1");
}

TEST_F(PhrasesTestEspace, OperandsOfDifferentCategoriesAreUnequal) {
    litMilieu();
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1"}), 0);
    EXPECT_EQ(teste("Teste égalité de A et a"), resultatFaux);
    // The expression becomes a temporary real, which is compared with a point and found unequal
    // instead of being refused.
    EXPECT_EQ(teste("Teste égalité de A et 2*a"), resultatFaux);
    // Order compares reals only.
    EXPECT_EQ(teste("Teste A inférieur à a"), resultatPasDuGenre);
}

TEST_F(PhrasesTestEspace, EqualObjectsAmongOthersOfTheCategory) {
    litMilieu();
    // D is built from the same ends as C, so the two coincide in any trial. E is free and only
    // happens to lie at (1, 0, 0).
    ASSERT_EQ(lit({"D milieu du segment [BA]", "E point libre dans l'espace", "   Objet libre E, paramètres: 1, 0, 0"}),
              0);
    EXPECT_EQ(teste("Teste existence d'un objet égal à C"), resultatVrai);
    EXPECT_EQ(teste("Teste existence d'un objet de valeur égale à la valeur de C"), resultatVrai);
    // E is C's value here only.
    EXPECT_EQ(teste("Teste existence d'un objet égal à E"), resultatVraiIciSeulement);
    // The predefined origin is a candidate.
    EXPECT_EQ(teste("Teste existence d'un objet de valeur égale à la valeur de A"), resultatVrai);
    // No other point lies at (2, 0, 0), and B is not counted as equal to itself.
    EXPECT_EQ(teste("Teste existence d'un objet de valeur égale à la valeur de B"), resultatFaux);
    EXPECT_EQ(teste("Teste existence d'un objet égal à X"), resultatSansObjet);
}

TEST_F(PhrasesTestEspace, FunctionsAndSequencesOnAnInterval) {
    // With a = 1, h(x) is x. It differs from f on [0,1], for instance 0.5 against 0.25, but meets
    // g at x = 1; once a is drawn, h(1) = a is no longer 1.
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1", "f fonction: x|->x^2", "g fonction: x|->x*x",
                   "h fonction: x|->x+a-1"}),
              0);
    EXPECT_EQ(teste("Teste égalité des fonctions f et g sur 0,1"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des valeurs des fonctions f et g sur -1,1 (tolérance: 1)"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des fonctions f et h sur 0,1"), resultatFaux);
    // x + a - 1 is x here only: on [0,0] the two agree, not once a moves.
    EXPECT_EQ(teste("Teste égalité des valeurs des fonctions h et g sur 1,1"), resultatVrai);
    EXPECT_EQ(teste("Teste égalité des fonctions h et g sur 1,1"), resultatVraiIciSeulement);
    EXPECT_EQ(teste("Teste égalité des fonctions f et X sur 0,1"), resultatSansObjet);
    // An equality of functions without an interval cannot be judged.
    EXPECT_EQ(teste("Teste égalité de f et g"), resultatFaux);
    EXPECT_TRUE(boites.demandes.empty());
    // An operand of the wrong category and an unreadable bound each raise a box, unlike the
    // unknown name X above.
    EXPECT_EQ(teste("Teste égalité des fonctions f et a sur 0,1"), resultatNonReconnu);
    EXPECT_EQ(teste("Teste égalité des fonctions f et g sur 0,zz"), resultatNonReconnu);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(texteBoite(0), "Mot non reconnu: a");
    EXPECT_EQ(texteBoite(1), "Mot non reconnu: zz");
}

TEST_F(PhrasesTestEspace, OrderOfTwoReals) {
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1", "b réel libre", "   Objet libre b, paramètre: 2",
                   "c = a+1"}),
              0);
    // c is a + 1, so the order survives the trials; b is free, so a below b is true for the
    // current values only.
    EXPECT_EQ(teste("Teste a inférieur à c"), resultatVrai);
    EXPECT_EQ(teste("Teste a inférieur à b"), resultatVraiIciSeulement);
    EXPECT_EQ(teste("Teste b inférieur à a"), resultatFaux);
    EXPECT_EQ(teste("Teste a-1 inférieur à a"), resultatVrai);
    EXPECT_EQ(numeroObjetDesigne(f, "Z0"), 0);
}

TEST_F(PhrasesTestEspace, EveryCandidateIsTriedPastTheFortieth) {
    // s is the only other object given the value 1000 and comes after 45 candidates that differ,
    // so a search cut off at 40 would miss it.
    std::vector<std::string> lignes{"r0 = 1000"};
    for (int k = 1; k <= 45; ++k) lignes.push_back("r" + std::to_string(k) + " = " + std::to_string(k));
    lignes.push_back("s = 1000");
    ASSERT_EQ(lit(lignes), 0);
    EXPECT_EQ(teste("Teste existence d'un objet de valeur égale à la valeur de r0"), resultatVrai);
    EXPECT_EQ(teste("Teste existence d'un objet égal à r0"), resultatVrai);
    EXPECT_EQ(teste("Teste existence d'un objet de valeur égale à la valeur de r45"), resultatFaux);
}

TEST_F(PhrasesTestEspace, ExpressionKinds) {
    ASSERT_EQ(lit({"a réel libre", "   Objet libre a, paramètre: 1", "A point libre dans l'espace",
                   "   Objet libre A, paramètres: 1, 2, 3"}),
              0);
    EXPECT_EQ(teste("Teste 2*a+1 est une expression algébrique"), resultatVrai);
    // An unfinished expression and one of the other kind both answer resultatPasDuGenre.
    EXPECT_EQ(teste("Teste 2*a+ est une expression algébrique"), resultatPasDuGenre);
    EXPECT_EQ(teste("Teste vec(o,A) est une expression vectorielle"), resultatVrai);
    EXPECT_EQ(teste("Teste 2*a est une expression vectorielle"), resultatPasDuGenre);
}

TEST_F(PhrasesTestEspace, ConstructionDescriptionsFromTheCatalogue) {
    // The description of code n is sentence 5000 + n. Several codes may share a description, and
    // the lookup then returns the earliest, so equality with the code cannot be required; 0 stands
    // for no match.
    for (const TligneCatalogue& l : lignesCatalogue()) {
        const std::uint16_t trouve = codeDeDescription(phraseDeNumero(static_cast<std::uint16_t>(5000 + l.code)));
        // A description met for an earlier code gives that code.
        if (trouve != 0) {
            EXPECT_LE(trouve, l.code);
        }
    }
    EXPECT_EQ(codeDeDescription(cp("milieu")), codeMilieu);
    EXPECT_EQ(codeDeDescription(cp("intersection de deux droites")), codeIntersectionDroites);
    EXPECT_EQ(codeDeDescription(cp("intersection de droites")), codeIntersectionDroites);
    EXPECT_EQ(codeDeDescription(cp("point libre dans l'espace")), codePointLibreEspace);
    EXPECT_EQ(codeDeDescription(cp("cercle donné")), codeCercleDonne);
    EXPECT_EQ(codeDeDescription("Milieu"), 0);
    EXPECT_EQ(codeDeDescription(phraseDeNumero(0)), 0);
}

TEST_F(PhrasesTestEspace, CategoryKeywords) {
    EXPECT_EQ(categorieDeMotCle(2504), categoriePoint);
    EXPECT_EQ(categorieDeMotCle(2533), categoriePatron);
    // 2503 and 2534 lie just outside the two keywords above, the others are gaps between them.
    for (std::uint16_t n : {2503, 2518, 2522, 2523, 2528, 2534}) EXPECT_EQ(categorieDeMotCle(n), 0) << n;
}

TEST_F(PhrasesTestEspace, ReaderHookAnswersTheTestLine) {
    litMilieu();
    ASSERT_NE(crochetsProprietes.testParTexte, nullptr);
    EXPECT_EQ(crochetsProprietes.testParTexte(numeroPhrasesTest, cp("Teste point A sur [BC]").c_str()), resultatFaux);
    const int objets = f.nombreObjets;
    // A test sentence read as a line of the text is accepted by the reader and creates no object.
    EXPECT_EQ(lit({"Teste égalité de 2*A et B"}), 0);
    EXPECT_EQ(f.nombreObjets, objets);
}

TEST_F(PhrasesTestEspace, CandidatesOfACategory) {
    litMilieu();
    // B, the object the others would be compared with, is left out; the predefined origin is
    // included and comes first.
    const std::vector<std::uint8_t> points = listeObjetsDeCategorie(f, numeroObjetDesigne(f, "B"), categoriePoint);
    const std::vector<std::uint8_t> attendus = {objetOrigine, static_cast<std::uint8_t>(numeroObjetDesigne(f, "A")),
                                                static_cast<std::uint8_t>(numeroObjetDesigne(f, "C"))};
    EXPECT_EQ(points, attendus);
}

}  // namespace
}  // namespace kr::essai
