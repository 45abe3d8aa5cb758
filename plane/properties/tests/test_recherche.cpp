// The object search: by kind, codes and names, by antecedents in any symmetric order, by
// expressions over random moves, its failures and the figure left as it was.
#include <gtest/gtest.h>

#include "base/etat.h"
#include "figuretest.h"
#include "plane/properties/recherche.h"

namespace vr::test {
namespace {

class RechercheTest : public FigureTest {
protected:
    // initialiseRecherche fills this pointer and libereRecherche releases it in the destructor,
    // before the figure of the base class goes away. The description stays in it from one search
    // to the next, so a test must reset the fields it no longer wants.
    std::unique_ptr<TrechercheObjet> r;

    RechercheTest() {
        // A is at (1,1), B at (5,3) and C at (2,7). With a = 1, both b = 2*a and c2 = a+1 are
        // worth 2, so comparing the present values could not tell them apart.
        lit({"A point libre", "B point libre", "C point libre", "Objet libre A, param\xE8tres: 1, 1",
             "Objet libre B, param\xE8tres: 5, 3", "Objet libre C, param\xE8tres: 2, 7",
             "G centre de gravit\xE9 du triangle ABC", "a r\xE9""el libre", "Objet libre a, param\xE8tre: 1", "b = 2*a",
             "c2 = a+1", "I milieu du segment [AB]", "J milieu du segment [BC]", "K milieu du segment [CA]",
             "d droite (AB)", "s segment [AC]", "Segment [BC]", "vec(u) = vec(A,B)"});
        initialiseRecherche(f, r);
    }
    ~RechercheTest() override { libereRecherche(r); }

