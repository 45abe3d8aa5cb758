// Every construction code: an argument text read into a request, installed, and written back
// as it was read, in sentence form and in dialog form.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "figurearguments.h"
#include "plane/text/tablearguments.h"

using namespace vr;
using namespace vr::test;

namespace {

struct Cas {
    std::uint16_t code;          // the code the sentence is read for
    const char* phrase;          // read from a sentence (origin 1)
    const char* dialogue;        // read from the dialog (origin 4); null: as the sentence
    const char* phraseEcrite;    // written in sentence form; null: as read
    std::uint16_t codeFinal = 0; // the code the reading ends with, when it changes it
};

// The object is named Z (a vector vec(Z), a sequence w) and every text is read in a new figure.
const Cas cas[] = {
    {1, "L;Z", nullptr, nullptr},
    {2, "R;Z", nullptr, nullptr},
    {3, "[AB];Z", "AB;Z", nullptr},
    {4, "[AB);Z", "AB;Z", nullptr},
    {4, "h;Z", nullptr, nullptr},
    {5, "(AB);Z", "AB;Z", nullptr},
    {5, "d;Z", nullptr, nullptr},
    {6, "c;Z", nullptr, nullptr},
    {7, "a;Z", nullptr, nullptr},
    {8, "L;2;Z", nullptr, nullptr},
    {9, "Uoxy;h;3;Z", nullptr, nullptr},
    {9, "Uoxy;[AB);k+1;Z", "Uoxy;AB;k+1;Z", nullptr},
    {10, "(AB);d;Z", "AB;d;Z", nullptr},
    // The creation road takes the solution's number off; the writer puts it first.
    {11, "(AB);c;Z", "AB;c;Z", "2;(AB);c;Z"},
    {12, "(AB);c;B;Z", "AB;c;B;Z", nullptr},
    {13, "c;c2;Z", nullptr, "2;c;c2;Z"},
    {14, "c;c2;B;Z", nullptr, nullptr},
    {15, "[AB];Z", "AB;Z", nullptr},
    {15, "s;Z", nullptr, nullptr},
    {16, "ABC;Z", nullptr, nullptr},
    {17, "ABC;Z", nullptr, nullptr},
    {18, "ABC;Z", nullptr, nullptr},
    {19, "ABC;Z", nullptr, nullptr},
    {20, "c;Z", nullptr, nullptr},
    {21, "(A,1) (B,k) (C,2*k);Z", nullptr, nullptr},
    {22, "Q;3;250;AUCUNE;Z", nullptr, nullptr},
    {23, "R;t;cos(t);sin(t);0,2*pi;100;Z", "R;t;cos(t);sin(t);0  2*pi;100;Z", nullptr},
    {24, "vec(u);A;Z", nullptr, nullptr},
    {25, "(AB);C;Z", "AB;C;Z", nullptr},
    {26, "A;B;Z", nullptr, nullptr},
    {27, "A;2;B;Z", nullptr, nullptr},
    {28, "A;B;C;D;Z", nullptr, nullptr},
    {29, "t;B;Z", nullptr, nullptr},
    {30, "(CD)", "CD", nullptr},
    {31, "ABC;Z", nullptr, nullptr},
    {32, "(AB);t;Z", "AB;t;Z", nullptr},
    {33, "[CD)", "CD", nullptr},
    {34, "[CD]", "CD", nullptr},
    {35, "ABC;Z", nullptr, nullptr},
    {36, "ABC;Z", nullptr, nullptr},
    {37, "P;B;100;Z", nullptr, nullptr},
    {38, "vec(u);Z", nullptr, nullptr},
    {39, "(AB);Z", "AB;Z", nullptr},
    {40, "A;Z", nullptr, nullptr},
    {41, "A;2;Z", nullptr, nullptr},
    {42, "A;B;C;Z", nullptr, nullptr},
    {43, "t;t;Z", nullptr, nullptr},
    {44, "0,5;Z", "0  5;Z", nullptr},
    {45, "-1,k;Z", "-1  k;Z", nullptr},
    {46, "Uoxy;c;Z", nullptr, nullptr},
    {47, "Uoxy;ABC;Z", nullptr, nullptr},
    {48, "Uoxy;C;(AB);Z", "Uoxy;C;AB;Z", nullptr},
    {49, "A;L;Z", nullptr, nullptr},
    {50, "degr\xE9;ABC;Z", nullptr, nullptr},
    {50, "radian;ABC;Z", nullptr, nullptr},
    {167, "Roxy;vec(u)+vec(v);Z", nullptr, nullptr, 51},
    {168, "Roxy;vec(u)+vec(v);Z", nullptr, nullptr, 52},
    {53, "2*k;Z", nullptr, nullptr},
    {54, "x;x^3+k;Z", nullptr, nullptr},
    {55, "A;vec(u);vec(v);1;2;Z", nullptr, nullptr},
    {56, "vec(u);Z", nullptr, nullptr},
    {53, "vec(u)+vec(v);vec(Z)", nullptr, nullptr, 57},
    {58, "Roxy;1;k;vec(Z)", nullptr, nullptr},
    {59, "k;2;Z", nullptr, nullptr},
    {60, "Roxy;A;2;Z", nullptr, nullptr},
    {61, "M;A;M;AUCUNE;Z", nullptr, nullptr},
    {62, "A, c;AUCUNE;Z", nullptr, nullptr},
    {63, "A, d, s;CTRL-X;Z", nullptr, nullptr},
    {64, "A, c;AUCUNE;Z", nullptr, nullptr},
    {65, "A, k;B, 3;AUCUNE;Z", nullptr, nullptr},
    {65, "k, A, m, B;2, C, k+1, D;AUCUNE;Z", nullptr, nullptr},
    {66, "A, Roxy;AUCUNE;Z", nullptr, nullptr},
    {67, "A, m;AUCUNE;Z", nullptr, nullptr},
    {71, "A;vec(u);1;Z", nullptr, nullptr},
    {72, "A, c;AUCUNE;Z", nullptr, nullptr},
    {73, "P;AUCUNE;Z", nullptr, nullptr},
    {74, "Z", nullptr, nullptr},
    {75, "Z", nullptr, nullptr},
    {76, "ESPACE;Z", nullptr, nullptr},
    {101, "0;w(n)=n^2+k;w", "0;n^2+k;w", nullptr},
    {102, "0;1;w(n)=2*w(n-1)+1;w", "0;1;2*w(n-1)+1;w", nullptr},
    {103, "0;1;1;w(n)=w(n-1)+w(n-2);w", "0;1;1;w(n-1)+w(n-2);w", nullptr},
    {104, "A;B;Z", nullptr, nullptr},
    {105, "A;B;C;Z", nullptr, nullptr},
    {113, "Uoxy;[AB];2;Z", "Uoxy;AB;2;Z", nullptr},
    {125, "AB;Z", nullptr, nullptr},
    {126, "x vaut val(k)\xFF y;Z", nullptr, nullptr},
    {127, "(k,2) (m,3);0;0.1;10;AUCUNE;Z", nullptr, nullptr},
    {128, "avec;Z", nullptr, nullptr},
    {128, "sans;Z", nullptr, nullptr},
    {129, "q;Z", nullptr, nullptr},
    {130, "A;B;Z", nullptr, nullptr},
    {131, "R;X^2;-1,1;100;Z", "R;X^2;-1  1;100;Z", nullptr},
    {132, "Z", nullptr, nullptr},
    {133, "K;Z", nullptr, nullptr},
    {134, "Roxy;1;2;Z", nullptr, nullptr},
    {135, "degr\xE9;c;30;Z", nullptr, nullptr},
    {136, "(AB);C;Z", "AB;C;Z", nullptr},
    {137, "degr\xE9;A;30;B;Z", nullptr, nullptr},
    {138, "A;BCD;E;Z", nullptr, nullptr},
    {139, "radian;A;pi/6;2;B;Z", nullptr, nullptr},
    {140, "A;B;C;D;Z", nullptr, nullptr},
    {141, "C;(AB);Z", "C;AB;Z", nullptr},
    {142, "C;d;Z", nullptr, nullptr},
    {143, "[AB];Z", "AB;Z", nullptr},
    {144, "Roxy;A;2;Z", nullptr, nullptr},
    {145, "Roxy;2*X+3*Y=6;Z", nullptr, nullptr},
    {146, "Uoxy;A;2;Z", nullptr, nullptr},
    {147, "A;B;Z", nullptr, nullptr},
    {148, "A;(BC);Z", "A;BC;Z", nullptr},
    {149, "[AB];Z", "AB;Z", nullptr},
    {150, "c;t;Z", nullptr, nullptr},
    {151, "A;B;Z", nullptr, nullptr},
    {152, "c;A;B;Z", nullptr, nullptr},
    {153, "A;B;C;Z", nullptr, nullptr},
    {154, "Roxy;f;0,2;300;Z", "Roxy;f;0  2;300;Z", nullptr},
    {155, "ABCD;Z", nullptr, nullptr},
    {156, "6;A;B;Z", nullptr, nullptr},
    {157, "[AB];Z", "AB;Z", nullptr},
    {158, "Roxy;0;0;1;2;Z", nullptr, nullptr},
    {159, "degr\xE9;A;30;Z", nullptr, nullptr},
    {160, "A;BCD;Z", nullptr, nullptr},
    {161, "degr\xE9;A;30;2;Z", nullptr, nullptr},
    {162, "A;B;C;Z", nullptr, nullptr},
    {163, "Uoxy;[AB];Z", "Uoxy;AB;Z", nullptr},
    {164, "Roxy;(AB);Z", "Roxy;AB;Z", nullptr},
    {165, "Uoxy;vec(u);vec(v);Z", nullptr, nullptr},
    {166, "degr\xE9;vec(u);vec(v);Z", nullptr, nullptr},
    {167, "Roxy;A;Z", nullptr, nullptr},
    {168, "Roxy;A;Z", nullptr, nullptr},
    {169, "[AB];Z", "AB;Z", nullptr},
    {170, "Roxy;(AB);2;Z", "Roxy;AB;2;Z", nullptr},
    {171, "Roxy;d;2;Z", nullptr, nullptr},
    {172, "A;2;AUCUNE;Z", nullptr, nullptr},
    {173, "ferm\xE9;(AB);C;Z", "ferm\xE9;AB;C;Z", nullptr},
    {173, "ouvert;d;A;Z", nullptr, nullptr},
    {174, "Roxy;X+Y<1;Z", nullptr, nullptr},
    {175, "R;t;1+cos(t);0,2*pi;100;Z", "R;t;1+cos(t);0  2*pi;100;Z", nullptr},
    {176, "(AB);(CD);E;Z", "AB;CD;E;Z", nullptr},
    {177, "Roxy;q;0,10;Z", "Roxy;q;0  10;Z", nullptr},
    {180, "Uoxy;ABC;2;Z", nullptr, nullptr},
    {181, "degr\xE9;ABC;2;Z", nullptr, nullptr},
    {182, "AB;Z", nullptr, nullptr},
    {216, "x;y;x*y+k;Z", nullptr, nullptr},
    {217, "x;y;z;x*y*z;Z", nullptr, nullptr},
    {230, "Z", nullptr, nullptr},
    {231, "Z", nullptr, nullptr},
    {232, "Z", nullptr, nullptr},
    {233, "Z", nullptr, nullptr},
    {234, "vec(Z)", nullptr, nullptr},
    {235, "Z", nullptr, nullptr},
    {236, "Z", nullptr, nullptr},
    {237, "Z", nullptr, nullptr},
    {238, "Z", nullptr, nullptr},
    {239, "Z", nullptr, nullptr},
    {240, "w", nullptr, nullptr},
    {241, "Z", nullptr, nullptr},
    {242, "Z", nullptr, nullptr},
    {243, "Z", nullptr, nullptr},
    {244, "Z", nullptr, nullptr},
    {245, "Z", nullptr, nullptr},
    {246, "Z", nullptr, nullptr},
    {247, "Z", nullptr, nullptr},
    {248, "Z", nullptr, nullptr},
};

// Reads the text for the code in a new figure, then writes the object made in the form given.
std::string allerRetour(std::uint16_t code, const char* texte, std::uint8_t origine, TformeArguments forme,
                        std::uint16_t& codeFinal, std::uint16_t& erreur) {
    Figure figure;
    TfigureVarenda& f = *figure;
    construitFigureArguments(f);
    auto d = requete(code, texte, origine);
    const std::uint8_t n = creeDepuisTexte(f, *d);
    erreur = d->erreur;
    if (n == 0) return "refused with " + std::to_string(d->erreur) + " (" + nomErreur1.str() + ")";
    codeFinal = f.objets[n].codeConstruction;
    return ecrit(f, n, forme);
}

TEST(AllerRetour, EveryCodeReadsBackAsWritten) {
    std::set<std::uint16_t> essayes;
    for (const Cas& k : cas) {
        essayes.insert(k.codeFinal ? k.codeFinal : k.code);
        std::uint16_t code = 0;
        std::uint16_t erreur = 0;
        const std::string phrase = allerRetour(k.code, k.phrase, origineTexte, TformeArguments::phrase, code, erreur);
        EXPECT_EQ(phrase, k.phraseEcrite ? k.phraseEcrite : k.phrase) << "code " << k.code;
        EXPECT_EQ(code, k.codeFinal ? k.codeFinal : k.code) << k.phrase;
        EXPECT_LE(erreur, dernierCodeNonBloquant) << k.phrase;

        // The dialog never sees a sentence: its command is the code the sentence ends with.
        const char* champs = k.dialogue ? k.dialogue : k.phrase;
        Reponses jamais(plat::IDNO);
        const std::string dialogue = allerRetour(k.codeFinal ? k.codeFinal : k.code, champs, origineDialogue,
                                                 TformeArguments::dialogue, code, erreur);
        EXPECT_EQ(dialogue, champs) << "code " << k.code << " from the dialog";
        EXPECT_TRUE(jamais.demandes.empty()) << champs;
    }
    // Every row of the table is tried, but the change of a piloting step, which has no sentence.
    std::size_t nombre = 0;
    const TargumentsCode* lignes = lignesArguments(nombre);
    for (std::size_t i = 0; i < nombre; ++i)
        if (lignes[i].code != 115) EXPECT_TRUE(essayes.count(lignes[i].code)) << "code " << lignes[i].code;
}

}  // namespace

