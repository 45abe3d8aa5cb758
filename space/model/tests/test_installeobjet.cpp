/*
 * Installs objects into a figure and checks what each installation takes from the figure's shared
 * pools: reals, formulas, operands, constants, names, and the stores of solids, extensions, meshes
 * and functions. Each test starts from a new figure that already holds predefined objects, so
 * expected numbers depend on the order of creation. Successful installations are checked by
 * reading the object's descriptor and then following it into the pools. Refused ones are checked
 * by comparing a snapshot taken just before the installation with one taken just after.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "space/foundation/objets.h"
#include "space/model/expressionsstockees.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using essai::creeObjet;
using essai::demandeObjet;
using essai::FigureNeuve;
using essai::installeDemandeObjet;

// What an installation may change, to see that a refused one changed nothing.
struct Etat {
    std::array<int, 7> compteurs{};
    std::string noms, expressions;
    // Whole arrays are compared, not just the part in use, so a stray write beyond a counter is
    // detected even when the counter itself is unchanged.
    std::array<double, capaciteReels> reels{};
    std::array<std::uint8_t, capaciteAntecedents> antecedents{};
    std::array<std::uint8_t, capaciteOperandes> operandes{};
    std::array<double, capaciteConstantes> constantes{};
    std::array<TdescripteurExpression, capaciteExpressions> descripteursExpressions{};
    std::array<int, 4> placesLibres{};

    // Everything is copied by value, so later changes to the figure cannot reach the snapshot. The
    // stores are represented only by their number of free places.
    explicit Etat(const TfigureKorimble& f)
        : compteurs{f.nombreObjets,     f.nombreReels,      f.nombreAntecedents, f.nombrePointsCourbes,
                    f.nombreExpressions, f.nombreOperandes, f.nombreConstantes},
          noms(f.texteNoms),
          expressions(f.texteExpressions),
          reels(f.reels),
          antecedents(f.antecedents),
          operandes(f.operandes),
          constantes(f.constantes),
          descripteursExpressions(f.descripteursExpressions),
          placesLibres{nombrePlacesLibresSolides(*f.solides), nombreExtensionsLibres(*f.extensions),
                       nombreMaillagesLibres(*f.maillages), nombreFonctionsLibres(*f.stockFonctions)} {}
    // Memberwise comparison: a NaN among the doubles would make two identical snapshots differ, so
    // the cases must keep NaN out of the pools.
    friend bool operator==(const Etat&, const Etat&) = default;
};

TEST(InstalleObjet, lesFormulesInstalleesSeCalculent) {
    FigureNeuve f;
    // Creation order fixes the numbers below: 13 predefined objects come first, so a, g and M
    // become 14, 15 and 16. The formulas of g and M both read a.
    const int a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    const int g = creeObjet(*f, codeFonctionUneVariable, "g", {}, {}, {"a*x+1"});
    const int m = creeObjet(*f, codePointCoordonnees, "M", {1}, {}, {"1", "a", "3"}, "milieu");
    EXPECT_EQ((std::array{a, g, m}), (std::array{14, 15, 16}));
    EXPECT_EQ(f->nombreObjets, 16);
    EXPECT_EQ(nomObjet(*f, m), "M");
    // Names follow one another without a separator. M's entry is its name, a space and its text: 1
    // + 1 + 6 = 8 characters.
    EXPECT_EQ(f->texteNoms, "RxyzUxyztimeijkoxoyozoxyoyzozxagM milieu");
    EXPECT_EQ(objetNumero(*f, m).longueurNom, 8);

    // a's reals follow the predefined objects; its constant formula stores no constant.
    const TdescripteurObjet& da = objetNumero(*f, a);
    EXPECT_EQ(da.premierReel, 89);
    EXPECT_EQ(reelObjet(*f, a, 1), 2);
    EXPECT_EQ(da.premiereExpression, 1);
    EXPECT_EQ(expressionNumero(*f, 1).constante, 1);
    EXPECT_EQ(expressionNumero(*f, 1).nbConstantes, 0);
    EXPECT_EQ(expressionNumero(*f, 1).debutTexte, 1);  // the first formula starts at character 1
    // Formula texts lie end to end, so the second starts right after the last character of the
    // first.
    EXPECT_EQ(expressionNumero(*f, 2).debutTexte, 1 + expressionNumero(*f, 1).longueurTexte);

    // g has its record and runs from the pools: g(3) = 7.
    EXPECT_EQ(objetNumero(*f, g).fonctionObjet, 1);
    EXPECT_NE(fonctionObjet(*f, g), nullptr);
    TparametresExpression x{3};
    // Starts true so that the check below proves the evaluation cleared it. With a = 2 and x = 3,
    // the formula gives 2*3 + 1 = 7.
    bool erreur = true;
    double vx = 0, vy = 0, vz = 0;
    evalueExpressionStockee(*f, g, objetNumero(*f, g).premiereExpression, x, erreur, vx, vy, vz);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(vx, 7);

    // M's frame is Rxyz and its second coordinate reads a.
    const TdescripteurObjet& dm = objetNumero(*f, m);
    EXPECT_EQ(antecedentObjet(*f, m, 1), 1);
    EXPECT_EQ(dm.premiereExpression, 3);
    // One formula for a, one for g and three for M make 5, which is why M's first is number 3.
    EXPECT_EQ(f->nombreExpressions, 5);
    // Writes a's real directly, without reinstalling anything. The formula of M is evaluated
    // first, then M's own second real is read and must show the same 5.
    reelNumero(*f, da.premierReel) = 5;
    EXPECT_DOUBLE_EQ(valeurExpressionObjet(*f, m, 2, 2), 5);
    EXPECT_DOUBLE_EQ(reelObjet(*f, m, 2), 5);
}

// After a reset the pools start again: the next formula starts at character 1, the next real
// after the predefined ones.
TEST(InstalleObjet, apresReinitialisationLesPoolsRepartent) {
    FigureNeuve f;
    creeObjet(*f, codeFonctionUneVariable, "g", {}, {}, {"3x+1"});
    creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    // The second round resets a figure that was itself filled after a reset, so anything left over
    // from the first round would shift the numbers.
    for (int tour = 0; tour < 2; ++tour) {
        reinitialiseFigure(*f);
        const int b = creeObjet(*f, codeVariableReelleLibre, "b", {}, {4, 0}, {"4"});
        EXPECT_EQ(b, 14);
        EXPECT_EQ(objetNumero(*f, b).premierReel, 89);
        EXPECT_EQ(objetNumero(*f, b).premiereExpression, 1);
        EXPECT_EQ(expressionNumero(*f, 1).debutTexte, 1);
        // Must be checked before g is created: at this point b's formula is the only text in the
        // pool.
        EXPECT_EQ(f->texteExpressions.size(), expressionNumero(*f, 1).longueurTexte);
        const int g = creeObjet(*f, codeFonctionUneVariable, "g", {}, {}, {"b*x"});
        EXPECT_EQ(objetNumero(*f, g).fonctionObjet, 1);
    }
}

TEST(InstalleObjet, entreeDuTexteDesNoms) {
    FigureNeuve f;
    const int a = creeObjet(*f, codePointCoordonnees, "A", {1}, {}, {"0", "0", "0"});
    const int b = creeObjet(*f, codePointCoordonnees, "B", {1}, {}, {"1", "0", "0"});
    const std::string avant = f->texteNoms;
    // A segment is named by its points: no entry.
    const int s = creeObjet(*f, codeSegmentDeuxPoints, "", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    EXPECT_EQ(objetNumero(*f, s).longueurNom, 0);
    EXPECT_EQ(f->texteNoms, avant);
    // A text display keeps its text after its name; an entry stops at 80 characters.
    const int t = creeObjet(*f, codeAffichageTexte, "t1", {}, {}, {}, "bonjour");
    EXPECT_EQ(nomObjet(*f, t), "t1");
    EXPECT_EQ(f->texteNoms.substr(avant.size()), "t1 bonjour");
    const std::string long_(100, 'z');
    // The name, a space and 100 letters would make 102 characters, so the entry is cut to 80. The
    // total below adds the 10 characters of "t1 bonjour".
    const int c = creeObjet(*f, codePointCoordonnees, "C", {1}, {}, {"0", "1", "0"}, long_);
    EXPECT_EQ(objetNumero(*f, c).longueurNom, 80);
    EXPECT_EQ(f->texteNoms.size(), avant.size() + 10 + 80);
}

TEST(InstalleObjet, solideEtFonctionParValeurs) {
    FigureNeuve f;
    const int o = objetOrigine;
    const int s = creeObjet(*f, codeSphere, "S", {static_cast<std::uint8_t>(o)}, {}, {"2"});
    EXPECT_EQ(objetNumero(*f, s).rangementObjet, 1);
    EXPECT_NE(solideObjet(*f, s), nullptr);
    // The record interpolates unless the object says otherwise.
    const int v = creeObjet(*f, codeFonctionParValeurs, "v");
    EXPECT_EQ(fonctionObjet(*f, v)->interpolee, 1);
    // The request is built separately from its installation so that its descriptor can be altered
    // in between.
    auto d = demandeObjet(*f, codeFonctionParValeurs, "w");
    d->descripteurDemande.marques = marqueSansPilotage;
    const int w = installeDemandeObjet(*f, *d);
    // Stops the test on a refusal, since the next line dereferences the record of object w.
    ASSERT_NE(w, 0);
    EXPECT_EQ(fonctionObjet(*f, w)->interpolee, 0);
}

// A full pool or store refuses the object with 535 before anything is taken: the reals, the
// name and the slots asked before it stay free.
TEST(InstalleObjet, unRefusNeChangeRien) {
    struct Cas {
        const char* nom;
        // Runs before the request is built, and leaves one resource too short for it.
        std::function<void(TfigureKorimble&)> remplit;
        std::function<std::unique_ptr<TdemandeCreation>(TfigureKorimble&)> demande;
    };
    const auto point = [](TfigureKorimble& f) {
        return demandeObjet(f, codePointCoordonnees, "P", {1}, {}, {"1", "2", "3"});
    };
    const auto fonction = [](TfigureKorimble& f) {
        return demandeObjet(f, codeFonctionUneVariable, "g", {}, {}, {"2x"});
    };
    // The counter cases move only the counter: capacity minus 2 leaves two places for the point's
    // three formulas. A formula text of debutMaxTexte characters would make the next formula start
    // one character beyond that limit.
    const Cas cas[] = {
        {"501st expression", [](TfigureKorimble& f) { f.nombreExpressions = capaciteExpressions - 2; }, point},
        {"101st function",
         [](TfigureKorimble& f) {
             // Takes the places directly instead of creating objects, which would also use up
             // formulas and names and could hit another limit first.
             for (int k = 0; k < capaciteStockFonctions; ++k) nouvelleFonctionObjet(f, codeFonctionUneVariable);
         },
         fonction},
        {"101st extension",
         [](TfigureKorimble& f) {
             for (int k = 0; k < capaciteExtensions; ++k) ajouteExtension(f, typePointDansPolygone);
         },
         [](TfigureKorimble& f) { return demandeObjet(f, codePointLibrePolygone, "Q", {objetPlanOxy}, {0, 0, 0, 0, 0, 0}); }},
        {"51st mesh",
         [](TfigureKorimble& f) {
             for (int k = 0; k < capaciteMaillages; ++k) ajouteMaillage(f, typeMaillageGraphe);
         },
         [](TfigureKorimble& f) { return demandeObjet(f, codeGrapheDeuxVariables, "m"); }},
        {"101st solid",
         [](TfigureKorimble& f) {
             for (int k = 0; k < capaciteSolides; ++k) ajouteSolide(f, categorieSphere);
         },
         [](TfigureKorimble& f) { return demandeObjet(f, codeSphere, "S", {objetOrigine}, {}, {"2"}); }},
        {"operand bytes",
         [](TfigureKorimble& f) { f.nombreOperandes = capaciteOperandes - 1; }, fonction},
        {"expressions text past 16 bits",
         [](TfigureKorimble& f) { f.texteExpressions.assign(debutMaxTexte, 'e'); }, point},
        {"names text past 16 bits", [](TfigureKorimble& f) { f.texteNoms.resize(debutMaxTexte, 'n'); }, point},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        FigureNeuve f;
        creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
        c.remplit(*f);
        auto d = c.demande(*f);
        // Taken after the fill and after the request is built, so a difference can only come from
        // the installation.
        const Etat avant(*f);
        EXPECT_EQ(installeDemandeObjet(*f, *d), 0);
        EXPECT_EQ(d->erreur, 535);
        EXPECT_TRUE(Etat(*f) == avant);
    }
    // One expression less fits.
    FigureNeuve f;
    // Exactly three places remain for three formulas, which shows that the limit itself is usable
    // and the refusal starts one beyond it.
    f->nombreExpressions = capaciteExpressions - 3;
    EXPECT_NE(creeObjet(*f, codePointCoordonnees, "P", {1}, {}, {"1", "2", "3"}), 0);
    EXPECT_EQ(f->nombreExpressions, capaciteExpressions);
}

}  // namespace
}  // namespace kr
