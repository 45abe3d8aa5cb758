// The print dialog's last step: message 2033 reaching a hosted figure's window prints the figure
// through its own printer drawing, one page, and nothing at all when no printer can be measured.
// Objects clicked for a space dialog's field, by that field's length and kind.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "base/messagesprives.h"
#include "fenetres/fenetredialogue.h"
#include "platform/printer.h"
#include "platform/widgetwindow.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/phrases.h"
#include "space/model/commandedialogue.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetredialogue.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/interfacehote.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/tests/creationessai.h"

namespace kr {
namespace {

class FenDialogueKRImpression : public essai::CreationFigureEssai {
protected:
    plat::WidgetWindow hote{plat::WindowKind::TopLevel};
    std::filesystem::path dossier;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        dossier = std::filesystem::temp_directory_path() / ("fendialoguekr_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dossier);
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
    }
    void TearDown() override {
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::useDefaultPrinter();
        hote.destroy();
        std::filesystem::remove_all(dossier);
        CreationFigureEssai::TearDown();
    }
    std::int16_t creeAvecUnPoint() {
        const std::string texte = essai::creationEntete + "\r\n" + essai::creationPoint + "\r\n";
        return KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte.c_str(), nullptr);
    }
};

TEST_F(FenDialogueKRImpression, MessageDImpressionImprimeLaFigureSurUnePageSansResterEnImpression) {
    const std::int16_t n = creeAvecUnPoint();
    ASSERT_GT(n, 0);
    TKRFen* v = fenetreFigureHote(n);
    ASSERT_NE(v, nullptr);
    const std::string pdf = (dossier / "figure.pdf").string();
    plat::usePdfPrinter({vktest::nomInterne(pdf), 210, 297, 300, 0, 0, 0, 0});
    const std::size_t avant = plat::printedPageCount();
    plat::post(v->handle(), base::WM_IMPRIMER);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(plat::printedPageCount(), avant + 1);
    const auto page = plat::lastPrintedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title, figureDeNumero(n)->titreFigure.str());
    EXPECT_EQ(figureDeNumero(n)->impressionEnCours, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

TEST_F(FenDialogueKRImpression, SansImprimanteLeMessageNImprimeRien) {
    const std::int16_t n = creeAvecUnPoint();
    ASSERT_GT(n, 0);
    plat::useNoPrinter();
    const std::size_t avant = plat::printedPageCount();
    plat::post(fenetreFigureHote(n)->handle(), base::WM_IMPRIMER);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(plat::printedPageCount(), avant);
    EXPECT_EQ(figureDeNumero(n)->impressionEnCours, 0);
    EXPECT_TRUE(boites.demandes.empty());
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

class FenDialogueKRCliques : public essai::TexteLuEspace {
protected:
    void TearDown() override {
        libereModeleDialogue(f);
        TexteLuEspace::TearDown();
    }
    // One click on an object, as the dialog puts it in the field whose edit holds `edit`.
    static bool fenDialogueKRClique(const TchampDialogue& c, std::string& edit, fen::NomClique nom) {
        const fen::InsertionCliques r = fen::insertionCliques({&nom, 1}, c.longueurMax, c.genreAttendu, edit);
        if (r.videLeChamp) edit.clear();
        edit += r.texte;
        return r.videLeChamp;
    }
};

TEST_F(FenDialogueKRCliques, TheSegmentFieldGluesClickedPointsAndTakesASegmentInTheirPlace) {
    ouvreModeleDialogue(f, codeMilieu);
    ASSERT_NE(f.modeleDialogue, nullptr);
    const TchampDialogue& c = f.modeleDialogue->champs[1];
    EXPECT_EQ(phraseDeNumero(c.phraseInvite), "Nom du segment:");
    std::string edit;
    EXPECT_FALSE(fenDialogueKRClique(c, edit, {"A", true}));
    EXPECT_FALSE(fenDialogueKRClique(c, edit, {"B", true}));
    EXPECT_EQ(edit, "AB");
    // A segment empties the field and the next one becomes current.
    EXPECT_TRUE(fenDialogueKRClique(c, edit, {"s", false}));
    EXPECT_EQ(edit, "s");
    // The new point's name field takes one name at a time.
    const TchampDialogue& nom = f.modeleDialogue->champs[2];
    std::string nomEdit = "M";
    EXPECT_TRUE(fenDialogueKRClique(nom, nomEdit, {"P", true}));
    EXPECT_EQ(nomEdit, "P");
}

// The names the set of clicked objects gives, in increasing number whatever the click order.
TEST_F(FenDialogueKRCliques, ClickedNamesComeInObjectOrderAsTheFieldWritesThem) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace", "s segment [AB]"}), 0);
    const int a = numeroObjetDesigne(f, "A"), b = numeroObjetDesigne(f, "B"), s = numeroObjetDesigne(f, "s");
    ASSERT_GT(s, b);
    f.selectionCommande.ajoute(static_cast<unsigned>(s));
    f.selectionCommande.ajoute(static_cast<unsigned>(b));
    f.selectionCommande.ajoute(static_cast<unsigned>(a));
    const std::vector<fen::NomClique> noms = nomsCliquesDialogue(f, false);
    ASSERT_EQ(noms.size(), 3u);
    EXPECT_EQ(noms[0].nom, designationObjet(f, a));
    EXPECT_EQ(noms[1].nom, designationObjet(f, b));
    EXPECT_EQ(noms[2].nom, designationObjet(f, s));
    EXPECT_TRUE(noms[0].point && noms[1].point);
    EXPECT_FALSE(noms[2].point);
    EXPECT_EQ(nomsCliquesDialogue(f, true)[2].nom, nomObjetAvecDelimiteurs(f, s));
    f.selectionCommande.vide();
    EXPECT_TRUE(nomsCliquesDialogue(f, false).empty());
}

class FenDialogueKROuverture : public essai::TexteLuEspace {};

TEST_F(FenDialogueKROuverture, PilotingSettingsAndPrintingAreRefusedWithTheirMessage) {
    // Nothing piloted, nothing drawn; the caption, with a ';' in it, put in whole.
    f.titreFigure.affecte("Cube; vue 2");
    EXPECT_TRUE(ouvertureDialogueRefusee(f, codeParametresPilotage));
    EXPECT_TRUE(ouvertureDialogueRefusee(f, commandeDialogueReglagesImpression));
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(phrasePiloteAbsentDialogue));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(phraseModificationImpossibleDialogue));
    EXPECT_NE(boites.demandes[1].text.find("Cube; vue 2"), std::string::npos);
    EXPECT_EQ(boites.demandes[1].text.find("#1"), std::string::npos);
    EXPECT_EQ(boites.demandes[1].caption, phraseDeNumero(phraseImpressionAbandonneeDialogue));
    // A locked piloted object: its name, the whole text within 120 characters.
    ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 4", "Objet libre actif au clavier: m"}), 0);
    ASSERT_NE(f.objetPilote, 0);
    EXPECT_FALSE(ouvertureDialogueRefusee(f, codeParametresPilotage));
    objetNumero(f, f.objetPilote).marques |= marqueAccesInterdit;
    EXPECT_TRUE(ouvertureDialogueRefusee(f, codeParametresPilotage));
    ASSERT_EQ(boites.demandes.size(), 3u);
    EXPECT_EQ(boites.demandes[2].text, cp("Vous n'avez pas accès au paramétrage de m"));
    EXPECT_LE(boites.demandes[2].text.size(), longueurMaxRefusParametrage);
    // Other commands open without a question.
    EXPECT_FALSE(ouvertureDialogueRefusee(f, codeMilieu));
    // A figure number that answers no figure: nothing asked.
    ouvreDialogueCommande(nombreFiguresOuvertes + 1, commandeDialogueReglagesImpression);
    EXPECT_EQ(boites.demandes.size(), 3u);
}

}  // namespace
}  // namespace kr
