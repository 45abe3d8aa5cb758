#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/filedialogs.h"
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

}  // namespace