    // The numbers found, after a search that must not fail.
    std::vector<int> trouves() {
        // The boxes are emptied first, so a check made after the call concerns this search alone.
        boites.demandes.clear();
        ChercheObj(r);
        EXPECT_EQ(r->erreur, 0) << texteErreurRecherche(r->erreur);
        std::vector<int> n;
        for (int i = 0; i < r->nbTrouves; ++i) n.push_back(r->trouves[static_cast<std::size_t>(i)].numero);
        return n;
    }
    // A search that must fail: its code, after the box of its text.
    int echec() {
        boites.demandes.clear();
        ChercheObj(r);
        // A failed search must also leave no result: a count of 0 and the number 255 in the first
        // entry, the mark of an empty one.
        EXPECT_EQ(r->nbTrouves, 0);
        EXPECT_EQ(r->trouves[0].numero, 255);
        // When the search wrongly succeeds, the box checks are skipped and 0 is returned, which
        // the caller's comparison then reports.
        if (r->erreur != 0) {
            EXPECT_FALSE(boites.demandes.empty());
            if (!boites.demandes.empty()) {
                // The failure is the last box because reading an expression may show others before
                // it.
                EXPECT_EQ(boites.demandes.back().caption, "Echec de la recherche par ChercheObj");
                EXPECT_EQ(boites.demandes.back().text, texteErreurRecherche(r->erreur));
            }
        }
        return r->erreur;
    }
    int n(std::string_view nom) const { return objet(nom); }
};

TEST_F(RechercheTest, ByNames) {
    r->Noms = "A";
    EXPECT_EQ(trouves(), (std::vector<int>{n("A")}));
    const TobjetTrouve& t = r->trouves[0];
    EXPECT_EQ(t.categorie, categoriePoint);
    EXPECT_EQ(t.code, f.objets[n("A")].codeConstruction);
    EXPECT_EQ(t.nom, "A");
    EXPECT_EQ(t.nonValide, 0);
    EXPECT_EQ(r->trouves[1].numero, 255) << "the other entries are empty";

    // A well-formed name that no object bears is not an error: the search succeeds, finds nothing
    // and stays silent.
    r->Noms = "Z";
    EXPECT_TRUE(trouves().empty());
    EXPECT_TRUE(boites.demandes.empty());

    // The results follow the order of the objects and not that of the list, and the vector appears
    // once although both vec(u) and u are cited.
    r->Noms = "s;[BC];d;I;vec(u);u";
    EXPECT_EQ(trouves(), (std::vector<int>{n("I"), n("d"), n("s"), n("[BC]"), n("vec(u)")})) << "in object order";
    EXPECT_EQ(r->trouves[3].nom, "[BC]");
    EXPECT_EQ(r->trouves[4].nom, "vec(u)");

    // Noms still holds the previous list, so this search combines the two conditions.
    r->genre = categoriePoint;
    EXPECT_EQ(trouves(), (std::vector<int>{n("I")})) << "the kind filters the names";
    r->genre = genreQuelconque;
    // Both s and [BC] are segments, but they were built by different sentences and have different
    // construction codes: 34 keeps [BC] alone.
    r->codes.ajoute(34);
    r->Noms = "s;[BC];I";
    EXPECT_EQ(trouves(), (std::vector<int>{n("[BC]")}));
}

TEST_F(RechercheTest, AnEmptyDescriptionListsTheFirstTwentyObjects) {
    std::vector<int> attendus;
    for (int k = 1; k <= 20; ++k) attendus.push_back(k);
    // With 20 objects or fewer the list would be complete and the limit would not be tested.
    ASSERT_GE(f.nbObjets, 21);
    EXPECT_EQ(trouves(), attendus);
}

TEST_F(RechercheTest, ByKindAndCodes) {
    r->genre = categorieReel;
    for (int o : trouves()) EXPECT_EQ(f.objets[o].categorie, categorieReel);
    // The kind is reset before the code is added, because a real number asked for with code 16 is
    // a contradiction, refused with error 9.
    r->genre = genreQuelconque;
    r->codes.ajoute(16);
    EXPECT_EQ(trouves(), (std::vector<int>{n("G")}));
}

TEST_F(RechercheTest, FaultyDescriptions) {
    // Each case spoils one point of an otherwise empty description. Antecedents need exactly one
    // code, so two codes or none give 2. With code 16, which takes three antecedents, a fourth
    // gives 5 and a malformed third gives 4.
    const struct {
        void (*prepare)(TrechercheObjet&);
        int erreur;
    } cas[] = {
        {[](TrechercheObjet& c) { c.Noms = "3+"; }, 3},
        {[](TrechercheObjet& c) { c.Noms = "A;B C"; }, 3},
        {[](TrechercheObjet& c) { c.genre = 18; }, 1},
        {[](TrechercheObjet& c) { c.genre = 0; }, 1},
        {[](TrechercheObjet& c) { c.codes.ajoute(22); }, 8},
        {[](TrechercheObjet& c) { c.genre = categorieReel, c.codes.ajoute(16); }, 9},
        {[](TrechercheObjet& c) { c.codes = TensembleObjets::de({15, 16}), c.Ante = "A;B;C"; }, 2},
        {[](TrechercheObjet& c) { c.Ante = "A;B;C"; }, 2},
        {[](TrechercheObjet& c) { c.codes.ajoute(16), c.Ante = "A;B;C;D"; }, 5},
        {[](TrechercheObjet& c) { c.codes.ajoute(16), c.Ante = "A;B;3+"; }, 4},
        {[](TrechercheObjet& c) { c.codes.ajoute(53), c.Exp = "a;b"; }, 6},
        {[](TrechercheObjet& c) { c.codes.ajoute(54), c.Exp = "a"; }, 10},
        {[](TrechercheObjet& c) { c.codes.ajoute(21), c.Ante = "A"; }, 11},
    };
    for (const auto& c : cas) {
        TrechercheObjet& d = *r;
        // All the cases share one record. Without this reset, the fault of an earlier case could
        // be reported in place of the one being tested.
        d.genre = genreQuelconque;
        d.codes = {};
        d.Noms = d.Ante = d.Exp = "";
        c.prepare(d);
        EXPECT_EQ(echec(), c.erreur) << c.erreur;
    }
    EXPECT_EQ(texteErreurRecherche(1), "Cherche^.genre propos\xE9 n'existant pas");
    EXPECT_EQ(texteErreurRecherche(3), "Liste Cherche^.Noms mal construite :\n\rCertains noms ne conviennent "
                                       "pas(/Genre cherch\xE9), OU la liste comporte des blancs ou un mauvais "
                                       "s\xE9parateur.");
}

TEST_F(RechercheTest, SilentSearchesShowNothingAndPutTheFlagBack) {
    // Both earlier values of the global flag are tried, since a search that simply cleared it at
    // the end would pass with false alone.
    for (const bool silencieuxAvant : {false, true}) {
        base::modeSilencieux = silencieuxAvant;
        r->silencieux = 1;
        r->Noms = "3+";
        boites.demandes.clear();
        ChercheObj(r);
        // The same "3+" gives error 3 in a search that is not silent; here it is just a name that
        // matches nothing.
        EXPECT_EQ(r->erreur, 0) << "names are not checked for their form";
        r->genre = 18;
        ChercheObj(r);
        // Silence removes the box but not the control of the kind, whose error code is still set.
        EXPECT_EQ(r->erreur, 1);
        EXPECT_TRUE(boites.demandes.empty());
        EXPECT_EQ(base::modeSilencieux, silencieuxAvant);
        r->silencieux = 0;
        r->genre = genreQuelconque;
        ChercheObj(r);
        EXPECT_EQ(base::modeSilencieux, silencieuxAvant);
    }
    // The loop ends with the flag at true, which would keep the boxes of later tests from showing.
    base::modeSilencieux = false;
}

TEST_F(RechercheTest, ByAntecedentsInEverySymmetricOrder) {
    r->codes.ajoute(16);
    // The six orders of three vertices must all find G, and "?" stands for any antecedent, so the
    // last text asks only that B be one of them.
    for (const char* ordre : {"A;B;C", "A;C;B", "B;A;C", "B;C;A", "C;A;B", "C;B;A", "?;B;?"}) {
        r->Ante = ordre;
        EXPECT_EQ(trouves(), (std::vector<int>{n("G")})) << ordre;
    }
    r->Ante = "A;B;I";
    EXPECT_TRUE(trouves().empty());
}

TEST_F(RechercheTest, ByExpressionsOverRandomMoves) {
    // The search moves the free objects to compare expressions. These copies let the end of the
    // test check that every real was put back.
    const std::array<double, capaciteReels> reels = f.reels;
    const int objets = f.nbObjets;
    r->codes.ajoute(53);
    // Both b and c2 are worth 2 at a = 1. Only after a has moved does 2*a differ from a+1, so
    // finding b alone shows that the moves take place.
    r->Exp = "2*a";
    EXPECT_EQ(trouves(), (std::vector<int>{n("b")}));
    r->Exp = "a+1";
    EXPECT_EQ(trouves(), (std::vector<int>{n("c2")}));
    r->Exp = "?";
    EXPECT_EQ(trouves(), (std::vector<int>{n("b"), n("c2")}));
    r->Noms = "c2";
    // The expression is written in another order than the definition of c2. It is found all the
    // same, because values are compared and not texts.
    r->Exp = "1+a";
    EXPECT_EQ(trouves(), (std::vector<int>{n("c2")}));
    r->Noms = "";

    r->Exp = "2*";
    // The failure comes while the temporary object for the expression is being built. It must
    // still leave the object count and the reals untouched.
    EXPECT_EQ(echec(), 7);
    ASSERT_EQ(boites.demandes.size(), 3u) << "the reader's error, the sentence, the failure";
    EXPECT_EQ(boites.demandes[1].caption, "Phrase incorrecte.");
    EXPECT_EQ(boites.demandes[1].text, "w\"w1 = 2*");
    EXPECT_EQ(f.nbObjets, objets);
    EXPECT_EQ(f.reels, reels) << "every object and real as before";
}

TEST_F(RechercheTest, ByExpressionsComparesPairsWithVectors) {
    // The search draws from the clock: the other vector ends at a point no draw can move, so that
    // it differs from vec(A,B) wherever B lands.
    lit({"D point de coordonn\xE9" "es (2,7) dans le rep\xE8re Roxy"});
    r->codes.ajoute(57);
    // A vector has two components and both must agree. vec(u) was defined as vec(A,B), so it
    // follows that expression through every move.
    r->Exp = "vec(A,B)";
    EXPECT_EQ(trouves(), (std::vector<int>{n("vec(u)")}));
    r->Exp = "vec(A,D)";
    EXPECT_TRUE(trouves().empty());
}

}  // namespace
}  // namespace vr::test
