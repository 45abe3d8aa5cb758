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
    plat::usePdfPrinter({pdf, 210, 297, 300, 0, 0, 0, 0});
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

}  // namespace
}  // namespace kr
