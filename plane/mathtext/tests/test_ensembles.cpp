#include <gtest/gtest.h>

#include <string>

#include "base/chainefixe.h"
#include "plane/mathtext/ensembles.h"

extern "C" std::uint8_t testeEgaliteEnsembles(const base::ChaineCourte* a, const base::ChaineCourte* b,
                                              std::uint8_t tolerance);

namespace {

// Each test starts from the load-time tolerance.
class Ensembles : public ::testing::Test {
protected:
    void SetUp() override { vr::toleranceEnsembles = 1e-5; }
};

TEST_F(Ensembles, NormalWriting) {
    struct {
        const char* texte;
        const char* normal;
    } cas[] = {
        {"[1,2]U[2,3]", "[1,3]"},
        {"]1,2[U]2,3[", "]1,2[U]2,3["},
        {"[1,2]U]2,3[", "[1,3["},
        {"{2,1,2}", "{1,2}"},
        {"[5,2[", "]2,5]"},
        {"[3,3]", "{3}"},
        {"R-{0}", "]-inf,0[U]0,+inf["},
        {"[-inf,+inf]", "R"},
        {"]-inf,+inf[", "R"},
        {"R", "R"},
        {"vide", "vide"},
        {"[1,+inf[", "[1,+inf["},
        {"]-inf,2]", "]-inf,2]"},
        {"[0,5] inter [1,2]", "[1,2]"},
        {"[0,1]U[2,3]U[4,5]", "[0,1]U[2,3]U[4,5]"},
        {"[1,a]", "[a,1]"},
        {"[0,1[U]1,2]U{5}", "[0,1[U]1,2]U{5}"},
        {"[0,3]-{1;2}", "[0,1[U]1,2[U]2,3]"},
        {"{1}U]1,2]", "[1,2]"},
        {"[0,2]\x7F[1,3]", "[0,1[U]2,3]"},
        {"R-[0,1]", "]-inf,0[U]1,+inf["},
        {"[0,1]U[2,3] inter [2.5,4]", "[0,1]U[2.5,3]"},
        {"([0,1]U[2,3]) inter [0.5,4]", "[0.5,1]U[2,3]"},
        {"{1/2,sqrt(2),pi}", "{1/2,sqrt(2),pi}"},
        {"]-inf,1]U{3}U[5,+inf[", "]-inf,1]U{3}U[5,+inf["},
        {"R-{1,2}", "]-inf,1[U]1,2[U]2,+inf["},
        {"{1}U{1.000001}", "{1}"},
        {"\\[1,2]\\", "[1,2]"},
        {"[1,1.000001]", "[1,1.000001]"},  // closer than the tolerance, yet in order
    };
    for (const auto& c : cas) EXPECT_EQ(vr::normaliseTexteEnsemble(c.texte), c.normal) << c.texte;
}

TEST_F(Ensembles, InvalidTextsAndTheirReasons) {
    struct {
        const char* texte;
        std::int32_t raison;
    } cas[] = {
        {"[3,3[", 13}, {"{}", 9}, {"{1,}", 9}, {"[1,inf[", 6}, {"]inf,2]", 6}, {"]-infini,2]", 6},
        {"[0,1]-[2,3]-[4,5]", 19}, {"[0,1]U[2,3]-[4,5]", 19}, {"[0,1]-[2,3]U[4,5]", 19},
        {"x", 1}, {"", 1}, {"[1,2]x", 2}, {"[12]", 3}, {"[1,a/b/c]", 6},
        {"[1,1234567890123456]", 14}, {"([1,2]", 16}, {"{1,2", 17}, {"[1,2", 18},
        {"[1,2\xEC]", 20}, {"{1 inter 2}", 21}, {"[vide,2]", 22}, {"{1U2}", 23}, {"[1,2]U", 1},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(vr::normaliseTexteEnsemble(c.texte), "") << c.texte;
        EXPECT_EQ(vr::codeErreurEnsemble, c.raison) << c.texte;
        EXPECT_EQ(vr::verifieTexteEnsemble(c.texte), 71) << c.texte;
        EXPECT_EQ(vr::traduitEnsembleEnCondition("x", c.texte), "???") << c.texte;
    }
}

TEST_F(Ensembles, ReducedForm) {
    struct {
        const char* texte;
        std::uint8_t code;
    } cas[] = {
        {"[1,2]U[2,3]", 79}, {"]1,2[U]2,3[", 0}, {"[1,2]U]2,3[", 79}, {"{2,1,2}", 79}, {"{2,1}", 0},
        {"[0,5] inter [1,2]", 79}, {"[0,1]U[2,3]U[4,5]", 0}, {"[1,2]", 0}, {"R", 0},
        {"[0,3]U[1,2]", 79},
    };
    for (const auto& c : cas) EXPECT_EQ(vr::verifieTexteEnsemble(c.texte), c.code) << c.texte;
}

TEST_F(Ensembles, Conditions) {
    struct {
        const char* texte;
        const char* condition;
    } cas[] = {
        {"[1,2[", "1<=x<2"}, {"]1,+inf[", "x>1"}, {"[1,+inf[", "x>=1"}, {"R", "1>0"}, {"vide", "1<0"},
        {"{1,2}", "(x=1)ou(x=2)"}, {"{3}", "x=3"}, {"]-inf,1[U]2,+inf[", "(x<1)ou(2<x)"},
        {"]-inf,1]", "x<=1"}, {"]-inf,1[", "x<1"}, {"R-{0}", "x<>0"},
        {"]0,2[-{1}", "(0<x<1)ou(1<x<2)"}, {"[0,1]U{3}", "(0<=x<=1)ou(x=3)"},
        {"{0}U]1,2]", "(x=0)ou(1<x<=2)"}, {"]-inf,0[U]0,1]", "(x<0)ou(0<x<=1)"},
    };
    for (const auto& c : cas) EXPECT_EQ(vr::traduitEnsembleEnCondition("x", c.texte), c.condition) << c.texte;
    EXPECT_EQ(vr::traduitEnsembleEnCondition("abcdefghijklmno", "{1}"), "abcdefghij=1");
}

TEST_F(Ensembles, Comparison) {
    struct {
        const char* a;
        const char* b;
        std::uint8_t tolerance;
        std::uint8_t code;
    } cas[] = {
        {"[1,2]", "]1,2]", 0, 74}, {"]1,2]", "[1,2]", 0, 73}, {"[1,2[", "]1,2]", 0, 75},
        {"[1,2]", "[1,3]", 0, 76}, {"[1,3]", "[1,2]", 0, 77}, {"[0,2]", "[1,3]", 0, 78},
        {"[1,2]", "[1.000001,2]", 0, 0}, {"[1,2]", "[1.01,2]", 0, 77}, {"[1,2]", "[1.01,2]", 2, 0},
        {"[1,", "[1,2]", 0, 71}, {"[1,2]", "[1,", 0, 72}, {"R-{0}", "]-inf,0[U]0,+inf[", 0, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(vr::testeEgaliteEnsembles(c.a, c.b, c.tolerance), c.code) << c.a << " " << c.b;
        EXPECT_EQ(vr::toleranceEnsembles, 1e-6);
        vr::toleranceEnsembles = 1e-5;
    }
}

TEST_F(Ensembles, ToleranceTightensAfterTheFirstComparison) {
    EXPECT_EQ(vr::normaliseTexteEnsemble("{1}U{1.000005}"), "{1}");
    vr::testeEgaliteEnsembles("R", "R", 0);
    EXPECT_EQ(vr::toleranceEnsembles, 1e-6);
    EXPECT_EQ(vr::normaliseTexteEnsemble("{1}U{1.000005}"), "{1,1.000005}");
}

TEST_F(Ensembles, ExportedComparisonTakesShortStrings) {
    const auto a = base::ChaineCourte::de("[1,2]");
    const auto b = base::ChaineCourte::de("]1,2]");
    EXPECT_EQ(testeEgaliteEnsembles(&a, &b, 0), 74);
    EXPECT_EQ(testeEgaliteEnsembles(nullptr, &b, 0), 71);
    EXPECT_EQ(testeEgaliteEnsembles(&a, nullptr, 0), 72);
}

TEST_F(Ensembles, CapacityOfASetIsChecked) {
    // Fifteen points fit; a sixteenth needs one bound too many.
    std::string quinze = "{1", seize;
    for (int i = 2; i <= 15; ++i) quinze += "," + std::to_string(i);
    seize = quinze + ",16}";
    quinze += "}";
    EXPECT_EQ(vr::verifieTexteEnsemble(quinze), 0);
    EXPECT_EQ(vr::verifieTexteEnsemble(seize), 71);
    EXPECT_EQ(vr::codeErreurEnsemble, vr::erreurTropDeBornes);
    // A union that would emit more bounds than a set holds, but simplifies to fewer, is fine.
    EXPECT_EQ(vr::normaliseTexteEnsemble("{1,2,3,4,5,6,7,8}U{1,2,3,4,5,6,7,8,9}"), "{1,2,3,4,5,6,7,8,9}");
    // Eight intervals hold sixteen bounds.
    std::string huit;
    for (int i = 0; i < 8; ++i) huit += std::string(i ? "U" : "") + "[" + std::to_string(2 * i) + "," + std::to_string(2 * i + 1) + "]";
    EXPECT_EQ(vr::normaliseTexteEnsemble(huit), "");
    EXPECT_EQ(vr::codeErreurEnsemble, vr::erreurTropDeBornes);
}

TEST_F(Ensembles, SetOperationsOnRecords) {
    vr::TpartieDeR a, b, c;
    vr::analyseTexteEnsemble("[0,2]", a);
    vr::analyseTexteEnsemble("[1,3]", b);
    vr::differenceSymetriquePartiesDeR(a, b, c);
    EXPECT_EQ(vr::partieDeREnTexte(c), "[0,1[U]2,3]");
    vr::complementairePartieDeR(c);
    EXPECT_EQ(vr::partieDeREnTexte(c), "]-inf,0[U[1,2]U]3,+inf[");
    EXPECT_TRUE(vr::estIncluse(a, a));
    EXPECT_FALSE(vr::estIncluse(a, b));
    // Entries past the count hold the empty bound after a simplification.
    vr::TpartieDeR r;
    r.nombreBornes = 2;
    r.bornes[0] = {"1", 1, true, true};
    r.bornes[1] = {"2", 2, true, true};
    vr::simplifiePartieDeR(r);
    EXPECT_EQ(r.nombreBornes, 1);
    EXPECT_TRUE(r.bornes[1].texte.empty());
    EXPECT_FALSE(r.bornes[1].incluse);
}

TEST(NotationsEnsembles, RewritesSetsForDisplay) {
    struct {
        const char* texte;
        const char* affiche;
        bool valide;
    } cas[] = {
        {"no backslash [1,2]", "no backslash [1,2]", true},
        {"x=\\a+b\\", "x=\\a+b\\", true},
        {"I=\\[1,2]\\.", "I=[\\1\\,\\2\\].", true},
        {"\\]-inf,2]\\", "]-~\xA5 ,\\2\\]", true},
        {"\\[0,+inf[\\", "[\\0\\,+~\xA5 [", true},
        {"\\[0,1]U{2}\\", "[\\0\\,\\1\\] ~\xC8 {\\2\\}", true},
        {"\\vide\\", "~\xC6", true},
        {"\\[0,5] inter [1,2]\\", "[\\0\\,\\5\\] ~\xC7 [\\1\\,\\2\\]", true},
        {"\\R-{0}\\", "R -{\\0\\}", true},
        {"\\[5,2[\\", "[\\5\\,\\2\\[", true},
        {"a\\\\b \\[1,2]\\", "ab [\\1\\,\\2\\]", true},
        {"\\[1,\\ and \\[1,2]\\", "\\[1,\\ and \\[1,2]\\", false},
        {"\\[1,2]\\ \\x", "\\[1,2]\\ \\x", true},
    };
    for (const auto& c : cas) {
        bool valide = true;
        EXPECT_EQ(vr::remplaceEnsemblesDansTexteMath(c.texte, valide), c.affiche) << c.texte;
        EXPECT_EQ(valide, c.valide) << c.texte;
    }
}

}  // namespace
