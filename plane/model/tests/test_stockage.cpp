// An object's entries in the pools: installation within the limits, removal without a hole,
// replacement of one stored formula.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outils.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/fonctions.h"
#include "plane/model/objets.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::demandeObjet;
using vr::test::installeDemandeObjet;

namespace {

// Everything the stores hold, to compare a figure before and after.
struct Etat {
    std::uint8_t nbObjets;
    // Order matters: the removal test reads reals, antecedent bytes, curve points and formulas by
    // index 0 to 3; constants and operand bytes follow.
    std::vector<int> compteurs;
    std::string noms, expressions;
    std::vector<double> reels, constantes;
    std::vector<int> antecedents, operandes;
    std::vector<TdescripteurExpression> descripteurs;
    std::vector<TdescripteurObjet> objets;
    // Addresses are compared, not the records behind them, so a slot taken or emptied shows but a
    // change inside a record does not.
    std::vector<const Tfonction*> fonctions;

    // The pools are copied from begin to end and not just up to their counters, so a stray write
    // beyond a counter shows as well.
    explicit Etat(const TfigureVarenda& f)
        : nbObjets(f.nbObjets),
          compteurs{f.nbReels, f.nbOctetsAntecedents, f.nbPointsCourbe, f.nbExpressions, f.nbConstantes,
                    f.nbOctetsOperandes},
          noms(f.texteNoms), expressions(f.texteExpressions), reels(f.reels.begin(), f.reels.end()),
          constantes(f.constantes.begin(), f.constantes.end()),
          antecedents(f.octetsAntecedents.begin(), f.octetsAntecedents.end()),
          operandes(f.octetsOperandes.begin(), f.octetsOperandes.end()),
          descripteurs(f.descripteursExpressions.begin(), f.descripteursExpressions.end()),
          objets(f.objets.begin(), f.objets.end()),
          fonctions(f.stockFonctions->fonctions.begin(), f.stockFonctions->fonctions.end()) {}
    friend bool operator==(const Etat&, const Etat&) = default;
};

// What one stored formula holds, read through its descriptor.
struct Formule {
    std::string texte;
    std::vector<int> image;
    std::vector<double> constantes;
    int marque;
    friend bool operator==(const Formule&, const Formule&) = default;
};
// Positions in a descriptor count from 1, hence the - 1u: a first operand of 5 with three bytes
// reads indexes 4, 5 and 6. at() throws instead of reading past a pool.
Formule formule(const TfigureVarenda& f, int e) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    // An empty text is read from debutTexte as it is: with a start of 0, taking 1 off would wrap
    // round and make substr throw.
    Formule r{f.texteExpressions.substr(x.debutTexte - (x.longueurTexte ? 1u : 0u), x.longueurTexte), {}, {}, x.marqueConstante};
    for (int k = 0; k < x.nbOperandes; ++k) r.image.push_back(f.octetsOperandes.at(x.premierOperande - 1u + k));
    for (int k = 0; k < x.nbConstantes; ++k) r.constantes.push_back(f.constantes.at(x.premiereConstante - 1u + k));
    return r;
}

// What one object holds in every pool.
struct Contenu {
    std::string nom;
    std::vector<double> reels;
    std::vector<int> antecedents;
    std::vector<Formule> formules;
    friend bool operator==(const Contenu&, const Contenu&) = default;
};
// Gathers values and no positions, so an object compares equal after its entries have moved,
// provided its descriptor and those of its formulas moved with them.
Contenu contenu(const TfigureVarenda& f, int o) {
    const TdescripteurObjet& d = f.objets[o];
    // longueurNom covers the name and the shown text after it. The start must be at least 1.
    Contenu c{f.texteNoms.substr(d.debutNom - 1u, d.longueurNom), {}, {}, {}};
    for (int k = 1; k <= d.nbReelsObj; ++k) c.reels.push_back(reelObjet(f, o, k));
    for (int k = 0; k < d.nbAntecedentsObj; ++k) c.antecedents.push_back(f.octetsAntecedents.at(d.premierAntecedent - 1u + k));
    for (int k = 1; k <= d.nbExpressionsObj; ++k) c.formules.push_back(formule(f, expressionObjet(f, o, k)));
    return c;
}

