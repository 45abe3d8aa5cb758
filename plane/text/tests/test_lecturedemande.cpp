// Readers that fill a creation request: expression slots, intervals, existing objects, names.
#include <gtest/gtest.h>

#include <memory>

#include "base/erreurs.h"
#include "figurenoms.h"
#include "plane/model/demande.h"
#include "plane/text/lecturedemande.h"
#include "plane/text/noms.h"

using namespace vr;
using vr::test::FigureNoms;

namespace {

class LectureDemande : public FigureNoms {
protected:
    // Tests replace the whole request to drop what an earlier read left in it. The new one has not
    // been through SetUp, so its origine must be set again where the test depends on it.
    std::unique_ptr<TdemandeCreation> demande = std::make_unique<TdemandeCreation>();

    void SetUp() override {
        FigureNoms::SetUp();
        demande->origine = origineTexte;
    }
    // Slots are numbered from 1, as in the readers' arguments, while the array starts at 0.
    TanalyseExpression& slot(int n) { return demande->expressionsDemande[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(LectureDemande, IntervalInIncreasingOrder) {
    constexpr double formule = -1;  // the slot holds no single number
    struct Cas {
        const char* item;
        std::uint16_t erreur;
        double bornes[2];
    };
    // Two constants are put in order: 3 1 becomes 1 and 3. 5 k stays as written although k is
    // worth 3 in this fixture. A third bound is ignored without an error, and a lone 3 is still
    // stored as the first bound.
    const Cas cas[] = {
        {"3 1", 0, {1, 3}},
        {"1, 3", 0, {1, 3}},
        {"1 3 5", 0, {1, 3}},
        {"7,2.5", 0, {2.5, 7}},
        {"min(4,k) 2", 0, {formule, 2}},  // not two single numbers: kept in order
        {"5 k", 0, {5, formule}},
        {"3", erreurBorneManquante, {3, formule}},
    };
    for (const Cas& k : cas) {
        demande = std::make_unique<TdemandeCreation>();
        demande->origine = origineTexte;
        demande->reels.fill(formule);
        // The two numbers are the first real and the first expression slot to fill, both counted
        // from 1: the bounds go to reels[2] and reels[3], their formulas to slots 2 and 3.
        lisIntervalle(f, *demande, k.item, 3, 2);
        EXPECT_EQ(demande->erreur, k.erreur) << k.item;
        for (int i = 0; i < 2; ++i) {
            const TanalyseExpression& x = slot(2 + i);
            EXPECT_EQ(demande->reels[static_cast<std::size_t>(2 + i)], k.bornes[i]) << k.item;
            EXPECT_EQ(x.estConstante != 0, k.bornes[i] != formule) << k.item;
            if (x.estConstante) {
                // When the bounds change places, each expression must move with its value: for 3
                // 1, a swap in reels alone would leave the constant 3 in the slot of the bound 1.
                EXPECT_EQ(x.constantes[0], k.bornes[i]) << k.item;
            }
        }
    }
    // The bounds' texts go with their slots.
    demande = std::make_unique<TdemandeCreation>();
    lisIntervalle(f, *demande, "5 2", 1, 1);
    EXPECT_EQ(slot(1).texteCode.str(), "2");
    EXPECT_EQ(slot(2).texteCode.str(), "5");
    demande = std::make_unique<TdemandeCreation>();
    lisIntervalle(f, *demande, " , ", 1, 1);
    EXPECT_EQ(demande->erreur, erreurDonneeManquante);
}

TEST_F(LectureDemande, IntervalStopsAtTheFirstError) {
    lisIntervalle(f, *demande, "Z 1", 1, 1);
    EXPECT_GT(demande->erreur, dernierCodeNonBloquant);
    EXPECT_EQ(slot(2).texteCode.str(), "");
    demande->erreur = 600;
    lisIntervalle(f, *demande, "4 1", 1, 1);
    EXPECT_EQ(demande->reels[0], 0);
    // An interval fills two places in a row, so starting at slot 10 needs an eleventh and starting
    // at real 40 needs a forty-first. Nothing here clears the 600 set above: the ranks are checked
    // even when an error stops the reading.
    EXPECT_THROW(lisIntervalle(f, *demande, "1 2", 1, 10), base::ErreurIntervalle);
    EXPECT_THROW(lisIntervalle(f, *demande, "1 2", 40, 1), base::ErreurIntervalle);
}

TEST_F(LectureDemande, ExpressionSlotPreparedByItsLetter) {
    struct Cas {
        char lettre;
        const char* texte;
        std::uint8_t type;
        std::uint8_t variables;
    };
    // The letter fixes the type and the number of variables: L gives a vector, P, g and h a real
    // of one, two or three variables, ? and N a real with none.
    const Cas cas[] = {
        {'?', "k+1", typeReel, 0},      {'N', "2", typeReel, 0},        {'L', "2*vec(u)", typeVecteur, 0},
        {'P', "t^2", typeReel, 1},      {'g', "t*s", typeReel, 2},      {'h', "t*s*r", typeReel, 3},
    };
    for (const Cas& k : cas) {
        demande = std::make_unique<TdemandeCreation>();
        demande->origine = origineDialogue;
        TanalyseExpression& x = slot(5);
        x.lettresVariables = {'t', 's', 'r'};
        x.nbVariables = 2;  // the letter decides, not what the slot held
        x.texteCode.affecte(k.texte);
        analyseExpressionDemande(f, *demande, k.lettre, 5);
        EXPECT_EQ(demande->erreur, 0) << k.texte;
        EXPECT_EQ(x.typeResultat, k.type) << k.texte;
        EXPECT_EQ(x.nbVariables, k.variables) << k.texte;
        EXPECT_EQ(x.modeAcces, origineDialogue);
    }
    // A formula that measures a length asks for a unit.
    demande = std::make_unique<TdemandeCreation>();
    // Both formulas use one request, the plain one first, so a uniteRequise at 1 can come only
    // from dist(A,B).
    slot(1).texteCode.affecte("k+1");
    analyseExpressionDemande(f, *demande, '?', 1);
    EXPECT_EQ(demande->uniteRequise, 0);
    slot(1).texteCode.affecte("dist(A,B)");
    analyseExpressionDemande(f, *demande, '?', 1);
    EXPECT_EQ(demande->erreur, 0);
    EXPECT_EQ(demande->uniteRequise, 1);
    // A graph's formula is in X.
    demande = std::make_unique<TdemandeCreation>();
    demande->code = 131;
    // The test puts no variable letter in the slot, so the X found afterwards was set by the
    // reader.
    slot(4).texteCode.affecte("X^2");
    analyseExpressionDemande(f, *demande, 'P', 4);
    EXPECT_EQ(demande->erreur, 0);
    EXPECT_EQ(slot(4).lettresVariables[0], 'X');
    // After an error only the access mode is set.
    demande = std::make_unique<TdemandeCreation>();
    demande->erreur = 600;
    demande->origine = 4;
    slot(1).texteCode.affecte("1");
    analyseExpressionDemande(f, *demande, 'L', 1);
    EXPECT_EQ(slot(1).modeAcces, 4);
    EXPECT_EQ(slot(1).typeResultat, 0);
    EXPECT_THROW(analyseExpressionDemande(f, *demande, '?', 11), base::ErreurIntervalle);
}

TEST_F(LectureDemande, ExistingObjectIntoTheList) {
    // Rank 250 is the entry at index 249 and the last one accepted: 251 throws below, even though
    // the request then holds an error.
    lisObjetExistant(f, *demande, "c", categorieCercle, 250);
    EXPECT_EQ(demande->liste[249], c);
    EXPECT_EQ(demande->erreur, 0);
    lisObjetExistant(f, *demande, "c", categoriePoint, 1);
    EXPECT_EQ(demande->erreur, erreurObjetNeConvientPas);
    EXPECT_THROW(lisObjetExistant(f, *demande, "c", categorieCercle, 251), base::ErreurIntervalle);
}

TEST_F(LectureDemande, NameOfTheObjectToCreate) {
    // The reader rewrites the item it is given: vec(w) goes in and the bare name w comes out, the
    // same as in nomDemande.
    std::string item = "vec(w)";
    lisNomObjetACreer(f, *demande, item, categorieVecteur);
    EXPECT_EQ(demande->erreur, 0);
    EXPECT_EQ(demande->numeroObjet, f.nbObjets + 1);
    EXPECT_EQ(demande->nomDemande.str(), "w");
    EXPECT_EQ(item, "w");

    demande = std::make_unique<TdemandeCreation>();
    demande->origine = origineTexte;
    item = "vec(u)";
    lisNomObjetACreer(f, *demande, item, categorieVecteur);
    EXPECT_EQ(demande->erreur, 0);
    EXPECT_EQ(demande->numeroObjet, u);  // redefined

    demande = std::make_unique<TdemandeCreation>();
    item = "w";
    lisNomObjetACreer(f, *demande, item, categorieVecteur);
    EXPECT_EQ(demande->erreur, erreurVecteurSansVec);

    demande = std::make_unique<TdemandeCreation>();
    // d is a line in the fixture. The vector u could be asked for again as a vector and kept its
    // number, but d asked for as a real is refused.
    item = "d";
    lisNomObjetACreer(f, *demande, item, categorieReel);
    EXPECT_EQ(demande->erreur, erreurNomDejaPris);
    EXPECT_EQ(nomErreur1.str(), "d (droite)");
}

}  // namespace
