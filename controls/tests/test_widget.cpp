// A Qt program embedding a figure control through the widget for hosts, its bag an INI file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controls/qt/widgetcontrole.h"
#include "platform/filenames.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"

namespace {

TEST(WidgetControleTest, EmbedsVR0FromAnIniBagAndCallsMembersByName) {
    ASSERT_TRUE(plat::widgetApplication());
    const QString sac = QString::fromStdString(vktest::cheminTemporaire("widget_vr0.ini").string());
    QFile::remove(sac);
    {
        QSettings s(sac, QSettings::IniFormat);
        s.setValue("TexteDeLaFigure",
                   "T" + plat::toQString("Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\n"
                                         "b = 2*a\r\nFin de la figure"));
    }
    QWidget fenetre;
    fenetre.resize(300, 200);
    auto* w = new controls::qt::WidgetControle(&fenetre);
    w->resize(300, 200);
    fenetre.show();
    QString echec;
    ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
    plat::pumpUntilIdle();
    // The control's window lies inside the widget.
    EXPECT_FALSE(w->findChildren<QWidget*>().isEmpty());

    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDoubleVR", {0, "b"}, &echec).toDouble(), 5.0) << echec.toStdString();
    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDouble", {"b"}, &echec).toDouble(), 5.0);
    EXPECT_FALSE(w->appelle("PasDeMembre", {}, &echec).isValid());
    EXPECT_FALSE(echec.isEmpty());
    EXPECT_TRUE(w->lit("TexteDeLaFigure").toString().startsWith("Figure Varenda"));

    // Closing writes the bag.
    ASSERT_TRUE(w->ecrit("NumeroFigure", 0));
    ASSERT_TRUE(w->ecrit("Initialisation", "Rien"));
    delete w;
    plat::pumpUntilIdle();
    QSettings s(sac, QSettings::IniFormat);
    EXPECT_EQ(s.value("Initialisation").toString(), "TRien");
    EXPECT_TRUE(s.value("TexteDeLaFigure").toString().startsWith("TFigure Varenda"));
}

// A host's names are the system's own: a bag in a folder the code page cannot hold is read, and
// written back with the figure it holds, never with an empty one.
TEST(WidgetControleTest, ABagInAFolderInGreekLettersIsReadAndKeepsItsFigure) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::filesystem::path grec = vktest::cheminTemporaire("\xCE\x93\xCE\xB5\xCF\x89");
    std::filesystem::remove_all(grec);
    std::filesystem::create_directories(grec);
    const QString sac = QString::fromStdString((grec / "le\xC3\xA7on.ini").string());
    const QString figure = "T" + plat::toQString("Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\n"
                                                 "b = 2*a\r\nFin de la figure");
    {
        QSettings s(sac, QSettings::IniFormat);
        s.setValue("TexteDeLaFigure", figure);
        s.setValue("Initialisation", "TRien");
    }
    QWidget fenetre;
    auto* w = new controls::qt::WidgetControle(&fenetre);
    fenetre.show();
    QString echec;
    ASSERT_TRUE(w->charge(VR0_CHEMIN, sac, &echec)) << echec.toStdString();
    plat::pumpUntilIdle();
    EXPECT_DOUBLE_EQ(w->appelle("ValeurScalaireDouble", {"b"}, &echec).toDouble(), 5.0) << echec.toStdString();
    EXPECT_EQ(w->lit("Initialisation").toString(), "Rien");
    delete w;
    plat::pumpUntilIdle();
    QSettings s(sac, QSettings::IniFormat);
    EXPECT_TRUE(s.value("TexteDeLaFigure").toString().startsWith("TFigure Varenda")) << s.value("TexteDeLaFigure").toString().toStdString();
    EXPECT_EQ(s.value("Initialisation").toString(), "TRien");

    // A name no file can have (half of a surrogate pair) is refused with the message, and the
    // control then writes no bag under any name.
    std::vector<std::string> refus;
    const plat::RefusedNameNotice ancien = plat::setRefusedNameNotice([&](const std::string& n) { refus.push_back(n); });
    auto* x = new controls::qt::WidgetControle(&fenetre);
    const QString impossible = QString::fromStdString(grec.string() + "/x") + QChar(0xD800) + ".ini";
    ASSERT_TRUE(x->charge(VR0_CHEMIN, impossible, &echec)) << echec.toStdString();
    EXPECT_EQ(refus.size(), 1u);
    delete x;
    plat::pumpUntilIdle();
    plat::setRefusedNameNotice(ancien);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(grec), {}), 1);
    std::filesystem::remove_all(grec);
}

}  // namespace