class Stockage : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    void SetUp() override {
        initialiseFormules();
        initialisePartageFigures();
    }

    // A curve with entries in every pool: reals, its frame, a name with a shown text, five
    // formulas with constants, operands and texts, and curve points.
    std::uint8_t courbe(const std::string& nom, double base, std::uint16_t points) {
        // base makes the reals and two of the formulas differ from curve to curve, so mixed-up
        // entries show. The formulas name a, which must exist before the call.
        auto d = demandeObjet(f, codeCourbeParametree, nom, {objetRoxy}, {base, base + 1, base + 2, base + 3, base + 4, base + 5},
                              {"0", std::to_string(base) + "+a", "50", {"2.5*t+a", "t"}, {"t^2-" + std::to_string(base), "t"}});
        d->entreeNoms.affecte("shown " + nom);
        d->descripteurDemande.nbPointsObj = points;
        return installeDemandeObjet(f, *d);
    }
};

TEST_F(Stockage, ObjectsMadeByTheFixtureReadBack) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0.1}, {"3"});
    const auto P = creeObjet(f, codePointCoordonnees, "P", {objetRoxy}, {0, 0, 0, 0}, {"a+1", "2a"});
    // A new figure already holds eight objects, so the first one made is number 9.
    ASSERT_EQ(a, 9);
    ASSERT_EQ(P, 10);
    EXPECT_EQ(nomObjet(f, a), "a");
    EXPECT_EQ(reelObjet1(f, a), 3);
    EXPECT_EQ(reelObjet2(f, a), 0.1);
    // A constant formula keeps no constant: its value is the object's real.
    const TdescripteurExpression& ea = expressionNumero(f, expressionObjet1(f, a));
    EXPECT_EQ(ea.marqueConstante, 1);
    EXPECT_EQ(ea.nbConstantes, 0);
    EXPECT_EQ(ea.nbOperandes, 0);
    EXPECT_EQ(antecedent1(f, P), objetRoxy);
    const Formule x = formule(f, expressionObjet1(f, P));
    EXPECT_EQ(x.constantes, std::vector<double>{1});
    // Byte 1 counts operand objects, byte 2 dummy variables, and byte 3 is the first operand, so
    // the checks need four bytes at least.
    ASSERT_GE(x.image.size(), 4u);
    EXPECT_EQ(x.image[1], 1);  // one operand object, a
    EXPECT_EQ(x.image[3], a);
    // P was given the frame alone as antecedent; a belongs to the set because the formulas use it.
    EXPECT_EQ(ensembleAntecedents(f, P).contient(a), true);

    // A recurrent sequence reads its terms through the coded characters.
    const auto u = creeObjet(f, 102, "u", {}, {0, 0, 0, 0, 0, 1}, {"0", "2\xFB", "1"});
    ASSERT_NE(u, 0);
    EXPECT_NE(fonctionObjet(f, u), nullptr);
    const Formule terme = formule(f, expressionObjet2(f, u));
    EXPECT_EQ(terme.image[2], 2);  // two dummy variables: n and u(n-1)
}