namespace {

// The positions the rows fill lie within the sizes the catalogue gives the codes, and every code
// of the catalogue has its row.
TEST(AllerRetour, RowsFitTheCatalogue) {
    for (const TligneCatalogue& c : lignesCatalogue()) {
        const TargumentsCode* l = argumentsCode(c.code);
        ASSERT_NE(l, nullptr) << "code " << c.code;
        for (int k = 0; k < nombreItems(*l); ++k) {
            const TitemArgument& i = l->items[static_cast<std::size_t>(k)];
            const bool expression = i.genre == 63 || i.genre == 76 || i.genre == 78 || i.genre == 80 ||
                                    i.genre == 95 || i.genre == 103 || i.genre == 104 || i.genre == itemPas;
            if (expression) {
                EXPECT_LE(i.p1 + (i.genre == 95 ? 1 : 0), c.nbExpressions) << "code " << c.code << " item " << k + 1;
                EXPECT_LE(i.p2 + (i.genre == 95 ? 1 : 0), c.nbReels) << "code " << c.code << " item " << k + 1;
            } else if (i.genre >= 51 && i.genre <= 99 && i.genre != 77 && i.genre != 79 && i.genre != 85 &&
                       i.genre != 88 && i.genre != 97 && i.genre != 65 && (i.genre < 81 || i.genre > 93)) {
                EXPECT_LE(std::max({i.p1, i.p2, i.p3}), c.nbAntecedents) << "code " << c.code << " item " << k + 1;
            }
        }
        for (const TreelFixe& r : l->reelsFixes) EXPECT_LE(r.reel, c.nbReels) << "code " << c.code;
        EXPECT_LE(l->points.reel, c.nbReels) << "code " << c.code;
    }
}

}  // namespace
