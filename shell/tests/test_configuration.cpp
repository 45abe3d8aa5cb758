// Configuration files: their text byte for byte, their reading in any language, and what a start
// with one makes of the main window.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <algorithm>

#include "plane/render/interfacehote.h"
#include "plane/text/execution.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "shell/configuration.h"
#include "shell/preferences.h"
#include "shell/tests/principaleessai.h"
#include "testing/nominterne.h"

namespace {

using namespace essai;
using Configuration = EssaiPrincipale;
using vktest::nomInterne;

// The text is built while the current language is the first one, then read after a switch to
// another, so the reading has to take its language from the header and not from the table.
TEST_F(Configuration, TheTextIsWrittenInTheCurrentLanguageAndReadInItsOwn) {
    const std::string F = "C:\\Classe\\Figures";
    // The accented letters are given as single-byte escapes, so the comparison holds to the byte
    // whatever encoding this source is saved in. Option 1 gives the line under the first title and
    // choice 2 the line under the second.
    const std::string attendu = "Varenda-Korimble (FR)\r\n\r\nOptions \xE0 retirer des menus :\r\nNouvelle figure de "
                                "l'espace\r\n\r\nAutres choix :\r\nOuvrir une seule figure \xE0 la fois\r\n\r\n"
                                "Dossier de travail initial :\r\n" + F + "\r\n";
    const std::string texte = texteConfiguration(ensemble({1}), ensemble({2}), true, F);
    EXPECT_EQ(texte, attendu);
    // Nothing removed, nothing chosen, the folder box unticked: the header alone.
    EXPECT_EQ(texteConfiguration({}, {}, false, F), "Varenda-Korimble (FR)\r\n");
    // A ticked box with an empty folder counts as no folder: the folder section is left out with
    // its title.
    EXPECT_EQ(texteConfiguration({}, {}, true, ""), "Varenda-Korimble (FR)\r\n");
    // CR LF and the folder hold 255 characters at most.
    const std::string long300(300, 'd');
    // Of the 300 letters 253 are kept, since 253 + 2 for CR LF makes 255. The search starts at
    // size - 3 to step over the closing CR LF and find the one before the folder.
    const std::string avecLong = texteConfiguration({}, {}, true, long300);
    EXPECT_EQ(avecLong.substr(avecLong.rfind("\r\n", avecLong.size() - 3)), "\r\n" + std::string(253, 'd') + "\r\n");

    VRappliqueLangue(2);
    // The same structure serves for the later reads, so the checks below also show that a read
    // clears what the one before had left, such as the folder F or the full option set.
    Tconfiguration c;
    ASSERT_TRUE(lisTexteConfiguration(texte, c));
    EXPECT_EQ(c.langue, 1);
    EXPECT_EQ(c.optionsCachees, ensemble({1}));
    EXPECT_EQ(c.autresChoix, ensemble({2}));
    EXPECT_EQ(c.dossier.str(), F);
    EXPECT_EQ(table()->langue, 2);  // the reading language is put back
    // Written in English, every option and choice, read back in French.
    base::Ensemble256 toutes{}, choix{};
    // One option number in the range is unused and is skipped here, so that the set read back can
    // equal the set written.
    for (unsigned n = 0; n <= derniereOption; ++n)
        if (n != optionNonUtilisee) toutes.ajoute(n);
    for (unsigned n = 0; n < nombreChoix; ++n) choix.ajoute(n);
    const std::string anglais = texteConfiguration(toutes, choix, false, "");
    // The header without its line end is 21 characters: 16 for the name, a space and 4 for the
    // code in brackets.
    EXPECT_EQ(anglais.substr(0, 21), "Varenda-Korimble (EN)");
    VRappliqueLangue(1);
    ASSERT_TRUE(lisTexteConfiguration(anglais, c));
    EXPECT_EQ(c.langue, 2);
    EXPECT_EQ(c.optionsCachees, toutes);
    EXPECT_EQ(c.autresChoix, choix);
    EXPECT_TRUE(c.dossier.estVide());

    // A last option line without its CR LF is missed; no header, nothing read.
    ASSERT_TRUE(lisTexteConfiguration(attendu.substr(0, attendu.find("\r\n\r\nAutres")), c));
    // The call still succeeds, because a header is enough for that, and the options left by the
    // previous read are gone.
    EXPECT_TRUE(c.optionsCachees.estVide());
    // Dropping the first 5 characters breaks the header while the sections stay intact, and the
    // language falls to 0.
    EXPECT_FALSE(lisTexteConfiguration(attendu.substr(5), c));
    EXPECT_EQ(c.langue, 0);
    // The header may stand anywhere; French wins over the others.
    ASSERT_TRUE(lisTexteConfiguration("xx Varenda-Korimble (EN) Varenda-Korimble (DE)", c));
    // Two headers are present and the second in the text gives the result, so the first one met is
    // not the one that counts.
    EXPECT_EQ(c.langue, 3);
}

TEST_F(Configuration, AFileIsReadWhenItFitsAndFindsItsTemplatesBesideIt) {
    const fs::path x = dossier / "x.cfg";
    const std::string X = nomInterne(x);
    Tconfiguration c;
    // The file does not exist yet: the read fails.
    EXPECT_FALSE(litFichierConfiguration(X, c));
    const std::string debut = lignes({"Varenda-Korimble (FR)", "", "Autres choix :", "Ouvrir sans barre d'outils"});
    // Spaces pad the file to one byte under the limit, the largest size accepted. The same content
    // padded to the limit itself is refused further down, so the bound is strict.
    ecritFichier(x, debut + std::string(tailleMaxConfiguration - 1 - debut.size(), ' '));
    ASSERT_TRUE(litFichierConfiguration(X, c));
    EXPECT_EQ(c.autresChoix, ensemble({3}));
    EXPECT_FALSE(c.modelePlan);
    EXPECT_FALSE(c.modeleEspace);
    ecritFichier(x, debut + std::string(tailleMaxConfiguration - debut.size(), ' '));
    EXPECT_FALSE(litFichierConfiguration(X, c));
    // The failed read also empties the structure, which still held choice 3 from the read before.
    EXPECT_TRUE(c.autresChoix.estVide());
    ecritFichier(x, debut);
    // Empty files are enough here: the flags tell that a template of the same base name exists,
    // not that its content is valid.
    ecritFichier(dossier / "x.v2w", "");
    ecritFichier(dossier / "x.k3w", "");
    ASSERT_TRUE(litFichierConfiguration(X, c));
    EXPECT_TRUE(c.modelePlan);
    EXPECT_TRUE(c.modeleEspace);
}

TEST_F(Configuration, AStartWithAFileHidesItsItemsAndSetsItsChoices) {
    const fs::path x = dossier / "x.cfg";
    // The folder has to exist before the start, which makes it the current directory.
    fs::create_directories(dossier / "travail");
    // Some literals are cut in two after an escape because a hexadecimal escape takes in the hex
    // digits that follow: the f of "Préférences" or the a of "création" would otherwise become
    // part of the code.
    ecritFichier(x, lignes({"Varenda-Korimble (FR)", "", "Options \xE0 retirer des menus :", "Aide pour le plan",
                            "Aide pour l'espace", "Aide pour Varenda-Korimble", "Ouvrir une figure du plan", "Langue",
                            "Figures sur fond noir", "Associer", "Pr\xE9""f\xE9rences", "Barre d'outils",
                            "", "Autres choix :", "Interdire la cr\xE9""ation des objets non valides",
                            "Ouvrir les figures sur fond noir", "Ouvrir une seule figure \xE0 la fois",
                            "Ouvrir sans barre d'outils", "Interdire d'ouvrir plusieurs instances de Varenda-Korimble",
                            "", "Dossier de travail initial :", nomInterne(dossier / "travail")}));
    // The template must be in place before the launch, and its second object carries parameters so
    // that the new figure can be checked for them too.
    ecritFichier(dossier / "x.v2w", lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 1, 2",
                                            "Fin de la figure"}));
    TFenetrePrincipale& f = lance(nomInterne(x));
    const TtableDesVariablesPartagees* t = table();
    // The three help lines are removed, so the menu itself goes. When just one is removed, as in
    // the faulty template test, the menu stays.
    EXPECT_FALSE(f.Aide->menuAction()->isVisible());
    EXPECT_FALSE(f.menuOptions->menuAction()->isVisible());
    EXPECT_FALSE(f.Fenetre->menuAction()->isVisible());  // one figure at a time
    // One option line removes both the menu item and its button, while the button for space
    // figures, not listed, stays.
    EXPECT_FALSE(f.OuvrirPlan->isVisible());
    EXPECT_FALSE(f.BoutonChargerPlan->isVisible());
    EXPECT_TRUE(f.BoutonChargerEspace->isVisible());
    EXPECT_TRUE(globaux().modeUneFigure);
    EXPECT_FALSE(f.BarreDeBoutons->isVisible());
    EXPECT_FALSE(f.Barredoutils1->isChecked());
    // This choice is worded as a ban and the shared variable as a permission, so choosing it sets
    // the variable to false.
    EXPECT_FALSE(t->objetsNonValidesPermis);
    // The menu item for the black background is removed by the same file, yet the choice still
    // applies and the item's check mark follows it.
    EXPECT_TRUE(t->figuresSurFondNoir);
    EXPECT_TRUE(f.FigureSurFondNoir->isChecked());
    // The ban on several instances goes into the stored settings, not just into this window's
    // state.
    EXPECT_EQ(plat::readSetting("MultiLancement"), "Non");
    EXPECT_EQ(depuisQt(QDir::currentPath()), nomInterne(dossier / "travail"));
    EXPECT_TRUE(boites.empty());

    // A new plane figure starts from the template beside the file.
    f.NouvellefigureduplanClick();
    pompe();
    ASSERT_NE(f.figureActive(), nullptr);
    // The handle belongs to the caller. The text is copied into a string while the block is
    // locked, then the block is unlocked and freed, so the pointer must not be used afterwards.
    const plat::HGlobal h = VRTexteFigure(std::int16_t(f.figureActive()->numero()));
    ASSERT_NE(h, 0u);
    const std::string texte(static_cast<const char*>(plat::globalLock(h)));
    plat::globalUnlock(h);
    plat::globalFree(h);
    EXPECT_NE(texte.find("A point libre"), std::string::npos) << texte;
    EXPECT_NE(texte.find("Objet libre A, param\xE8tres: 1, 2"), std::string::npos) << texte;
}

