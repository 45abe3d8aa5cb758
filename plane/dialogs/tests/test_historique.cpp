// The step-by-step review through the figure's own menu and keys: the steps it lists, what each
// step paints, and the menus while it runs.
#include <gtest/gtest.h>

#include "plane/dialogs/tests/figuresenfenetre.h"
#include "plane/render/menusfigure.h"
#include "plane/text/definitions.h"
#include "platform/keys.h"

namespace vr::test {
namespace {

// A, B, [AB], a display D, a command C, then I: C is no step of the review. The display zone
// is there from the start, as high with D as without.
const std::vector<std::string> figureRevue = [] {
    std::vector<std::string> l = {"Hauteur de la zone des affichages: 40"};
    for (const std::string& x : lignesSegmentAB()) l.push_back(x);
    for (const char* x : {"D affichage du texte: bonjour", "Position de l'affichage D: (200,5)",
                          "C (touche c) dessin en bloc de A", "I milieu du segment [AB]"})
        l.emplace_back(x);
    return l;
}();

class Historique : public FiguresEnFenetre {
protected:
    // The figure as its window shows it now.
    std::unique_ptr<plat::ImageDc> image(std::int32_t n) {
        TfigureVarenda& f = figure(n);
        auto dc = std::make_unique<plat::ImageDc>(f.largeurFenetre, f.hauteurFenetre);
        EXPECT_TRUE(repeintFigureVRparNumero(n, dc.get()));
        return dc;
    }
    // The figure made of the first lines only, as it is painted without review.
    std::unique_ptr<plat::ImageDc> reference(std::size_t nombreLignes) {
        const auto debut = figureRevue.begin();
        const std::int32_t n = ouvreFigure({debut, debut + static_cast<long>(nombreLignes)});
        auto dc = image(n);
        VRdetruitFigureMeme(n);
        return dc;
    }
    // The same pixels above that row.
    static bool memesPixels(const plat::ImageDc& a, const plat::ImageDc& b, std::int32_t hauteur) {
        for (std::int32_t y = 0; y < hauteur; ++y)
            for (std::int32_t x = 0; x < a.width(); ++x)
                if (a.getPixel(x, y) != b.getPixel(x, y)) return false;
        return true;
    }
    // The step shows the figure as it stood after its object: the same picture above the band.
    void montreCommeReference(std::int32_t n, const plat::ImageDc& attendue) {
        const auto vue = image(n);
        EXPECT_TRUE(memesPixels(*vue, attendue, figure(n).blocDessin->hautBandeau))
            << "step " << int(figure(n).etapeRevue);
    }
    static std::vector<int> etapes(const TfigureVarenda& f) {
        return {f.listeRevueEtapes.begin(), f.listeRevueEtapes.begin() + f.nbEtapesRevue};
    }
    static bool revueDansMenus(std::int32_t n) {
        TetatMenus etat{};
        VRmiseAjourMenus(n, &etat);
        return etat.revueActive == 1;
    }
};

TEST_F(Historique, AFigureWithNothingToReviewSaysSoAndStaysOff) {
    const std::vector<std::vector<std::string>> cas = {
        {},  // a new figure
        {"A point libre", "Objet libre A, param\xE8tres: 1, 1", "C (touche c) dessin en bloc de A",
         "Objets d'acc\xE8s interdit: A"},  // only a command and an object of forbidden access
    };
    for (const auto& lignesFigure : cas) {
        SCOPED_TRACE(lignesFigure.size());
        boites.demandes.clear();
        const std::int32_t n = ouvreFigure(lignesFigure);
        ASSERT_GT(n, 0);
        ASSERT_TRUE(textesBoites().empty()) << textesBoites().front();
        commande(n, 94);
        EXPECT_EQ(textesBoites(), (std::vector<std::string>{"Erreur: Aucun objet disponible"}));
        EXPECT_EQ(figure(n).revueEtapes, 0);
        EXPECT_FALSE(revueDansMenus(n));
        // Stepping while it is off does nothing.
        caractere(n, '+');
        commande(n, 303);
        EXPECT_EQ(figure(n).revueEtapes, 0);
        VRdetruitFigureMeme(n);
    }
}

TEST_F(Historique, StepsPaintTheObjectsUpToTheirOwnAndTheBandShowsItsDefinition) {
    // The figure cut after A, after [AB], after D, and whole.
    const auto apresA = reference(3), apresAB = reference(6), apresD = reference(8), entiere = reference(10);
    ASSERT_FALSE(memesPixels(*apresA, *apresAB, apresA->height()));
    ASSERT_FALSE(memesPixels(*apresAB, *apresD, apresA->height()));
    ASSERT_FALSE(memesPixels(*apresD, *entiere, apresA->height()));

    const std::int32_t n = ouvreFigure(figureRevue);
    ASSERT_GT(n, 0);
    ASSERT_TRUE(textesBoites().empty()) << textesBoites().front();
    TfigureVarenda& f = figure(n);
    const int a = numero(n, "A"), i = numero(n, "I");
    ASSERT_EQ(a, 9);
    ASSERT_EQ(i, 14);
    ASSERT_EQ(objetNumero(f, numero(n, "C")).categorie, categorieCommande);

    commande(n, 94);
    EXPECT_TRUE(textesBoites().empty());
    ASSERT_EQ(f.revueEtapes, 1);
    EXPECT_EQ(etapes(f), (std::vector<int>{9, 10, 11, 12, 14}));
    EXPECT_EQ(f.etapeRevue, 1);
    EXPECT_TRUE(revueDansMenus(n));
    montreCommeReference(n, *apresA);
    EXPECT_EQ(f.blocDessin->legendeEtape, definitionMathObjet(f, a));
    EXPECT_GT(f.blocDessin->hauteurBandeau, 0);

    // '-' at the first step changes nothing.
    caractere(n, '-');
    EXPECT_EQ(f.etapeRevue, 1);
    caractere(n, '+');
    caractere(n, '+');
    EXPECT_EQ(f.etapeRevue, 3);
    montreCommeReference(n, *apresAB);
    // The menu's step commands, and '+' at the last step.
    commande(n, 303);
    commande(n, 303);
    EXPECT_EQ(f.etapeRevue, 5);
    caractere(n, '+');
    EXPECT_EQ(f.etapeRevue, 5);
    montreCommeReference(n, *entiere);
    EXPECT_EQ(f.blocDessin->legendeEtape, definitionMathObjet(f, i));
    commande(n, 304);
    EXPECT_EQ(f.etapeRevue, 4);
    montreCommeReference(n, *apresD);

    // Escape ends it: everything is painted again, with no band.
    touche(n, plat::VK_ESCAPE);
    EXPECT_EQ(f.revueEtapes, 0);
    EXPECT_FALSE(revueDansMenus(n));
    EXPECT_TRUE(memesPixels(*image(n), *entiere, entiere->height()));

    // Command 94 starts it again from the first step, and ends it.
    commande(n, 94);
    EXPECT_EQ(f.etapeRevue, 1);
    commande(n, 94);
    EXPECT_EQ(f.revueEtapes, 0);
    EXPECT_TRUE(memesPixels(*image(n), *entiere, entiere->height()));
}

}  // namespace
}  // namespace vr::test