TEST_F(Stockage, AFullPoolRefusesTheObjectAndLeavesEveryPoolAsItWas) {
    // The request is analysed against f, so a must exist here as well as in the figures it is
    // later installed in.
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"3"});
    ASSERT_NE(a, 0);
    // The object tried: two formulas with constants and an operand, reals, an antecedent.
    auto demande = [&] { return demandeObjet(f, codePointCoordonnees, "P", {objetRoxy}, {1, 2, 3, 4}, {"a+1.5", "2a-7"}); };
    // This request is measured and never installed.
    const auto vide = demande();
    std::uint16_t octets = 0;
    int constantes = 0;
    for (int k = 0; k < 2; ++k) {
        octets = static_cast<std::uint16_t>(octets + vide->expressionsDemande[k].longueurImage);
        // derniereConstante stands at 12 for a formula without constants, so 13 means one.
        constantes += vide->expressionsDemande[k].derniereConstante - 12;
    }
    ASSERT_GT(constantes, 0);

    struct Cas {
        const char* pool;
        void (*remplit)(TfigureVarenda&, std::uint16_t octets, int constantes);
    };
    // Each filling leaves a little less than the object needs: three reals for four, no antecedent
    // for one, one formula for two, one byte or one constant short. For texts it is the start that
    // must stay within 65535: after 65532 characters the first formula could begin at 65533, but
    // the second no longer fits.
    const Cas cas[] = {
        {"reals", [](TfigureVarenda& f, std::uint16_t, int) { f.nbReels = capaciteReels - 3; }},
        {"antecedents", [](TfigureVarenda& f, std::uint16_t, int) { f.nbOctetsAntecedents = capaciteOctetsAntecedents; }},
        // The formula that brings the count to 1001.
        {"formulas", [](TfigureVarenda& f, std::uint16_t, int) { f.nbExpressions = capaciteExpressions - 1; }},
        {"operand bytes",
         [](TfigureVarenda& f, std::uint16_t o, int) { f.nbOctetsOperandes = static_cast<std::uint16_t>(capaciteOctetsOperandes - o + 1); }},
        {"constants",
         [](TfigureVarenda& f, std::uint16_t, int c) { f.nbConstantes = static_cast<std::uint16_t>(capaciteConstantes - c + 1); }},
        {"name start", [](TfigureVarenda& f, std::uint16_t, int) { f.texteNoms.resize(65535, 'x'); }},
        {"formula text start",
         [](TfigureVarenda& f, std::uint16_t, int) { f.texteExpressions.resize(65535 - 3, 'x'); }},
        {"curve points", [](TfigureVarenda& f, std::uint16_t, int) { f.nbPointsCourbe = capacitePointsCourbe; }},
    };
    for (const Cas& c : cas) {
        vr::test::Figure g;
        TfigureVarenda& h = *g;
        // A fresh figure serves each case, as a filling spoils the counters. a is made first so
        // that it gets the same number as in f, to which the operand bytes of the request refer.
        creeObjet(h, codeVariableReelleLibre, "a", {}, {3, 0}, {"3"});
        c.remplit(h, octets, constantes);
        auto d = demande();
        // The object asks for no curve points by itself, so this case has to add one.
        if (std::string(c.pool) == "curve points") d->descripteurDemande.nbPointsObj = 1;
        const TdescripteurObjet avant = d->descripteurDemande;
        const Etat etat(h);
        EXPECT_EQ(installeDemandeObjet(h, *d), 0) << c.pool;
        EXPECT_EQ(d->erreur, 519) << c.pool;
        EXPECT_TRUE(Etat(h) == etat) << c.pool;
        // The request's own descriptor must not keep positions from the failed attempt.
        EXPECT_EQ(d->descripteurDemande, avant) << c.pool;
    }

    // Exactly at the limits the object goes in.
    f.nbReels = capaciteReels - 4;
    f.nbExpressions = capaciteExpressions - 2;
    f.nbOctetsOperandes = static_cast<std::uint16_t>(capaciteOctetsOperandes - octets);
    f.nbConstantes = static_cast<std::uint16_t>(capaciteConstantes - constantes);
    // The counters leave room for exactly four reals, two formulas and the measured bytes and
    // constants, which tells a limit that is included from one that is not.
    auto d = demande();
    EXPECT_NE(installeDemandeObjet(f, *d), 0);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(f.nbReels, capaciteReels);
    EXPECT_EQ(f.nbExpressions, capaciteExpressions);
    EXPECT_EQ(f.nbOctetsOperandes, capaciteOctetsOperandes);
    EXPECT_EQ(f.nbConstantes, capaciteConstantes);
}

