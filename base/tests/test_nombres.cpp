/*
 * Checks how reals are written as text, read back, matched to a small fraction and compared by
 * their written form. Cases held in tables are walked in loops, with the failing row named by
 * SCOPED_TRACE or a streamed text. The decimal writers share one table because they treat the same
 * value differently, in rounding, in the sign of a rounded zero and in the switch to powers of
 * ten. Further tests send written text through the reader, and ecritsPareil is judged against the
 * texts themselves instead of fixed answers.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "base/nombres.h"

namespace {

struct LigneTexte {
    double x;
    const char* r;
    const char *c0, *c2, *c11;
    const char *d0, *d2, *d11;
};

// R = texteReel; Cn = texteReelChiffres; Dn = texteReelDecimales with n decimals.
const LigneTexte tableTextes[] = {
    {2.0 / 3, "0.66666666667", "1", "0.67", "0.66666666667", "1", "0.67", "0.66666666667"},
    {1e12, "1000000000000", "1.00E+12", "1.00E+12", "1.00E+12", "1 x 10^(12)", "1 x 10^(12)",
     "1 x 10^(12)"},
    {-0.0000001, "-0.0000001", "-0", "-0", "-0.0000001", "0", "0", "-0.0000001"},
    {1.5e11, "150000000000", "1.50E+11", "1.50E+11", "1.50E+11", "1.5 x 10^(11)",
     "1.5 x 10^(11)", "1.5 x 10^(11)"},
    {1234567.25, "1234567.25", "1234567", "1.23E+06", "1.23E+06", "1234567", "1234567.25",
     "1234567.25"},
    {0.125, "0.125", "0", "0.13", "0.125", "0", "0.13", "0.125"},
    {2.5, "2.5", "3", "2.5", "2.5", "3", "2.5", "2.5"},
    {5e-9, "0.000000005", "0", "0", "5.00E-09", "0", "0", "0.000000005"},
    {0.0, "0", "0", "0", "0", "0", "0", "0"},
    {-0.0, "0", "0", "0", "0", "0", "0", "0"},
    // Further cases: negatives keep their sign, an exact tie rounds up, not to even.
    {-2.5, "-2.5", "-3", "-2.5", "-2.5", "-3", "-2.5", "-2.5"},
    {0x1p-12, "0.00024414063", "0", "0", "0.00024414063", "0", "0", "0.00024414063"},
    {-1e12, "-1000000000000", "-1.00E+12", "-1.00E+12", "-1.00E+12", "-1 x 10^(12)",
     "-1 x 10^(12)", "-1 x 10^(12)"},
    {1e-12, "0", "0", "0", "1.00E-12", "0", "0", "9.9999999999999998 x 10^(-13)"},
    {9.996e9, "9996000000", "10.00E+09", "10.00E+09", "10.00E+09", "9996000000", "9996000000",
     "9996000000"},
};

TEST(TextesDeNombres, Table) {
    for (const LigneTexte& l : tableTextes) {
        SCOPED_TRACE(l.x);
        EXPECT_EQ(base::texteReel(l.x), l.r);
        EXPECT_EQ(base::texteReelChiffres(l.x, 0), l.c0);
        EXPECT_EQ(base::texteReelChiffres(l.x, 2), l.c2);
        EXPECT_EQ(base::texteReelChiffres(l.x, 11), l.c11);
        EXPECT_EQ(base::texteReelDecimales(l.x, 0), l.d0);
        EXPECT_EQ(base::texteReelDecimales(l.x, 2), l.d2);
        EXPECT_EQ(base::texteReelDecimales(l.x, 11), l.d11);
    }
}

TEST(TextesDeNombres, EdgesOfTexteReel) {
    // A negative value that rounds away keeps its minus sign, unlike the -0.0 of the table, which
    // is written "0".
    EXPECT_EQ(base::texteReel(-1e-12), "-0");
    EXPECT_EQ(base::texteReel(1e20), "1" + std::string(20, '0'));
    // 1e36 is still written in full; just above it, 2e36 goes over to the scientific form.
    EXPECT_EQ(base::texteReel(1e36), "1" + std::string(36, '0'));
    EXPECT_EQ(base::texteReel(2e36), "2.000000E+0036");
    // The exponent of a scientific text keeps its zeros: 1e40 must not read back as 1e4.
    EXPECT_EQ(base::texteReel(1e40), "1.000000E+0040");
    EXPECT_EQ(base::valeurDeTexte(base::texteReel(1e40)), 1e40);
    // Half up at the 11th decimal, with carry into the integer part.
    EXPECT_EQ(base::texteReel(1 - 0x1p-40), "1");
    // The value is 0.000244140625. At 6 decimals the exponent form is chosen, while at 11 decimals
    // the table expects plain digits.
    EXPECT_EQ(base::texteReelChiffres(0x1p-12, 6), "2.44E-04");
    EXPECT_EQ(base::texteReel(-7.0), "-7");
    EXPECT_EQ(base::texteReel(0.1), "0.1");
    EXPECT_EQ(base::texteReel(123456789.125), "123456789.125");
}

TEST(TextesDeNombres, ChiffresAndDecimales) {
    // Decimals outside 0..11 are clamped.
    EXPECT_EQ(base::texteReelChiffres(2.0 / 3, -3), base::texteReelChiffres(2.0 / 3, 0));
    EXPECT_EQ(base::texteReelChiffres(2.0 / 3, 40), base::texteReelChiffres(2.0 / 3, 11));
    EXPECT_EQ(base::texteReelDecimales(2.0 / 3, 40), "0.66666666667");
    // The two writers part on a negative value that rounds to zero: this one keeps the sign, the
    // next drops it.
    EXPECT_EQ(base::texteReelChiffres(-0.0001, 2), "-0");
    EXPECT_EQ(base::texteReelDecimales(-0.0001, 2), "0");
    EXPECT_EQ(base::texteReelChiffres(1234567.25, 2), "1.23E+06");
    EXPECT_EQ(base::texteReelChiffres(1e300, 2), "1.00E+300");
    EXPECT_EQ(base::texteReelChiffres(999999.0, 1), "999999");
    EXPECT_EQ(base::texteReelDecimales(1.25e-12, 10), "0");
    // Powers of ten start at 1e11, judged on the value before rounding: 99999999999.5 is below it,
    // so it is written in plain digits although it rounds up to 100000000000.
    EXPECT_EQ(base::texteReelDecimales(1e11, 2), "1 x 10^(11)");
    EXPECT_EQ(base::texteReelDecimales(99999999999.5, 0), "100000000000");
}

TEST(TextesDeNombres, WritingForms) {
    // The second argument is the total width. The mantissa stops at 17 decimals, which with the
    // exponent makes 25 characters, so 5 blanks fill up to 30.
    EXPECT_EQ(base::ecritureScientifique(1.5e11, 30), "     1.50000000000000000E+0011");
    EXPECT_EQ(base::ecritureScientifique(-2.5e-5, 10), "-2.5E-0005");
    // Width 10 leaves one decimal; 9.96 then rounds to 10.0, and the mantissa is brought back to
    // 1.0 with the exponent raised by one.
    EXPECT_EQ(base::ecritureScientifique(9.96, 10), " 1.0E+0001");
    EXPECT_EQ(base::ecritureFixe(-0.001, 2, 8), "   -0.00");
    // The width is a minimum: the rounded number needs 5 characters and is not cut to 3.
    EXPECT_EQ(base::ecritureFixe(12345.5, 0, 3), "12346");
}

TEST(TextesDeNombres, NonFiniteValuesGiveATextNotATrap) {
    const double inf = HUGE_VAL;
    EXPECT_EQ(base::texteReel(inf), "Inf");
    EXPECT_EQ(base::texteReelChiffres(-inf, 2), "-Inf");
    EXPECT_EQ(base::texteReelDecimales(std::nan(""), 2), "NaN");
}

TEST(TextesDeNombres, Reading) {
    struct Cas {
        const char* texte;
        bool nombre;
        double valeur;
    };
    // Leading spaces are allowed, but a leading tab or a trailing space is not. A lone "." and a
    // bare exponent such as "E5" count as the number 0. An exponent too large gives infinity and
    // one too small gives 0, and both still count as numbers.
    const Cas cas[] = {
        {" 12.5", true, 12.5}, {"12,5", false, 0},  {".", true, 0},      {"5.", true, 5},
        {".5", true, 0.5},     {"E5", true, 0},     {"", false, 0},      {"-", false, 0},
        {"+", false, 0},       {"1e", false, 0},    {"12.5 ", false, 0}, {"-1.5e-3", true, -1.5e-3},
        {"+2E+2", true, 200},  {"\t1", false, 0},   {"1e400", true, HUGE_VAL},
        {"0.1", true, 0.1},    {"  -.25E1", true, -2.5}, {"1.2.3", false, 0},
        {"1e99999999999999999999", true, HUGE_VAL}, {"1e-99999999999999999999", true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        // Starting from the opposite answer makes the test fail if the flag is never written.
        bool nombre = !c.nombre;
        const double v = base::valeurDeTexteControlee(c.texte, nombre);
        EXPECT_EQ(nombre, c.nombre);
        if (c.nombre) {
            EXPECT_EQ(v, c.valeur);
            EXPECT_EQ(base::valeurDeTexte(c.texte), c.valeur);
        }
    }
}

TEST(TextesDeNombres, LocaleDoesNotMatter) {
    const char* ancienne = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string that the first
    // one returned.
    const std::string sauve = ancienne ? ancienne : "C";
    // The second locale is tried only if the first is refused. When both are refused nothing has
    // changed, so skipping needs no restore.
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma here";
    EXPECT_EQ(base::texteReel(12.5), "12.5");
    EXPECT_EQ(base::valeurDeTexte("12.5"), 12.5);
    // The locale belongs to the whole process, so it is put back for the tests that follow; a
    // failed EXPECT does not stop the test before this.
    std::setlocale(LC_NUMERIC, sauve.c_str());
}

TEST(TextesDeNombres, WrittenTextsReadBack) {
    for (double x : {1.0 / 3, -123.456, 1e-5, 0x1p-12, 7e15, 1e36, 2e36, 1e200, -4.9e-7}) {
        SCOPED_TRACE(x);
        bool nombre = false;
        const double v = base::valeurDeTexteControlee(base::texteReel(x), nombre);
        EXPECT_TRUE(nombre);
        // The absolute part covers rounding at the 11th decimal: 0x1p-12 reads back as
        // 0.00024414063, about 5e-12 off, far more than the relative part allows. The relative
        // part covers the large values.
        EXPECT_NEAR(v, x, std::fabs(x) * 1e-10 + 1e-11);
    }
}

// A number read is written back as its text when that text is a plain decimal; otherwise by
// its value.
TEST(TextesDeNombres, ANumberReadIsWrittenBackAsItWasRead) {
    struct Cas {
        const char* lu;
        double valeur;
        const char* ecrit;
    };
    // Outer blanks go, but the sign and the zeros typed stay, as in "-0.50". Text such as "1e5" or
    // "+-5" is not a plain decimal, so the value passed beside it is written instead.
    const Cas cas[] = {
        {"78446.937742", 78446.937742, "78446.937742"},
        {"  -0.50 ", -0.5, "-0.50"},
        {"012.000", 12, "012.000"},
        {"2*k", 6, "6"},
        {"1e5", 100000, "100000"},
        {"-", 0, "0"},
        {"1.2.3", 1.2, "1.2"},
        {"", 4, "4"},
        {" +0.25000 ", 0.25, "+0.25000"},
        {"+918709.2073", 918709.2073, "+918709.2073"},
        {"+", 0, "0"},
        {"+-5", -5, "-5"},
        {"-+5", -5, "-5"},
        {"++5", 5, "5"},
        {"+.", 0, "0"},
    };
    for (const Cas& c : cas) EXPECT_EQ(base::texteNombreLu(c.lu, c.valeur), c.ecrit) << c.lu;
}

TEST(FractionSimple, FindsTheSmallestDenominator) {
    struct Cas {
        double x;
        bool trouve;
        int p, q;
    };
    // The bounds are met from both sides: 20 and 1/20 are found, 21 and 0.049 are not. A gap of
    // 4e-6 from 1/2 is tolerated, but 0.3333 is about 3.3e-5 from 1/3 and is refused. The sign
    // goes on the numerator.
    const Cas cas[] = {
        {0.75, true, 3, 4},  {-2.5, true, -5, 2}, {0.3333, false, 0, 0}, {21, false, 0, 0},
        {20, true, 20, 1},   {1.0 / 3, true, 1, 3}, {0.05, true, 1, 20},  {0.049, false, 0, 0},
        {0.5 + 4e-6, true, 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.x);
        bool trouve = !c.trouve;
        // 99 is no expected result, so it shows whether p and q were touched.
        int p = 99, q = 99;
        base::fractionSimple(c.x, trouve, p, q);
        EXPECT_EQ(trouve, c.trouve);
        if (c.trouve) {
            EXPECT_EQ(p, c.p);
            EXPECT_EQ(q, c.q);
        } else {
            EXPECT_EQ(p, 99);  // left as they were
            EXPECT_EQ(q, 99);
        }
    }
    // The flag starts true, so a NaN must actively clear it.
    bool trouve = true;
    int p = 0, q = 0;
    base::fractionSimple(std::nan(""), trouve, p, q);
    EXPECT_FALSE(trouve);
}

}  // namespace

// Two values are written alike exactly when texteNombre gives them the same text, near the
// edges of its rounding and of its quick answer, at every magnitude; a value dragged to more
// digits than the text keeps is written as the value its text reads back as.
TEST(TextesDeNombres, TwoValuesAreWrittenAlikeExactlyWhenTheirTextsAreTheSame) {
    // The magnitudes run from the smallest positive double to 1e300. The value just under 5e-12
    // sits at the edge of rounding up to 1e-11.
    const double bases[] = {0, 1.0 / 3, -2.718281828459045, 4.9999999999949996e-12, 123456.78901234567,
                            1e6 + 0.3, 7e15 + 0.5, 1.2345e17, -3e20, 1.1 * 0x1p100, 1e300, 5e-324};
    for (const double a : bases) {
        // The fixed steps straddle the 11th decimal. The relative ones are near the spacing of
        // doubles, so that large values move by only a few steps; for a zero base they are 0 and b
        // equals a.
        const double pas[] = {1e-13, 1e-12, 5e-12, 1e-11, std::fabs(a) * 1e-16, std::fabs(a) * 1e-15};
        for (const double p : pas)
            for (int k = -45; k <= 45; ++k) {
                const double b = a + k * p;
                SCOPED_TRACE(base::texteNombre(a) + " and " + base::texteNombre(b));
                EXPECT_EQ(base::ecritsPareil(a, b), base::texteNombre(a) == base::texteNombre(b));
            }
        // The next double up is the smallest change possible, which the steps above may overshoot.
        EXPECT_TRUE(base::ecritsPareil(a, std::nextafter(a, 1e308)) ==
                    (base::texteNombre(a) == base::texteNombre(std::nextafter(a, 1e308))));
    }
    const double tire = 1.2345678901234567;
    const double relu = base::valeurDeTexte(base::texteNombre(tire));
    // This confirms that the text really lost digits; otherwise the next check would compare a
    // value with itself.
    EXPECT_NE(tire, relu);
    EXPECT_TRUE(base::ecritsPareil(tire, relu));
    // NaN is not equal to itself, so comparing the values alone would give the wrong answer here.
    EXPECT_TRUE(base::ecritsPareil(NAN, NAN));
    EXPECT_FALSE(base::ecritsPareil(INFINITY, -INFINITY));
    EXPECT_FALSE(base::ecritsPareil(INFINITY, 1e308));
}
