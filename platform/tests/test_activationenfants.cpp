// Child widget windows follow their top-level window's activation; the suite's own cursors; the
// printer set-up dialog through the modal responder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cursor.h"
#include "platform/filenames.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/widgetwindow.h"
#include "testing/applicationqt.h"
#include "testing/fichiersessai.h"

using namespace plat;

namespace {

// Logs the wParam of each WM_ACTIVATE, then lets WidgetWindow handle the message as usual, so that
// watching a window changes nothing in what it does.
struct Enfant final : WidgetWindow {
    Enfant(WindowKind kind, Hwnd parent) : WidgetWindow(kind, parent) {}
    // Destroyed here, while activations is alive and virtual calls still reach this class's
    // handleMessage; from the base destructor they no longer would.
    ~Enfant() override { destroy(); }
    std::vector<WParam> activations;
    LResult handleMessage(std::uint32_t m, WParam w, LParam l) override {
        if (m == WM_ACTIVATE) activations.push_back(w);
        return WidgetWindow::handleMessage(m, w, l);
    }
};

class ActivationEnfants : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = new vktest::ApplicationQt<QApplication>; }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    // Widgets marked with deleteLater must go before the next test, since the application outlives
    // this one; ordinary event processing may leave such deletions queued, so they are sent by
    // type.
    void TearDown() override {
        pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static vktest::ApplicationQt<QApplication>* app;
};
vktest::ApplicationQt<QApplication>* ActivationEnfants::app = nullptr;

TEST_F(ActivationEnfants, ChildWindowsAreToldWhenTheirTopLevelWindowGainsOrLosesIt) {
    // Parents are declared before their children: locals are destroyed in reverse, so no child
    // window meets a parent already gone.
    Enfant haut(WindowKind::TopLevel, 0), autre(WindowKind::TopLevel, 0);
    Enfant controle(WindowKind::Child, haut.handle());
    Enfant dessus(WindowKind::Child, controle.handle());  // two levels down
    Enfant possedee(WindowKind::TopLevel, haut.handle());  // owned, not a child
    setClientSize(haut.handle(), 80, 60);
    setClientSize(autre.handle(), 80, 60);
    // Activating autre takes the activation from haut, so haut and the two windows nested in it
    // each log three messages; possedee, whose own activation does not change, logs none.
    activateWindow(haut.handle());
    activateWindow(autre.handle());
    activateWindow(haut.handle());
    EXPECT_EQ(controle.activations, (std::vector<WParam>{WA_ACTIVE, WA_INACTIVE, WA_ACTIVE}));
    EXPECT_EQ(dessus.activations, controle.activations);
    EXPECT_TRUE(possedee.activations.empty());
    EXPECT_EQ(haut.activations, controle.activations);
}