TEST_F(Configuration, AFaultyTemplateIsReportedAndTheFileAppliesAnyway) {
    const fs::path x = dossier / "x.cfg";
    ecritFichier(x, lignes({"Varenda-Korimble (FR)", "", "Options \xE0 retirer des menus :", "Aide pour le plan"}));
    ecritFichier(dossier / "x.v2w", lignes({"Figure Varenda", "Ceci n'est pas une ligne", "Fin de la figure"}));
    TFenetrePrincipale& f = lance(nomInterne(x));
    // The count is asserted before the first box is indexed; an empty list would otherwise be read
    // out of range.
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, "Nouvelle figure du plan");
    EXPECT_EQ(boites[0].text, "Fichier non valide :\r\n" + nomInterne(dossier / "x.v2w"));
    // The option in the file takes effect although its template was rejected, and no template text
    // is kept for new figures.
    EXPECT_FALSE(f.AideVarendaW->isVisible());
    EXPECT_TRUE(f.Aide->menuAction()->isVisible());
    EXPECT_EQ(table()->texteFigureNouvelleVR, nullptr);
}

TEST_F(Configuration, WithSavingHiddenNothingSavesAndAModifiedFigureClosesWithoutAQuestion) {
    const fs::path x = dossier / "x.cfg";
    ecritFichier(x, lignes({"Varenda-Korimble (FR)", "", "Options \xE0 retirer des menus :", "Enregistrer",
                            "Enregistrer sous"}));
    TFenetrePrincipale& f = lance(nomInterne(x));
    EXPECT_FALSE(f.Enregistrer->isVisible());
    // Removing the save item both hides and disables its button.
    EXPECT_FALSE(f.BoutonSauver->isVisible());
    EXPECT_FALSE(f.BoutonSauver->isEnabled());
    f.NouvellefigureduplanClick();
    pompe();
    ASSERT_NE(f.figureActive(), nullptr);
    std::vector<plat::FileDialogRequest> dialogues;
    // The responder records each request and answers as a cancelled dialog. It holds a reference
    // to the local list, so it is removed before that list goes out of scope.
    plat::setFileDialogResponder([&](const plat::FileDialogRequest& r) -> std::optional<std::string> {
        dialogues.push_back(r);
        return std::nullopt;
    });
    // The handler is called directly, past the hidden item and disabled button, so the refusal has
    // to come from the handler itself.
    f.SauverlaFigureExecute();  // what Ctrl+S and the button call
    EXPECT_TRUE(dialogues.empty());
    plat::setFileDialogResponder(nullptr);
    VRExecuterTexte(std::int16_t(f.figureActive()->numero()),
                    lignes({"Figure Varenda", "A point libre", "Fin de la figure"}).c_str());
    // Without this the next check would prove nothing, since an unmodified figure has no reason to
    // ask before closing.
    ASSERT_TRUE(f.figureActive()->figureDeLaFenetreModifiee());
    EXPECT_TRUE(f.figureActive()->accepteFermeture());
    EXPECT_TRUE(boites.empty());
}

