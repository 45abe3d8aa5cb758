// The table of values computed on the live figure, which is left as it was, its written text,
// revision and a waiting redo with it; its scroll keys, copy and decimal comma; invalid objects;
// closing.
//
// tableau.png, beside the test program, shows the window. Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='Tableau*Image*'
#include <QTableWidget>
#include <QTest>

#include "base/revision.h"
#include "plane/dialogs/tableauvaleurs.h"
#include "plane/dialogs/tests/annexes.h"
#include "plane/dialogs/tests/hote.h"
#include "plane/model/annulation.h"
#include "plane/model/commandes.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/suppression.h"
#include "platform/keys.h"
#include "platform/metrics.h"
#include "testing/photos.h"
#include "testing/tableaurevision.h"

using namespace vr;

namespace {

const std::vector<std::string> figureTableau{
    "a r\xE9" "el libre", "Objet libre a, param\xE8tre: 3", "b = a*a - 1",
    "tab (touche K) tableau de (a,1) (b,2) \xE0 partir de 0 (pas 0.5) (4 lignes)"};

class Tableau : public test::AnnexesDessinees {
protected:
    std::int32_t n = 0;
    void SetUp() override {
        n = ouvreFigure(figureTableau);
        ASSERT_GT(n, 0);
        ASSERT_GT(numero(n, "tab"), 0);
    }
    TFenetreDuTableauDeValeurs* ouvre() {
        EXPECT_TRUE(executeCommandeNommee(figure(n), "tab"));
        return tableauDeValeursOuvert();
    }
    static std::vector<std::string> colonne(const TFenetreDuTableauDeValeurs& t, int c) {
        std::vector<std::string> v;
        for (int r = 1; r < t.lignes(); ++r) v.push_back(t.cellule(r, c));
        return v;
    }
    static void touche(TFenetreDuTableauDeValeurs& t, int ligne, Qt::Key k) {
        auto* g = t.client()->findChild<QTableWidget*>("TableauDeValeurs");
        ASSERT_NE(g, nullptr);
        g->setCurrentCell(ligne, 0);
        QTest::keyClick(g, k);
    }
};

TEST_F(Tableau, LesLignesSontCalculeesSurLaFigureQuiResteCommeAvant) {
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(genreOuvert(), typeAnnexeTableauDeValeurs);
    EXPECT_EQ(t->cellule(0, 0), "  a");
    EXPECT_EQ(t->cellule(0, 1), "  b");
    EXPECT_EQ(colonne(*t, 0), (std::vector<std::string>{" 0", " 0,5", " 1", " 1,5"}));
    EXPECT_EQ(colonne(*t, 1), (std::vector<std::string>{"-1", "-0,75", " 0", " 1,25"}));
    EXPECT_DOUBLE_EQ(valeur(n, "a"), 3);
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 8);
    EXPECT_EQ(figure(n).figureModifiee, 0);
    EXPECT_EQ(plat::getWindowText(t->handle()), std::string(figure(n).titre.vue()) + "Tableau de valeurs");
    // Each column is as wide as its text: character width 10, 10 more, 2 between, 16 for the rest.
    EXPECT_EQ(t->largeurTotale(), (10 * 4 + 10 + 2) + (10 * 5 + 10 + 2) + 16);
    // Its caption shows whole, though two columns are narrower.
    EXPECT_GE(t->clientRect().right, plat::captionWidth(plat::getWindowText(t->handle())));
}

TEST_F(Tableau, LesTouchesDeDefilementDecalentLeTableauAuDelaDeSesBords) {
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    touche(*t, 4, Qt::Key_Down);
    EXPECT_EQ(t->cellule(1, 0), " 0,5");
    EXPECT_EQ(t->cellule(4, 0), " 2");
    touche(*t, 1, Qt::Key_PageUp);
    EXPECT_EQ(t->cellule(1, 0), "-1,5");
    EXPECT_EQ(t->cellule(1, 1), " 1,25");
    touche(*t, 1, Qt::Key_Up);
    EXPECT_EQ(t->cellule(1, 0), "-2");
    touche(*t, 4, Qt::Key_PageDown);
    EXPECT_EQ(t->cellule(1, 0), " 0");
    // Elsewhere the keys only move the selection.
    touche(*t, 2, Qt::Key_Down);
    touche(*t, 3, Qt::Key_Up);
    EXPECT_EQ(t->cellule(1, 0), " 0");
    EXPECT_DOUBLE_EQ(valeur(n, "a"), 3);
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 8);
}