TEST_F(Stockage, AFullFunctionStoreRefusesAFunctionObject) {
    while (emplacementFonctionLibre(*f.stockFonctions) != 0) nouvelleFonctionObjet(f, 54);
    auto d = demandeObjet(f, 54, "f", {}, {0}, {"x^2"});
    const Etat etat(f);
    EXPECT_EQ(installeDemandeObjet(f, *d), 0);
    EXPECT_EQ(d->erreur, 519);
    EXPECT_TRUE(Etat(f) == etat);
}

TEST_F(Stockage, RemovingAnObjectLowersOnlyTheEntriesAfterIt) {
    ASSERT_NE(creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"3"}), 0);
    const auto A = courbe("A", 10, 5);
    // B stands between A and C, so the removal has entries before it that must stay and entries
    // after it that must move.
    const auto B = courbe("B", 20, 7);
    // A repetition keeps its timer where other objects keep their first curve point.
    const auto R = creeObjet(f, 22, "R", {}, {0, 0, 0}, {"1", "1"});
    // B has seven points, so a plain shift of later objects would turn 77 into 70.
    f.objets[R].premierPoint = 77;
    const auto C = courbe("C", 30, 3);
    ASSERT_TRUE(A && B && C && R);
    ASSERT_EQ(f.texteNoms.substr(f.texteNoms.size() - 9), "C shown C");

    const TdescripteurObjet avantA = f.objets[A], avantB = f.objets[B], avantC = f.objets[C];
    const Contenu contenuA = contenu(f, A), contenuC = contenu(f, C);
    const std::string nomsAvant = f.texteNoms;
    const Etat etat(f);

    // This releases B's entries but keeps its number: the objects are not renumbered, so R and C
    // are still valid indexes.
    libereDonneesObjet(f, B);

    EXPECT_EQ(f.objets[A], avantA);
    EXPECT_EQ(f.objets[B], avantB);  // the descriptor itself stays
    EXPECT_EQ(f.objets[R].premierPoint, 77);
    const TdescripteurObjet& c = f.objets[C];
    EXPECT_EQ(c.premierReel, avantC.premierReel - avantB.nbReelsObj);
    EXPECT_EQ(c.premierAntecedent, avantC.premierAntecedent - avantB.nbAntecedentsObj);
    // The start goes down by the nine characters of B's entry, "B shown B".
    EXPECT_EQ(c.debutNom, avantC.debutNom - avantB.longueurNom);
    EXPECT_EQ(c.premiereExpression, avantC.premiereExpression - avantB.nbExpressionsObj);
    EXPECT_EQ(c.premierPoint, avantC.premierPoint - avantB.nbPointsObj);
    EXPECT_EQ(contenu(f, A), contenuA);
    // C's formulas are read through their own descriptors, so those must have been lowered too.
    EXPECT_EQ(contenu(f, C), contenuC);
    // Exactly B's entry leaves the names text.
    std::string noms = nomsAvant;
    noms.erase(avantB.debutNom - 1u, avantB.longueurNom);
    EXPECT_EQ(f.texteNoms, noms);
    EXPECT_EQ(f.nbReels, etat.compteurs[0] - avantB.nbReelsObj);
    EXPECT_EQ(f.nbOctetsAntecedents, etat.compteurs[1] - avantB.nbAntecedentsObj);
    EXPECT_EQ(f.nbPointsCourbe, etat.compteurs[2] - 7);
    EXPECT_EQ(f.nbExpressions, etat.compteurs[3] - 5);
    // The pools stay packed: the last formula ends every pool.
    const TdescripteurExpression& derniere = expressionNumero(f, f.nbExpressions);
    // Counting from 1, a start of 10 with four bytes ends at 10+4-1 = 13, which has to equal the
    // counter.
    EXPECT_EQ(derniere.premierOperande + derniere.nbOperandes - 1, f.nbOctetsOperandes);
    EXPECT_EQ(derniere.debutTexte + derniere.longueurTexte - 1u, f.texteExpressions.size());

    // Replacing A's first formula: its new entries go to the ends of the pools, the others stay.
    const int e = expressionObjet1(f, A);
    auto d = demandeObjet(f, codeVariableReelleLibre, "x", {}, {}, {"a*1.25+4.5"});
    stockeExpression(f, e, *d);
    EXPECT_EQ(d->erreur, 0);
    const TdescripteurExpression& x = expressionNumero(f, e);
    // The number e stays, while its operands, constants and text now lie after those of C.
    EXPECT_EQ(x.premierOperande + x.nbOperandes - 1, f.nbOctetsOperandes);
    EXPECT_EQ(x.premiereConstante + x.nbConstantes - 1, f.nbConstantes);
    EXPECT_EQ(x.debutTexte + x.longueurTexte - 1u, f.texteExpressions.size());
    const TanalyseExpression& s = d->expressionsDemande[0];
    // The expected formula comes from the analysis itself: the used part of the image, then the
    // constants up to derniereConstante, with mark 0 because the formula depends on a.
    EXPECT_EQ(formule(f, e), (Formule{std::string(s.texteCode.vue()),
                                      std::vector<int>(s.imageCode.begin(), s.imageCode.begin() + s.longueurImage),
                                      std::vector<double>(s.constantes.begin(), s.constantes.begin() + (s.derniereConstante - 12)),
                                      0}));
    Contenu apres = contenu(f, A);
    // The first formula was replaced on purpose; the four others must read as before.
    apres.formules.erase(apres.formules.begin());
    Contenu attendu = contenuA;
    attendu.formules.erase(attendu.formules.begin());
    EXPECT_EQ(apres, attendu);
    EXPECT_EQ(contenu(f, C), contenuC);
}

