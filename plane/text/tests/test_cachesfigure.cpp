// What a drag keeps between its steps (the dependants of the moved object, the antecedents whose
// validity counts, the index of the names) is never read stale: after each kind of change of the
// figure's structure the next step moves exactly what a figure read afresh moves.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "figurereglages.h"
#include "plane/model/annulation.h"
#include "plane/model/dependants.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/renommage.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/structure.h"
#include "plane/model/suppression.h"

using namespace vr;
using namespace vr::test;

namespace {

const std::string milieux = joint({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                                   "Objet libre B, param\xE8tres: 4, 0", "C point libre",
                                   "Objet libre C, param\xE8tres: 0, 4", "M milieu du segment [AB]",
                                   "N milieu du segment [MC]"});

class CachesFigure : public FigureReglages {
protected:
    void SetUp() override {
        ASSERT_EQ(lit(milieux), 0);
        // The first steps fill what the next ones keep.
        for (const double xA : {1.0, 3.0, 2.0}) deplace("A", xA, 0);
        ASSERT_DOUBLE_EQ(reel("M", 1), 3);
    }
    void TearDown() override { libereSauvegardeFigure(); }
    void deplace(const std::string& nom, double x, double y) {
        const std::string ligne = "Objet libre " + nom + ", param\xE8tres: " + nombre(x) + ", " + nombre(y);
        ASSERT_EQ(execute(ligne), 0) << ligne;
    }
    static std::string nombre(double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%g", v);
        return t;
    }
    double x(std::string_view nom) const { return reel(nom, 1); }
    double y(std::string_view nom) const { return reel(nom, 2); }
};

TEST_F(CachesFigure, ARedefinitionKeepingEveryCountIsSeenByTheNextStep) {
    // M now depends on B and C only: the same pools, other antecedents.
    ASSERT_EQ(lit("M milieu du segment [BC]"), 0);
    ASSERT_EQ(f.nbObjets, 13);
    deplace("A", -10, -10);
    EXPECT_DOUBLE_EQ(x("M"), 2);
    EXPECT_DOUBLE_EQ(y("M"), 2);
    deplace("B", 8, 0);
    EXPECT_DOUBLE_EQ(x("M"), 4);
    EXPECT_DOUBLE_EQ(x("N"), 2);
    EXPECT_DOUBLE_EQ(y("N"), 3);
}

TEST_F(CachesFigure, ARedefinitionByAnotherConstructionIsComputedByItsOwn) {
    // The same antecedents and counts, another code: the kept computation of M is not the midpoint's.
    const std::uint16_t code = f.objets[objet("M")].codeConstruction;
    ASSERT_EQ(lit("M image de A par la sym\xE9trie de centre B"), 0);
    ASSERT_EQ(f.nbObjets, 13);
    ASSERT_NE(f.objets[objet("M")].codeConstruction, code);
    deplace("A", 1, 1);
    EXPECT_DOUBLE_EQ(x("M"), 7);
    EXPECT_DOUBLE_EQ(y("M"), -1);
    deplace("A", 2, 0);
    EXPECT_DOUBLE_EQ(x("M"), 6);
    EXPECT_DOUBLE_EQ(x("N"), 3);
}

TEST_F(CachesFigure, UndoPuttingBackTheSameCountsIsSeenByTheNextStep) {
    ASSERT_TRUE(empileAnnulation(f, f));
    ASSERT_EQ(lit("M milieu du segment [BC]"), 0);
    deplace("B", 8, 0);
    ASSERT_DOUBLE_EQ(x("M"), 4);
    ASSERT_TRUE(annule(f));
    ASSERT_TRUE(annuleAnnulation(f));
    deplace("A", -6, 0);
    EXPECT_DOUBLE_EQ(x("M"), 4);
    ASSERT_TRUE(annule(f));
    deplace("A", 6, 0);
    EXPECT_DOUBLE_EQ(x("M"), 5);
    EXPECT_DOUBLE_EQ(x("N"), 2.5);
    // The step changed the figure since the undo: redo has nothing to bring back.
    EXPECT_FALSE(annuleAnnulation(f));
    EXPECT_DOUBLE_EQ(x("M"), 5);
}

TEST_F(CachesFigure, CreationAndDeletionAreSeenByTheNextStep) {
    ASSERT_EQ(lit("P milieu du segment [NA]"), 0);
    deplace("A", 4, 4);
    EXPECT_DOUBLE_EQ(x("P"), (x("N") + 4) / 2);
    EXPECT_DOUBLE_EQ(x("M"), 4);

    // M goes, and N with it: B's dependants are gone, P's number now belongs to no object.
    ASSERT_TRUE(supprimeEnsemble(f, TensembleObjets::de({objet("M")})));
    ASSERT_EQ(f.nbObjets, 11);
    deplace("B", 1, 1);
    EXPECT_EQ(objet("P"), 0);
    EXPECT_EQ(objet("N"), 0);
    ASSERT_EQ(lit("Q milieu du segment [BC]"), 0);
    deplace("B", 2, 2);
    EXPECT_DOUBLE_EQ(x("Q"), 1);
    EXPECT_DOUBLE_EQ(y("Q"), 3);
}

TEST_F(CachesFigure, ARenamedObjectIsFoundByItsNewNameOnly) {
    ASSERT_EQ(renommeObjets(f, origineTexte, "A;Z"), 0);
    EXPECT_EQ(objet("A"), 0);
    EXPECT_EQ(objet("Z"), 9);
    EXPECT_NE(execute("Objet libre A, param\xE8tres: 1, 1"), 0);
    deplace("Z", 6, 0);
    EXPECT_DOUBLE_EQ(x("M"), 5);
    // The names exchanged, every count the same.
    ASSERT_EQ(renommeObjets(f, origineTexte, "Z B;B Z"), 0);
    EXPECT_EQ(objet("Z"), 10);
    EXPECT_EQ(objet("B"), 9);
    deplace("B", 0, 0);
    EXPECT_DOUBLE_EQ(x("M"), 2);
}

// A step spares one check of the structure after the lookup of the moved object's name; the
// check after that, held or not, sees a change.
TEST_F(CachesFigure, TheCheckSparedInAStepIsOneOnly) {
    {
        const StructureTenue tenue(f);
        EXPECT_EQ(objet("A"), 9);  // checked, and found unchanged
        EXPECT_EQ(objet("B"), 10);  // spared
        ASSERT_EQ(renommeObjets(f, origineTexte, "A;Z"), 0);
        EXPECT_EQ(objet("A"), 0);
        EXPECT_EQ(objet("Z"), 9);
        deplace("Z", 6, 0);
        EXPECT_DOUBLE_EQ(x("M"), 5);
        ASSERT_EQ(renommeObjets(f, origineTexte, "Z B;B Z"), 0);
    }
    EXPECT_EQ(objet("B"), 9);
    ASSERT_EQ(lit("M milieu du segment [BC]"), 0);
    deplace("B", 8, 0);
    EXPECT_DOUBLE_EQ(x("M"), 4);
}

TEST_F(CachesFigure, AnotherFigureReadIntoTheRecordIsSeenByTheNextStep) {
    // The same counts and names, other constructions: M on B and C, N on A and C.
    reinitialiseFigure(f);
    ASSERT_EQ(lit(joint({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                         "Objet libre B, param\xE8tres: 4, 0", "C point libre",
                         "Objet libre C, param\xE8tres: 0, 4", "M milieu du segment [BC]",
                         "N milieu du segment [AC]"})),
              0);
    ASSERT_EQ(f.nbObjets, 13);
    deplace("A", 2, 0);
    EXPECT_DOUBLE_EQ(x("M"), 2);
    EXPECT_DOUBLE_EQ(x("N"), 1);
}

TEST_F(CachesFigure, ABackupPutBackBringsItsOwnStructure) {
    sauvegardeFigure(f);
    ASSERT_EQ(lit("M milieu du segment [BC]"), 0);
    deplace("B", 8, 0);
    restaureFigure(f);
    deplace("A", 6, 0);
    EXPECT_DOUBLE_EQ(x("M"), 5);
}

TEST_F(CachesFigure, AValidityFollowsTheAntecedentsOfTheStructureItHasNow) {
    // The circles meet while A stays near B; P first hangs on B and C only.
    ASSERT_EQ(lit(joint({"c cercle de centre B passant par C", "e cercle de centre A passant par M",
                         "I point d'intersection 1 des cercles c et e", "P milieu du segment [BC]"})),
              0);
    deplace("A", -4, 0);
    ASSERT_EQ(f.objets[objet("I")].nonValide, 0);
    deplace("A", 100, 100);
    ASSERT_NE(f.objets[objet("I")].nonValide, 0);
    EXPECT_EQ(f.objets[objet("P")].nonValide, 0);
    // Redefined on I, with every count the same, P follows I's validity.
    deplace("A", -4, 0);
    ASSERT_EQ(lit("P milieu du segment [IC]"), 0);
    EXPECT_EQ(f.objets[objet("P")].nonValide, 0);
    deplace("A", 100, 100);
    EXPECT_NE(f.objets[objet("P")].nonValide, 0);
    deplace("A", -4, 0);
    EXPECT_EQ(f.objets[objet("P")].nonValide, 0);
    EXPECT_DOUBLE_EQ(x("P"), (x("I") + 0) / 2);
}

// The check of the structure sees a change of any one bit of its fields in any object; a change of
// any other field leaves what is kept in place.
TEST_F(CachesFigure, TheCheckSeesEveryFieldOfTheStructureAndNoOther) {
    // Flips bit b of a field: every bit of every field is tried alone.
    using Change = void (*)(TdescripteurObjet&, unsigned b);
    struct Cas {
        const char* champ;
        Change change;
        unsigned bits;
        bool vue;
    };
#define VK_CHAMP(c, n, v) {#c, [](TdescripteurObjet& d, unsigned b) { d.c = static_cast<decltype(d.c)>(d.c ^ (1u << b)); }, n, v}
    const Cas cas[] = {
        VK_CHAMP(categorie, 8, true),         VK_CHAMP(longueurNom, 8, true),
        VK_CHAMP(debutNom, 16, true),         VK_CHAMP(nbAntecedentsObj, 8, true),
        VK_CHAMP(premierAntecedent, 16, true), VK_CHAMP(nbExpressionsObj, 8, true),
        VK_CHAMP(premiereExpression, 16, true), VK_CHAMP(codeConstruction, 16, true),
        VK_CHAMP(uniteObjet, 8, true),        VK_CHAMP(numeroPrototype, 8, true),
        VK_CHAMP(nbReelsObj, 8, false),       VK_CHAMP(premierReel, 16, false),
        VK_CHAMP(nbPointsObj, 16, false),     VK_CHAMP(premierPoint, 16, false),
        VK_CHAMP(cadreLimitant, 8, false),    VK_CHAMP(pointColle, 8, false),
        VK_CHAMP(marques, 16, false),         VK_CHAMP(styleObjet.objetBleu, 8, false),
        VK_CHAMP(nonValide, 8, false),        VK_CHAMP(raisonNonValide, 16, false),
        VK_CHAMP(caseFonction, 8, false),
    };
#undef VK_CHAMP
    const auto garde = [&] {
        // Two passes: the first notes the structure, the second makes what is kept.
        for (int i = 0; i < 2; ++i) const PasseDeRecalcul passe(f);
        return !f.caches.fiches.empty();
    };
    ASSERT_TRUE(garde());
    const auto objets = f.objets;
    for (const int k : {9, 11, int{f.nbObjets}}) {
        for (const Cas& c : cas) {
            for (unsigned b = 0; b < c.bits; ++b) {
                c.change(f.objets[static_cast<std::size_t>(k)], b);
                { const PasseDeRecalcul passe(f); }
                EXPECT_EQ(f.caches.fiches.empty(), c.vue) << c.champ << " bit " << b << " of object " << k;
                f.objets = objets;
                ASSERT_TRUE(garde());
            }
        }
    }
}

// The road a pass takes with the kept structure (validity lists and computations resolved once)
// leaves every real, flag and reason the road from the record leaves, bit for bit: each free
// object of figures of every kind of construction moved near and far (objects turning invalid
// and valid again), from the same state.
class RouteGardee : public FigureReglages {
protected:
    struct Etat {
        std::array<double, capaciteReels> reels;
        std::array<TdescripteurObjet, capaciteObjets + 1> objets;
    };
    Etat etatFigure() const { return {f.reels, f.objets}; }
    void remet(const Etat& e) {
        f.reels = e.reels;
        f.objets = e.objets;
    }
    // Both roads from the same state; false when they part.
    void compareRoutes(int k, std::span<const double> v, const std::string& contexte) {
        TensembleObjets e{};
        e.ajoute(static_cast<unsigned>(k));
        const Etat avant = etatFigure();
        placeObjetsLibres(f, e, v, false);
        ASSERT_EQ(f.caches.fiches.size(), f.nbObjets + 1u) << contexte;
        const Etat gardee = etatFigure();
        remet(avant);
        {
            const SuspensionCaches suspension;
            placeObjetsLibres(f, e, v, false);
        }
        for (int o = 1; o <= f.nbObjets; ++o) {
            const TdescripteurObjet& a = gardee.objets[static_cast<std::size_t>(o)];
            const TdescripteurObjet& b = f.objets[static_cast<std::size_t>(o)];
            ASSERT_EQ(a.nonValide, b.nonValide) << contexte << " object " << o;
            ASSERT_EQ(a.raisonNonValide, b.raisonNonValide) << contexte << " object " << o;
        }
        for (std::size_t i = 0; i < f.reels.size(); ++i)
            ASSERT_EQ(std::memcmp(&gardee.reels[i], &f.reels[i], sizeof(double)), 0) << contexte << " real " << i + 1;
        remet(gardee);
    }
};

TEST_F(RouteGardee, GivesWhatTheRecordRoadGivesBitForBit) {
    for (const char* nom : {"glissement.v2w", "tous-dessins.v2w", "intersections.v2w", "prototypes.v2w",
                            "grande-figure.v2w"}) {
        reinitialiseFigure(f);
        ASSERT_EQ(litCommeFichier(fichierFigure(nom)), 0) << nom;
        int libres = 0;
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            TensembleObjets e{};
            e.ajoute(static_cast<unsigned>(k));
            const std::vector<double> depart = litValeursObjetsLibres(f, e);
            if (depart.empty()) continue;
            ++libres;
            // The first steps note the structure and make what the next ones keep.
            placeObjetsLibres(f, e, depart, false);
            placeObjetsLibres(f, e, depart, false);
            for (const double decalage : {0.37, -2.5, 40.0, -300.0, 1e-9, 0.0}) {
                std::vector<double> v = depart;
                for (double& x : v) x += decalage;
                compareRoutes(k, v, std::string(nom) + " object " + std::to_string(k) + " moved by " +
                                        std::to_string(decalage));
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_GT(libres, 0) << nom;
    }
}

// The same for the fields of the expressions' descriptors, every bit alone.
TEST_F(RouteGardee, TheCheckSeesEveryFieldOfAnExpressionsStructureAndNoOther) {
    ASSERT_EQ(litCommeFichier(fichierFigure("glissement.v2w")), 0);
    ASSERT_GT(f.nbExpressions, 1);
    using Change = void (*)(TdescripteurExpression&, unsigned b);
    struct Cas {
        const char* champ;
        Change change;
        unsigned bits;
        bool vue;
    };
#define VK_CHAMP(c, n, v) {#c, [](TdescripteurExpression& x, unsigned b) { x.c = static_cast<decltype(x.c)>(x.c ^ (1u << b)); }, n, v}
    const Cas cas[] = {
        VK_CHAMP(premierOperande, 16, true), VK_CHAMP(nbOperandes, 8, true),
        VK_CHAMP(nbConstantes, 8, false),    VK_CHAMP(premiereConstante, 16, false),
        VK_CHAMP(longueurTexte, 8, false),   VK_CHAMP(debutTexte, 16, false),
        VK_CHAMP(marqueConstante, 8, false),
    };
#undef VK_CHAMP
    const auto garde = [&] {
        for (int i = 0; i < 2; ++i) const PasseDeRecalcul passe(f);
        return !f.caches.fiches.empty();
    };
    ASSERT_TRUE(garde());
    const auto expressions = f.descripteursExpressions;
    for (const int e : {1, int{f.nbExpressions}}) {
        for (const Cas& c : cas) {
            for (unsigned b = 0; b < c.bits; ++b) {
                c.change(expressionNumero(f, e), b);
                { const PasseDeRecalcul passe(f); }
                EXPECT_EQ(f.caches.fiches.empty(), c.vue) << c.champ << " bit " << b << " of expression " << e;
                f.descripteursExpressions = expressions;
                ASSERT_TRUE(garde());
            }
        }
    }
}

// An expression evaluated into a real reads, writes and answers what the stored expression's own
// evaluation does, constant or not, for every expression of figures of every kind.
TEST_F(RouteGardee, AnExpressionEvaluatesAsItsStoredEvaluation) {
    int constantes = 0, calculees = 0;
    for (const char* nom : {"glissement.v2w", "tous-dessins.v2w", "prototypes.v2w", "graphe-valeurs.v2w"}) {
        reinitialiseFigure(f);
        ASSERT_EQ(litCommeFichier(fichierFigure(nom)), 0) << nom;
        for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
            const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(o)];
            for (int k = 1; k <= d.nbExpressionsObj; ++k) {
                ++(expressionNumero(f, d.premiereExpression + k - 1).marqueConstante ? constantes : calculees);
                // As it stands, and invalid beforehand.
                for (int essai = 0; essai < 2 * d.nbReelsObj; ++essai) {
                    const int i = essai % d.nbReelsObj + 1;
                    if (i + 1 > d.nbReelsObj) continue;
                    const Etat depart = etatFigure();
                    if (essai >= d.nbReelsObj) f.objets[static_cast<std::size_t>(o)].nonValide = 1;
                    const Etat avant = etatFigure();
                    double v1 = 0;
                    const bool valide1 = evalueExpressionObjet(f, o, k, i, v1);
                    const Etat apres1 = etatFigure();
                    remet(avant);
                    const double v2 = valeurExpressionObjet(f, o, k, i);
                    const bool valide2 = f.objets[static_cast<std::size_t>(o)].nonValide == 0;
                    const std::string cas = std::string(nom) + " object " + std::to_string(o) + " expression " +
                                            std::to_string(k) + " real " + std::to_string(i) +
                                            (essai >= d.nbReelsObj ? " invalid before" : "");
                    EXPECT_EQ(valide1, valide2) << cas;
                    if (valide1) { EXPECT_EQ(std::memcmp(&v1, &v2, sizeof v1), 0) << cas; }
                    EXPECT_EQ(std::memcmp(apres1.reels.data(), f.reels.data(), sizeof f.reels), 0) << cas;
                    EXPECT_TRUE(apres1.objets == f.objets) << cas;
                    remet(depart);
                }
            }
        }
    }
    EXPECT_GT(constantes, 0);
    EXPECT_GT(calculees, 0);
}

// A plain number reads as the formula road reads it: the same value, the same error.
TEST(NombresSimples, ReadAsTheFormulaRoadReadsThem) {
    EtatBibliotheque etat;
    Figure figure;
    const char* textes[] = {"0",   "-0",  "1",          "-1",     "2.5",       "-6.2",       "0.1",
                            "1e3", "1.",  ".5",         "1..2",   "--1",       "-",          "",
                            "007", "3.14159265358979323846", "123456789012345678901234567", "1,5", " 1",
                            "9999999999999999999999", "0.000000000000000000001"};
    for (const char* t : textes) {
        std::uint16_t e1 = 0, e2 = 0;
        double v1 = 0, v2 = 0;
        valeurExpression(*figure, t, origineTexte, e1, v1);
        // The formula road itself: a blank in front takes the number off the fast road.
        valeurExpression(*figure, std::string("(") + t + ")", origineTexte, e2, v2);
        if (std::string(t).empty() || t[0] == ' ') continue;
        EXPECT_EQ(e1 != 0, e2 != 0) << t;
        if (e1 == 0 && e2 == 0) {
            EXPECT_EQ(v1, v2) << t;
            EXPECT_EQ(std::signbit(v1), std::signbit(v2)) << t;
        }
    }
}

}  // namespace