TEST_F(Configuration, PreferencesOpenSaveAndStartAfreshOnceClosed) {
    TFenetrePrincipale& f = lance("");
    EXPECT_TRUE(f.Preference->isEnabled());
    f.Preference->trigger();
    TFenetrePreferences* p = fenetrePreferences();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(preferencesOuvertes());
    ASSERT_EQ(p->listeOptions->count(), 21);
    // Every line shows whole.
    pompe();
    EXPECT_EQ(p->pos(), f.mapToGlobal(QPoint(0, f.menuBar()->height() + 35)));
    // The column's size hint is the width its contents want; a narrower viewport would cut a line.
    for (QListWidget* l : {p->listeOptions, p->listeChoix})
        EXPECT_GE(l->viewport()->width(), l->sizeHintForColumn(0)) << depuisQt(l->item(0)->text());
    EXPECT_EQ(depuisQt(p->listeOptions->item(1)->text()), "Fichier / Nouvelle figure de l'espace");
    // Row and option number part where the unused number is skipped, so option 16 stands in row
    // 15.
    EXPECT_EQ(depuisQt(p->listeOptions->item(15)->text()), "Aide / Aide pour Varenda-Korimble");  // bit 16
    EXPECT_EQ(p->texteConfiguration(), "Varenda-Korimble (FR)\r\n");

    // A language change is refused while the window is open.
    f.menuLangueVoulueClick(2);
    // The language stays at 1 and a single box tells of the refusal.
    EXPECT_EQ(table()->langue, 1);
    ASSERT_EQ(boites.size(), 1u);

    // Opening a file: its boxes, and its name cut to its last 60 characters in the caption.
    // 70 characters, or longer where the suite's own folder leaves no room for that.
    const std::string D = vktest::dossierInterne(dossier);
    const std::size_t dossierTaille = D.size();
    // With a folder of 40 characters, 30 letters are added to reach 70. From 69 on, a single
    // letter is added, so the length is the folder's plus one.
    const std::string long70 = D + std::string(dossierTaille < 69 ? 70 - dossierTaille : 1, 'n');
    ASSERT_EQ(long70.size(), std::max<std::size_t>(70, dossierTaille + 1));
    ecritFichier(vktest::cheminSysteme(long70), texteConfiguration(ensemble({1, 16}), ensemble({2}), true, "D:\\Classe"));
    // The dialog answers the system's names.
    std::vector<std::string> noms{vktest::cheminSysteme(long70).string()};
    plat::setFileDialogResponder([&](const plat::FileDialogRequest& r) -> std::optional<std::string> {
        if (noms.empty()) return std::nullopt;
        if (r.kind == plat::FileDialogKind::Open) {
            EXPECT_EQ(r.filter, "Fichier de configuration (.cfg)|*.cfg");
        }
        std::string n = noms.front();
        noms.erase(noms.begin());
        return n;
    });
    p->MenuItemOuvrirClick();
    EXPECT_EQ(depuisQt(p->windowTitle()), "Pr\xE9""f\xE9rences : ..." + long70.substr(long70.size() - 60));
    // The two lists read in opposite senses: an unticked option is one to remove from the menus,
    // whereas a ticked choice is one that applies.
    EXPECT_EQ(p->listeOptions->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(p->listeOptions->item(15)->checkState(), Qt::Unchecked);
    EXPECT_EQ(p->listeOptions->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(p->listeChoix->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(p->CheckBoxDossierDeTravail->isChecked());
    EXPECT_TRUE(p->EditDossierInitial->isEnabled());
    EXPECT_EQ(depuisQt(p->EditDossierInitial->text()), "D:\\Classe");
    EXPECT_EQ(p->texteConfiguration(), texteConfiguration(ensemble({1, 16}), ensemble({2}), true, "D:\\Classe"));

    // Save As, then Save writes to the name chosen.
    const std::string y = nomInterne(dossier / "y.cfg");
    // A single name is queued for Save As. Save comes after it with the queue empty, so it has to
    // reuse the name already chosen.
    noms = {(dossier / "y.cfg").string()};
    p->listeChoix->item(4)->setCheckState(Qt::Checked);
    p->ItemEnregistrerSousClick();
    EXPECT_EQ(p->nomFichier(), y);
    p->listeChoix->item(5)->setCheckState(Qt::Checked);
    p->ItemEnregistrerClick();
    Tconfiguration c;
    ASSERT_TRUE(litFichierConfiguration(y, c));
    // Choice 2 comes from the file opened, 4 was ticked before Save As and 5 after it, so finding
    // 5 shows that Save wrote to the new file.
    EXPECT_EQ(c.autresChoix, ensemble({2, 4, 5}));

    // Closing goes through the main window; the next window has the default state.
    p->close();
    // The window outlives the call to close; it is gone once pending events have run.
    EXPECT_NE(fenetrePreferences(), nullptr);
    pompe();
    EXPECT_FALSE(preferencesOuvertes());
    f.Preference->trigger();
    // The pointer is fetched again because the former one refers to the window that was closed.
    p = fenetrePreferences();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < p->listeOptions->count(); ++i) EXPECT_EQ(p->listeOptions->item(i)->checkState(), Qt::Checked);
    for (int i = 0; i < p->listeChoix->count(); ++i) EXPECT_EQ(p->listeChoix->item(i)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(p->CheckBoxDossierDeTravail->isChecked());
    EXPECT_FALSE(p->EditDossierInitial->isEnabled());
    EXPECT_TRUE(p->nomFichier().empty());
    EXPECT_EQ(depuisQt(p->windowTitle()), "Pr\xE9""f\xE9rences");
    plat::setFileDialogResponder(nullptr);
}

// A folder typed with a letter the code page lacks is refused with its message, by Entrée and by
// the saves alike, and the box keeps the folder it held: nothing is written with '?' for it.
TEST_F(Configuration, AFolderTheCodePageCannotHoldIsRefusedAndTheFormerKept) {
    TFenetrePrincipale& f = lance("");
    f.Preference->trigger();
    TFenetrePreferences* p = fenetrePreferences();
    ASSERT_NE(p, nullptr);
    p->CheckBoxDossierDeTravail->setChecked(true);
    // Setting the check from code emits no click, so the handler is called by hand. The folder box
    // starts disabled and has to be enabled before keys can be typed in it.
    p->CheckBoxDossierDeTravailClick();
    // These bytes are the UTF-8 form of three Greek letters, which is why the message is searched
    // for three question marks after the drive.
    const QString grec = QString::fromUtf8("D:\\\xCE\x93\xCE\xB5\xCF\x89");
    // Takes the number of boxes before the action and wants exactly one more, with the error
    // caption and both parts of the message. A failure reports what was shown instead.
    const auto refus = [&](std::size_t avant) {
        if (boites.size() != avant + 1) return ::testing::AssertionFailure() << boites.size() - avant << " boxes";
        const auto& b = boites.back();
        if (b.caption != "Erreur" || b.text.find("D:\\???") == std::string::npos ||
            b.text.find(" est incorrect.") == std::string::npos)
            return ::testing::AssertionFailure() << b.caption << ": " << b.text;
        return ::testing::AssertionSuccess();
    };
    std::vector<plat::FileDialogRequest> dialogues;
    const fs::path cfg = dossier / "classe.cfg";
    plat::setFileDialogResponder([&](const plat::FileDialogRequest& r) -> std::optional<std::string> {
        dialogues.push_back(r);
        return cfg.string();
    });

    // Entrée: a folder of the code page is taken, the other refused.
    QTest::keyClicks(p->EditDossierInitial, "D:\\Classe");
    QTest::keyClick(p->EditDossierInitial, Qt::Key_Return);
    EXPECT_TRUE(boites.empty());
    // With the text selected, the typed letters replace the accepted folder instead of following
    // it.
    p->EditDossierInitial->selectAll();
    // Typed letter by letter; the test's key table knows no Greek.
    for (const QChar c : grec) QTest::sendKeyEvent(QTest::Click, p->EditDossierInitial, Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(p->EditDossierInitial->text(), grec);
    QTest::keyClick(p->EditDossierInitial, Qt::Key_Return);
    EXPECT_TRUE(refus(0));
    EXPECT_EQ(depuisQt(p->EditDossierInitial->text()), "D:\\Classe");

    // Save As and Save with it still typed: refused, no dialog, no file.
    for (QAction* a : {p->ItemEnregistrerSous, p->ItemEnregistrer}) {
        SCOPED_TRACE(depuisQt(a->text()));
        // Boxes pile up over the test, so the count is taken anew for each action.
        const std::size_t avant = boites.size();
        // The Greek text is put back on each pass, as a refusal restores the former folder. Entrée
        // is not pressed, so the save itself must check what is typed.
        p->EditDossierInitial->setText(grec);
        a->trigger();
        EXPECT_TRUE(refus(avant));
        // An empty list shows that the folder is checked before a file name is asked for.
        EXPECT_TRUE(dialogues.empty());
        EXPECT_FALSE(fs::exists(cfg));
        EXPECT_EQ(depuisQt(p->EditDossierInitial->text()), "D:\\Classe");
    }
    // The former folder is what a save then writes.
    p->ItemEnregistrerSous->trigger();
    Tconfiguration c;
    ASSERT_TRUE(litFichierConfiguration(nomInterne(cfg), c));
    EXPECT_EQ(c.dossier.str(), "D:\\Classe");
    plat::setFileDialogResponder(nullptr);
}

}  // namespace