TEST_F(Stockage, AFormulaThatCannotFitKeepsTheOldOne) {
    ASSERT_NE(creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"3"}), 0);
    const auto P = creeObjet(f, codePointCoordonnees, "P", {objetRoxy}, {0, 0, 0, 0}, {"a+1", "2"});
    const int e = expressionObjet2(f, P);
    const Formule avant = formule(f, e);
    auto d = demandeObjet(f, codeVariableReelleLibre, "x", {}, {}, {"a*1.25+4.5"});
    f.nbConstantes = capaciteConstantes - 1;  // the old formula has none: two do not fit
    // The limit has to be checked before the old entries are given up, or the formula would be
    // lost on refusal.
    stockeExpression(f, e, *d);
    EXPECT_EQ(d->erreur, 519);
    EXPECT_EQ(formule(f, e), avant);
}

TEST_F(Stockage, FunctionObjectsTakeAndGiveBackTheirSlot) {
    // A function by values drawn without interpolation is not interpolated.
    auto d = demandeObjet(f, codeFonctionParValeurs, "g");
    // The flag must be set between the request and the installation, since the installation makes
    // the record that holds interpolee.
    fixeMarqueObjet(d->descripteurDemande, marqueBloque, true);
    const auto g = installeDemandeObjet(f, *d);
    const auto h = creeObjet(f, codeFonctionParValeurs, "h");
    ASSERT_TRUE(g && h);
    EXPECT_EQ(fonctionObjet(f, g)->interpolee, 0);
    EXPECT_EQ(fonctionObjet(f, h)->interpolee, 1);
    // Kept aside because the release resets caseFonction to 0. Slot numbers count from 1, hence
    // place - 1 below.
    const std::uint8_t place = f.objets[g].caseFonction;
    libereDonneesObjet(f, g);
    EXPECT_EQ(f.objets[g].caseFonction, 0);
    EXPECT_EQ(f.stockFonctions->fonctions[place - 1], nullptr);
    EXPECT_NE(fonctionObjet(f, h), nullptr);
}

}  // namespace
