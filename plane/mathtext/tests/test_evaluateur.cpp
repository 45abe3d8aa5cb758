#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "plane/mathtext/evaluateur.h"

namespace {

constexpr double pi = std::numbers::pi;

struct Resultat {
    double valeur = 0;
    bool analyse = false;
    bool evalue = false;
    std::int32_t code = 0;
};

Resultat evalue(const std::string& texte) {
    Resultat r;
    vr::evalueTexteExpression(texte, r.valeur, r.analyse, r.evalue);
    r.code = vr::codeErreurEvaluation;
    return r;
}

// One table for values and failures: code 0 means the value is expected.
struct Cas {
    const char* texte;
    std::int32_t code;
    double valeur;
};

TEST(Evaluateur, ValuesAndFailureCodes) {
    const Cas cas[] = {
        {"1/0", 3, 0}, {"0/0", 3, 0}, {"2^122+2^122", 1, 0}, {"-2^122-2^122", 1, 0},
        {"10^36", 0, 1e36}, {"10^37", 15, 0}, {"10^(-11)", 0, 1e-11},
        {"0^0", 15, 0}, {"0^0.5", 0, 0}, {"0^(-0.5)", 15, 0}, {"(-2)^3", 0, -8}, {"(-2)^0.5", 15, 0},
        {"0^(-1)", 15, 0}, {"2^(-2)", 0, 0.25}, {"(-1)^7", 0, -1}, {"(-1)^100000000000000", 0, 1},
        {"0.5^100000000000000", 0, 0}, {"1.0000001^100000000000000", 15, 0},
        {"1.0000001^1000000", 0, std::exp(1000000 * std::log(1.0000001))},
        {"(-1.0000001)^1000001", 0, -std::exp(1000001 * std::log(1.0000001))},
        {"root(3,-8)", 0, -2}, {"root(2,-4)", 16, 0}, {"root(2.5,4)", 0, 0}, {"root(0,4)", 0, 0},
        {"root(2,9)", 0, 3},
        {"sqrt(-1)", 5, 0}, {"sqrt(4)", 0, 2}, {"ln(0)", 6, 0}, {"ln(1)", 0, 0},
        {"exp(86)", 7, 0}, {"exp(-86)", 0, 0}, {"exp(1)", 0, std::exp(1.0)},
        {"arccos(1)", 0, 0}, {"arccos(-1)", 0, pi}, {"arccos(0.5)", 0, pi / 3},
        {"arcsin(1.0000001)", 10, 0}, {"arccos(-1.5)", 9, 0}, {"arcsin(0.5)", 0, pi / 6},
        {"arcsin(-1)", 0, -pi / 2}, {"arctan(1)", 0, pi / 4},
        {"tan(pi/4)", 0, 1}, {"cos(pi)", 0, -1}, {"abs(-3)", 0, 3},
        {"int(-2.5)", 0, -3}, {"int(2.5)", 0, 2}, {"int(-3)", 0, -3},
        {"33!", 0, 8.68331761881189e36}, {"34!", 2, 0}, {"(-1)!", 102, 0}, {"0!", 0, 1}, {"3.7!", 0, 6},
        {"1000000000000!", 2, 0},
        {"pi", 0, pi}, {"a", 0, 0}, {"2x+1", 0, 1}, {"~a+1", 103, 0}, {"\xABlong\xBB+1", 103, 0},
        {"2<3", 0, 1}, {"3<2", 0, 0}, {"1<2<3", 0, 1}, {"1<3<2", 0, 0}, {"1=1+10^(-11)", 0, 1},
        {"1<>1+10^(-11)", 0, 0}, {"1<2<=2", 0, 1}, {"3>2>=2", 0, 1}, {"(1<2)+(2<1)", 0, 1},
        {"2<3 et 3<2", 0, 1}, {"\xB5(2<3)", 0, 1}, {"\xB5(3<2)", 0, 0},
        {"min(2,3)", 0, 2}, {"max(2,3)", 0, 3}, {"norm(3)", 0, 0}, {"angle(1,2)", 0, 0},
        {"sigma(k,1,3)", 101, 0}, {"lim(x,0,1)", 101, 0}, {"integrale(f,0,1,x)", 101, 0},
        {"2*vec(u)", 101, 0}, {"dist(AB)", 101, 0},
        {"-pi", 0, -pi}, {"+2", 0, 2}, {"(2)", 0, 2},
        {"123456789012345", 0, 123456789012345.0}, {"12345678901", 0, 12345678901.0},
        {"non(1<2)", 0, 0},
    };
    for (const auto& c : cas) {
        const Resultat r = evalue(c.texte);
        EXPECT_TRUE(r.analyse) << c.texte;
        EXPECT_EQ(r.code, c.code) << c.texte;
        EXPECT_EQ(r.evalue, c.code == 0) << c.texte;
        if (c.code == 0) {
            EXPECT_NEAR(r.valeur, c.valeur, 1e-9 * std::max(1.0, std::fabs(c.valeur))) << c.texte;
        }
    }
}

TEST(Evaluateur, Derivatives) {
    // Taken with respect to pi; every named variable is a constant.
    const Cas cas[] = {
        {"(x^2)'", 0, 0}, {"(pi^2)'", 0, 2 * pi}, {"(pi)'", 0, 1}, {"(3)'", 0, 0},
        {"(pi*pi)'", 0, 2 * pi}, {"(1/pi)'", 0, -1 / (pi * pi)}, {"(pi+x)'", 0, 1}, {"(pi-2)'", 0, 1},
        {"(sin(pi))'", 0, -1}, {"(cos(pi))'", 0, 0}, {"(exp(pi))'", 0, std::exp(pi)},
        {"(ln(pi))'", 0, 1 / pi}, {"(ln(-pi))'", 3, 0}, {"(sqrt(pi))'", 0, 0.5 / std::sqrt(pi)},
        {"(arctan(pi))'", 0, 1 / (1 + pi * pi)}, {"(arcsin(pi/4))'", 0, 0.25 / std::sqrt(1 - pi * pi / 16)},
        {"(arccos(pi/4))'", 0, -0.25 / std::sqrt(1 - pi * pi / 16)},
        {"(abs(-pi))'", 0, 1}, {"(tan(pi/4))'", 0, 0.5}, {"(int(pi))'", 0, 0},
        {"(2^pi)'", 0, std::log(2.0) * std::pow(2.0, pi)}, {"(pi^pi)'", 0, std::pow(pi, pi) * (std::log(pi) + 1)},
        {"(min(pi,3))'", 0, 0}, {"(max(pi,3))'", 0, 1}, {"(root(2,pi))'", 0, 0.5 / std::sqrt(pi)},
        {"(pi^3)''", 0, 6 * pi}, {"(-pi)'", 0, -1}, {"(norm(pi))'", 0, 0},
    };
    for (const auto& c : cas) {
        const Resultat r = evalue(c.texte);
        EXPECT_TRUE(r.analyse) << c.texte;
        EXPECT_EQ(r.code, c.code) << c.texte;
        if (c.code == 0) {
            EXPECT_NEAR(r.valeur, c.valeur, 1e-9 * std::max(1.0, std::fabs(c.valeur))) << c.texte;
        }
    }
}

TEST(Evaluateur, RunawayDerivativeFailsInsteadOfExhaustingMemory) {
    std::string t = "(pi*pi*pi*pi)";
    t += std::string(60, '\'');
    const Resultat r = evalue(t);
    EXPECT_FALSE(r.evalue);
    EXPECT_EQ(r.code, vr::echecDeriveeTropGrande);
}

TEST(Evaluateur, TextThatDoesNotAnalyse) {
    const Resultat r = evalue("a/b/c");
    EXPECT_FALSE(r.analyse);
    EXPECT_FALSE(r.evalue);
}

TEST(Evaluateur, FirstFailureIsKeptAndOperationsStop) {
    vr::codeErreurEvaluation = 0;
    EXPECT_EQ(vr::diviseControle(1, 0), 0);
    EXPECT_EQ(vr::codeErreurEvaluation, 3);
    EXPECT_EQ(vr::racineCarreeControlee(4), 0);  // does nothing once failed
    EXPECT_EQ(vr::codeErreurEvaluation, 3);
    vr::codeErreurEvaluation = 0;
    EXPECT_EQ(vr::tangenteControlee(0.5), std::tan(0.5));
    vr::codeErreurEvaluation = 0;
    EXPECT_EQ(vr::multiplieControle(1e36, 10), 0);
    EXPECT_EQ(vr::codeErreurEvaluation, 2);
    vr::codeErreurEvaluation = 0;
    EXPECT_DOUBLE_EQ(vr::multiplieControle(1e36, 9.99), 9.99e36);
    EXPECT_DOUBLE_EQ(vr::ajouteControle(-9e36, -1e36 + 1e21), -9e36 - 1e36 + 1e21);
    EXPECT_EQ(vr::codeErreurEvaluation, 0);
    vr::codeErreurEvaluation = 0;
}

TEST(Evaluateur, SymbolSlots) {
    vr::TarbreAnalyse a;
    a.nomsSymboles[0] = "\xF9" "abcdefghijkl\xFA";
    a.nomsSymboles[1] = "~p";
    EXPECT_EQ(vr::cherchePlaceSymbole(a, "~p"), 1);
    EXPECT_EQ(vr::cherchePlaceSymbole(a, "~q"), -1);
}

}  // namespace
