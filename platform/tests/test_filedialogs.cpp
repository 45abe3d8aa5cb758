#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/qtext.h"
#include "testing/applicationqt.h"

namespace {

TEST(FileDialogs, EachEntryOfAFilterGivesItsPlainExtension) {
    const std::string images = "Bitmap (*.jpg)|*.jpg|Metafile (*.emf)|*.emf";
    struct Cas {
        std::string filter;
        std::size_t index;
        std::string extension;
    };
    const Cas cas[] = {
        {images, 0, "jpg"},
        {images, 1, "emf"},
        {images, 2, ""},                     // no such entry
        {"Text|*.txt;*.text|All|*.*", 0, "txt"},
        {"Text|*.txt;*.text|All|*.*", 1, ""},  // any name: no extension to add
        {"Figures|*.v?w", 0, ""},
        {"Broken", 0, ""},
    };
    for (const Cas& c : cas) EXPECT_EQ(plat::filterExtension(c.filter, c.index), c.extension) << c.filter << " #" << c.index;
}

TEST(FileDialogs, ANameTypedWithoutExtensionTakesTheTypeChosenInTheList) {
    vktest::ApplicationQt<QApplication> application;
    plat::setFileDialogResponder(nullptr);
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    bool vu = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* types = d->findChild<QComboBox*>("fileTypeCombo");
        auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
        if (!types || !nom) {
            d->reject();
            return;
        }
        vu = true;
        // As a user picks the second type in the list: the list says so by both its signals.
        types->setCurrentIndex(1);
        emit types->activated(1);
        emit types->textActivated(types->itemText(1));
        nom->setText("figure");
        static_cast<QDialog*>(d)->accept();  // the file dialog's own accept, as its button does
    });
    const auto choisi = plat::fileDialog({plat::FileDialogKind::Save, "Image",
                                          "Bitmap (*.jpg)|*.jpg|Metafile (*.emf)|*.emf",
                                          plat::fromQString(dossier.path()), {}, "jpg", false});
    ASSERT_TRUE(vu);
    ASSERT_TRUE(choisi.has_value());
    EXPECT_EQ(*choisi, plat::fromQString(dossier.path()) + "/figure.emf");
}

// What the Ouvrir box did with a name typed in it and Entrée: its answer, the messages it showed
// (read and closed as a user does), and, when it stayed open, the folder it then showed.
struct IssueBoite {
    bool vue = false;
    std::optional<std::string> choisi;
    std::vector<QString> messages;
    bool resteOuverte = false;
    QString dossierApres;
};

void fermeLesMessages(QFileDialog* d, std::vector<QString>& messages) {
    QTimer::singleShot(0, d, [d, &messages] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                messages.push_back(m->text());
                m->done(QMessageBox::Ok);
                return;
            }
        fermeLesMessages(d, messages);
    });
}

IssueBoite ouvreEnTapant(const std::string& dossier, const QString& tape) {
    IssueBoite r;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* nom = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nom) {
            d->reject();
            return;
        }
        r.vue = true;
        nom->setText(tape);
        fermeLesMessages(d, r.messages);
        static_cast<QDialog*>(d)->accept();  // Entrée, the box's own accept
        r.resteOuverte = d->isVisible();
        r.dossierApres = d->directory().absolutePath();
        if (r.resteOuverte) d->reject();
    });
    r.choisi = plat::fileDialog({plat::FileDialogKind::Open, "Ouvrir", "Figures (*.v2w)|*.v2w", dossier, {}, {}, true});
    return r;
}

// A figure whose name came from a Mac (decomposed) opens from the Ouvrir box as the teacher types
// its name, composed, as when she clicks it; so does a folder of such a name. A name that reaches
// nothing gets the box's message and the box stays; one that reaches a file the program cannot
// keep gets the program's.
TEST(FileDialogs, TheOpenBoxTakesATypedNameAsTheProgramReachesIt) {
    vktest::ApplicationQt<QApplication> application;
    plat::setFileDialogResponder(nullptr);
    std::vector<std::string> refus;
    plat::setRefusedNameNotice([&](const std::string& n, plat::NameRefusal) { refus.push_back(n); });
    QTemporaryDir temporaire;
    ASSERT_TRUE(temporaire.isValid());
    namespace fs = std::filesystem;
    // The temporary folder may hold accents: the program's name of it and the system's differ.
    const std::string dossier = plat::programNameFromQt(temporaire.path()).value_or("");
    const std::string dossierSysteme = temporaire.path().toStdString();
    ASSERT_FALSE(dossier.empty()) << dossierSysteme;
    const std::string leconMac = "le" "c\xCC\xA7" "on.v2w", elevesMac = "E\xCC\x81" "l" "e\xCC\x80" "ves";
    const std::string kelvin = "\xE2\x84\xAA" "elvin.v2w";
    fs::create_directories(fs::path(dossierSysteme) / elevesMac);
    for (const std::string& f : {leconMac, kelvin, std::string("Kelvin.v2w")}) std::ofstream(fs::path(dossierSysteme) / f) << "Figure Varenda\r\n";
    struct Cas {
        const char* quoi;
        QString tape;
        std::optional<std::string> choisi;  // the program's name
        bool message;                       // the box's own
        std::string dossierApres;           // where the box then stands, when it stays
        bool refuse;                        // the program's message
    };
    const std::vector<Cas> cas = {
        {"typed composed", QString::fromUtf8("le\xC3\xA7on.v2w"), dossier + "/le\xE7on.v2w", false, "", false},
        {"as a click gives it", QString::fromStdString(leconMac), dossier + "/le\xE7on.v2w", false, "", false},
        {"a folder typed composed", QString::fromUtf8("\xC3\x89l\xC3\xA8ves"), std::nullopt, false, dossierSysteme + "/" + elevesMac, false},
        {"a name that reaches nothing", QStringLiteral("absente.v2w"), std::nullopt, true, dossierSysteme, false},
        {"a Kelvin sign beside Kelvin", QString::fromStdString(kelvin), std::nullopt, false, "", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        refus.clear();
        const IssueBoite r = ouvreEnTapant(dossier, c.tape);
        ASSERT_TRUE(r.vue);
        EXPECT_EQ(r.choisi, c.choisi);
        EXPECT_EQ(r.messages.size(), c.message ? 1u : 0u);
        if (c.message && !r.messages.empty()) { EXPECT_TRUE(r.messages.front().contains(c.tape)) << r.messages.front().toStdString(); }
        EXPECT_EQ(r.resteOuverte, !c.dossierApres.empty());
        if (r.resteOuverte) { EXPECT_EQ(r.dossierApres.toStdString(), c.dossierApres); }
        EXPECT_EQ(refus.size(), c.refuse ? 1u : 0u);
    }
    plat::setRefusedNameNotice(nullptr);
}

}  // namespace