TEST_F(ActivationEnfants, TheSuitesOwnCursorsByExactName) {
    for (const char* nom : {"VR", "QUILLMARK", "QUILLMARK0"}) {
        const HCursor c = loadCursor(nom);
        ASSERT_NE(c, 0u) << nom;
        setCursor(c);
        EXPECT_EQ(getCursor(), c);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        // A bitmap shape shows that the suite's own picture is displayed, not one of Qt's standard
        // cursors in its place.
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    }
    EXPECT_NE(loadCursor("QUILLMARK"), loadCursor("QUILLMARK0"));
    // Letter case and a trailing space both count: either difference gives 0.
    EXPECT_EQ(loadCursor("quillmark"), 0u);
    EXPECT_EQ(loadCursor("VR "), 0u);
    setCursor(0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ActivationEnfants, ThePageChosenInTheSetUpIsThePrintersFromThen) {
    const std::string pdf = vktest::cheminTemporaire("vk_mise_en_page.pdf").string();
    usePdfPrinter({pdf});
    const std::optional<PrinterPage> avant = printerPage();
    ASSERT_TRUE(avant);
    // Cancelled: nothing changes.
    ModalResponder ancien = setModalResponder([](QDialog&) { return int(QDialog::Rejected); });
    // The responder stands for the user: its return value is the dialog's result, and Rejected
    // makes the set-up report false.
    EXPECT_FALSE(printerSetupDialog());
    EXPECT_EQ(printerPage()->horzSize, avant->horzSize);
    // Confirmed in landscape: the page turns.
    setModalResponder([](QDialog& d) {
        // The cast to a reference throws if another kind of dialog comes, so the test cannot pass
        // on the wrong one.
        auto& dialogue = dynamic_cast<QPageSetupDialog&>(d);
        dialogue.printer()->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(printerSetupDialog());
    EXPECT_EQ(printerPage()->horzSize, avant->vertSize);
    EXPECT_EQ(printerPage()->vertSize, avant->horzSize);
    // The responder and the chosen printer outlast this test, so the former responder and then the
    // default printer are put back; in between, no printer at all means no set-up.
    setModalResponder(std::move(ancien));
    useNoPrinter();
    EXPECT_FALSE(printerSetupDialog());
    useDefaultPrinter();
}

// On a system with no printer the default one writes a PDF file: each job's print dialog offers
// one named after the document, and the job writes the file named there; a cancelled dialog
// prints nothing. Its page can be set up as any printer's.
TEST_F(ActivationEnfants, WithNoSystemPrinterTheDefaultOnePrintsToTheFileItsDialogNames) {
    useDefaultPrinter();
    // Skipped before a responder is installed, so leaving here has none to put back.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this system has a printer";
    EXPECT_TRUE(printerAvailable());
    const std::optional<PrinterPage> page = printerPage();
    ASSERT_TRUE(page);
    EXPECT_GT(page->horzSize, 100);
    EXPECT_GT(page->vertSize, 100);

    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vk_impression_fichier.pdf";
    std::filesystem::remove(pdf);
    std::vector<std::string> offerts;
    bool accepte = false;
    ModalResponder ancien = setModalResponder([&](QDialog& d) {
        auto* dialogue = dynamic_cast<QPrintDialog*>(&d);
        if (!dialogue) return int(QDialog::Rejected);
        // The offered name is noted before the answer, so cancelled dialogs count in offerts too.
        offerts.push_back(dialogue->printer()->outputFileName().toStdString());
        if (!accepte) return int(QDialog::Rejected);
        dialogue->printer()->setOutputFileName(QString::fromStdString(pdf.string()));
        return int(QDialog::Accepted);
    });
    bool dessine = false;
    const auto dessin = [&](Dc& dc) {
        dessine = true;
        dc.rectangle(100, 100, 400, 300);
    };
    // A cancelled job does not call dessin, so neither the flag nor the file may appear.
    EXPECT_FALSE(printOnePage("/figures/essai.v2w", dessin));
    EXPECT_FALSE(dessine);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    accepte = true;
    EXPECT_TRUE(printOnePage("/figures/essai.v2w", dessin));
    ASSERT_EQ(offerts.size(), 2u);
    // The folder and the extension go: /figures/essai.v2w offers essai.pdf.
    EXPECT_EQ(std::filesystem::path(offerts[0]).filename(), "essai.pdf");
    // A figure's title, its separator left out; with no title, "figure".
    accepte = false;
    offerts.clear();
    // The separator goes, and a figure's extension with it: "tetraedre.k3w : " offers
    // tetraedre.pdf, while the spaces inside "Figure Varenda 1" stay.
    for (const char* titre : {"lecon : ", "tetraedre.k3w : ", "Figure Varenda 1 : ", ""}) EXPECT_FALSE(printOnePage(titre, dessin));
    std::vector<std::string> noms;
    for (const std::string& o : offerts) noms.push_back(std::filesystem::path(o).filename().string());
    EXPECT_EQ(noms, (std::vector<std::string>{"lecon.pdf", "tetraedre.pdf", "Figure Varenda 1.pdf", "figure.pdf"}));
    // Beside its figure, in a folder named with accents; a folder gone gives the documents again.
    const std::filesystem::path geometrie = std::filesystem::temp_directory_path() / "G\xC3\xA9om\xC3\xA9trie";
    std::filesystem::create_directories(geometrie);
    offerts.clear();
    // Names go to printOnePage in the program's code page, where é is the one byte E9; the paths
    // compared below are UTF-8, where it is C3 A9.
    const std::string temporaire = plat::programName(geometrie.parent_path().string()).value_or("");
    EXPECT_FALSE(printOnePage("le\xE7on : ", dessin, temporaire + "/G\xE9om\xE9trie/"));
    EXPECT_FALSE(printOnePage("le\xE7on : ", dessin, temporaire + "/absent/"));
    // Both jobs were cancelled, so the folder is still empty and can be removed; the checks below
    // only compare paths.
    std::filesystem::remove(geometrie);
    ASSERT_EQ(offerts.size(), 2u);
    EXPECT_EQ(std::filesystem::path(offerts[0]), geometrie / "le\xC3\xA7on.pdf");
    EXPECT_NE(std::filesystem::path(offerts[1]).parent_path(), geometrie.parent_path() / "absent");
    EXPECT_EQ(std::filesystem::path(offerts[1]).filename(), "le\xC3\xA7on.pdf");
    accepte = true;
    // The file read is that of the one accepted job above; the cancelled ones after it wrote
    // nothing.
    std::ifstream f(pdf, std::ios::binary);
    std::string debut(4, '\0');
    f.read(debut.data(), 4);
    EXPECT_EQ(debut, "%PDF");

    int misesEnPage = 0;
    setModalResponder([&](QDialog& d) {
        misesEnPage += dynamic_cast<QPageSetupDialog*>(&d) != nullptr;
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(printerSetupDialog());
    EXPECT_EQ(misesEnPage, 1);
    // The responder refers to misesEnPage, a local, so it must be replaced before the test
    // returns.
    setModalResponder(std::move(ancien));
    std::filesystem::remove(pdf);
}

}  // namespace