// The variable is taken again before each computation: a value given meanwhile stays.
TEST_F(Tableau, UneValeurPiloteeEntreDeuxCalculsEstGardee) {
    const std::int32_t p = ouvreFigure({figureTableau[0], figureTableau[1], figureTableau[2], figureTableau[3],
                                        "Objet libre actif au clavier: a"});
    ASSERT_GT(p, 0);
    ASSERT_TRUE(executeCommandeNommee(figure(p), "tab"));
    TFenetreDuTableauDeValeurs* t = tableauDeValeursOuvert();
    ASSERT_NE(t, nullptr);
    TmessageFigure haut{messageToucheBas, plat::VK_UP, 0, 0};
    ASSERT_TRUE(traiteMessageVRParNumero(p, &haut));
    const double pilote = valeur(p, "a");
    ASSERT_NE(pilote, 3);
    touche(*t, 4, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(valeur(p, "a"), pilote);
    EXPECT_DOUBLE_EQ(valeur(p, "b"), pilote * pilote - 1);
    EXPECT_EQ(objetNumero(figure(p), numero(p, "a")).nonValide, 0);
}

TEST_F(Tableau, CopieEtVirguleDecimale) {
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    t->UtiliserlavirguleClick();
    EXPECT_FALSE(t->virguleDecimale());
    EXPECT_EQ(colonne(*t, 1), (std::vector<std::string>{"-1", "-0.75", " 0", " 1.25"}));
    t->CopierLeTableauClick();
    EXPECT_EQ(pressePapiers(), "  a\t  b\r\n 0\t-1\r\n 0.5\t-0.75\r\n 1\t 0\r\n 1.5\t 1.25\r\n");
    t->UtiliserlavirguleClick();
    EXPECT_EQ(t->cellule(2, 0), " 0,5");
    EXPECT_EQ(t->cellule(0, 0), "  a");
}

// An object that is no longer a table over a free real, or that cannot be computed, opens
// nothing and says why, naming it.
TEST_F(Tableau, UnObjetNonValableNOuvreRienEtDitPourquoi) {
    TfigureVarenda& f = figure(n);
    const int tab = numero(n, "tab");
    struct Cas {
        int reel;
        double valeur;
    };
    for (const Cas c : {Cas{3, 0}, Cas{3, 501}, Cas{1, std::nan("")}, Cas{2, HUGE_VAL}}) {
        const double avant = reelObjet(f, tab, c.reel);
        fixeReelObjet(f, tab, c.reel, c.valeur);
        boites.demandes.clear();
        executeObjetCommande(f, tab);
        EXPECT_EQ(tableauDeValeursOuvert(), nullptr) << c.reel << " " << c.valeur;
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_NE(boites.demandes[0].text.find("tab"), std::string::npos) << boites.demandes[0].text;
        fixeReelObjet(f, tab, c.reel, avant);
    }
    EXPECT_EQ(genreOuvert(), 0);
}

TEST_F(Tableau, UnTableauOuvertSeFermeSiSonObjetNEnEstPlusUn) {
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    // The variable stops being free: the next scroll closes the window.
    objetNumero(figure(n), numero(n, "a")).codeConstruction = 0;
    touche(*t, 4, Qt::Key_Down);
    traiteMessages();
    EXPECT_EQ(tableauDeValeursOuvert(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
}

TEST_F(Tableau, FermeturesParLeGestionnaireEtParLExport) {
    ASSERT_NE(ouvre(), nullptr);
    // A second run replaces the open table.
    ASSERT_NE(ouvre(), nullptr);
    EXPECT_EQ(genreOuvert(), typeAnnexeTableauDeValeurs);
    DemandeFermetureFenetreDuTableauDeValeurs();
    EXPECT_EQ(tableauDeValeursOuvert(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
    DemandeFermetureFenetreDuTableauDeValeurs();

    // The close box asks the manager, which closes it on the next message cycle.
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    plat::send(t->handle(), plat::WM_CLOSE);
    EXPECT_EQ(tableauDeValeursOuvert(), t);
    traiteMessages();
    EXPECT_EQ(tableauDeValeursOuvert(), nullptr);

    // Deleting the command object closes its table; renumbering keeps it on its object.
    ASSERT_NE(ouvre(), nullptr);
    TnouveauxNumeros nouveaux = numerosInchanges();
    const int tab = numero(n, "tab");
    renumeroteReferences(figure(n), nouveaux);
    EXPECT_NE(tableauDeValeursOuvert(), nullptr);
    nouveaux[static_cast<std::size_t>(tab)] = 0;
    renumeroteReferences(figure(n), nouveaux);
    EXPECT_EQ(tableauDeValeursOuvert(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
}

TEST_F(Tableau, Image) {
    TFenetreDuTableauDeValeurs* t = ouvre();
    ASSERT_NE(t, nullptr);
    QWidget* cadre = t->frame();
    ASSERT_NE(cadre, nullptr);
    traiteMessages();
    EXPECT_TRUE(vktest::photo(cadre).save(QString::fromStdString(std::string(VK_DOSSIER_TESTS) + "/tableau.png")));
}

// The table over a figure in a host, with the library's tool windows as its loading puts them.
class TableauRevision : public test::Hote {
protected:
    CrochetsEvenements evenementsAvant = crochetsEvenements;
    CrochetsDialogues dialoguesAvant = crochetsDialogues;

    TableauRevision() {
        initialiseFiguresOuvertes();
        installeDialogues();
    }
    ~TableauRevision() override {
        fermeFenetreAnnexe();
        plat::pumpUntilIdle();
        crochetsEvenements = evenementsAvant;
        crochetsDialogues = dialoguesAvant;
    }
};

TEST_F(TableauRevision, TheTableLeavesTheWrittenFigureItsRevisionAndAWaitingRedoAsTheyWere) {
    vktest::verifieTableauRevision({
        .entete = "Figure Varenda",
        .ligneB = "B point libre\r\n   Objet libre B, paramètres: 1, 1\r\n",
        .cree =
            [this](const std::string& texte) {
                const std::int16_t n = cree(texte.c_str());
                plat::pumpUntilIdle();
                return n;
            },
        .ecrit =
            [](std::int32_t n) {
                std::string t;
                if (const TfigureVarenda* f = figureNumero(n)) crochetsTexte.ecritTexteFigure(*f, t);
                return t;
            },
        .executeTexte =
            [](std::int32_t n, const std::string& t) { VRExecuterTexte(static_cast<std::int16_t>(n), t.c_str()); },
        .executeCommande =
            [](std::int32_t n, const char* nom) { VRExecuteCommande(static_cast<std::int16_t>(n), nom); },
        .annule =
            [](std::int32_t n) {
                TmessageFigure m{static_cast<std::int32_t>(plat::WM_COMMAND), commandeAnnuler, 0, 0};
                traiteMessageVRParNumero(n, &m);
                plat::pumpUntilIdle();
            },
        .retablit = [](std::int32_t n) { return annuleAnnulation(*figureNumero(n)); },
        .retablissementPossible = [](std::int32_t n) { return figureNumero(n)->retablissementPossible == 1; },
        .revision = [](std::int32_t n) { return base::revision(*figureNumero(n)); },
        .tableau = tableauDeValeursOuvert,
        .fermeAnnexe =
            [] {
                fermeFenetreAnnexe();
                plat::pumpUntilIdle();
            },
        .defilement = true,
    });
}

}  // namespace
