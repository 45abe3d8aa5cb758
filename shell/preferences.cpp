/*
 * Lets the user compose a configuration in two lists of check boxes and a folder box, and open or
 * save it as a file. Opening sets the boxes from the option sets that were read; saving turns the
 * boxes back into two sets, then into text. The folder is validated before each save, and
 * dossierRetenu_ keeps the last one accepted so that a refused entry can be undone. Closing is
 * done in two steps: closeEvent refuses and posts a message, and liberePreferences later deletes
 * the window, which clears the QPointer and lets montrePreferences build a new one.
 */
#include "shell/preferences.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>

#include "base/fichiers.h"
#include "plane/foundation/phrases.h"
#include "platform/filedialogs.h"
#include "platform/filenames.h"
#include "platform/window.h"
#include "shell/configuration.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"

extern "C" bool VREnregistreTexte(const char* texte, const base::ChaineCourte* nom);
extern "C" void VREnregistreTexteSous(const char* texte, const base::ChaineCourte* nomPropose,
                                      const base::ChaineCourte* extension, base::ChaineCourte* nomChoisi);

namespace shell {

namespace {

// Owned by the main window, its parent: gone with it.
QPointer<TFenetrePreferences> fenetre;

// A longer name becomes three dots and its last 60 characters, 63 in all, so these two constants
// must change together.
constexpr std::size_t longueurMaxNomAffiche = 63;
constexpr std::size_t finNomAffiche = 60;

void cocheTout(QListWidget* liste, bool coche) {
    for (int i = 0; i < liste->count(); ++i) liste->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
}

// Passing the list as parent appends the item and gives the list its ownership. The flags leave
// out selection and editing, so a row can be ticked and nothing else.
void ajouteCase(QListWidget* liste, const std::string& texte) {
    auto* item = new QListWidgetItem(versQt(texte), liste);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(Qt::Unchecked);
}

}  // namespace

// A dialog window, so that the window manager keeps it above the main window it belongs to.
TFenetrePreferences::TFenetrePreferences(TFenetrePrincipale& principale)
    : QWidget(&principale, Qt::Dialog), principale_(principale) {
    auto* grille = new QGridLayout(this);
    auto* barre = new QMenuBar(this);
    grille->setMenuBar(barre);
    Fichier = barre->addMenu(QString());
    MenuItemOuvrir = Fichier->addAction(QString(), this, [this] { MenuItemOuvrirClick(); });
    ItemEnregistrer = Fichier->addAction(QString(), this, [this] { ItemEnregistrerClick(); });
    ItemEnregistrerSous = Fichier->addAction(QString(), this, [this] { ItemEnregistrerSousClick(); });
    itemQuitter = Fichier->addAction(QString(), this, [this] { itemQuitterClick(); });
    // Added to the bar itself, not to a menu, so one click runs the help at once.
    itemAide = barre->addAction(QString(), this, [this] { itemAideClick(); });
    labelOptions = new QLabel(this);
    listeOptions = new QListWidget(this);
    labelChoix = new QLabel(this);
    listeChoix = new QListWidget(this);
    CheckBoxDossierDeTravail = new QCheckBox(this);
    connect(CheckBoxDossierDeTravail, &QCheckBox::clicked, this, [this] { CheckBoxDossierDeTravailClick(); });
    EditDossierInitial = new QLineEdit(this);
    connect(EditDossierInitial, &QLineEdit::editingFinished, this, [this] { dossierAccepte(); });
    boutonParcourir = new QPushButton(this);
    connect(boutonParcourir, &QPushButton::clicked, this, [this] { boutonParcourirClick(); });
    labelInformation = new QLabel(this);
    grille->addWidget(labelOptions, 0, 0, 1, 2);
    grille->addWidget(listeOptions, 1, 0, 1, 2);
    grille->addWidget(labelChoix, 2, 0, 1, 2);
    grille->addWidget(listeChoix, 3, 0, 1, 2);
    grille->addWidget(CheckBoxDossierDeTravail, 4, 0, 1, 2);
    grille->addWidget(EditDossierInitial, 5, 0);
    grille->addWidget(boutonParcourir, 5, 1);
    grille->addWidget(labelInformation, 6, 0, 1, 2);
    // Comes last because it writes captions into all the widgets made above, whose texts are still
    // empty, and fills both lists.
    FormShow();
}

void TFenetrePreferences::FormShow() {
    Fichier->setTitle(versQt(phrase(11001)));
    ItemEnregistrer->setText(versQt(phrase(11007)));
    ItemEnregistrerSous->setText(versQt(phrase(11006)));
    MenuItemOuvrir->setText(versQt(phrase(11374)));
    itemQuitter->setText(versQt(phrase(11375)));
    // The phrase's own '&' is removed and one put in front, so that the shortcut is the first
    // letter and there is just one.
    itemAide->setText(versQt("&" + phraseSansEt(11050)));
    labelOptions->setText(versQt(phrase(11426)));
    labelChoix->setText(versQt(phrase(11427)));
    labelInformation->setText(versQt(phrase(11430)));
    boutonParcourir->setText(versQt(phrase(11429)));
    CheckBoxDossierDeTravail->setText(versQt(phrase(11428)));
    setWindowTitle(versQt(phraseSansEt(11424)));
    // Rows and bitsOptions_ are parallel and must be emptied and filled together: row i of the
    // list stands for bit bitsOptions_[i].
    listeOptions->clear();
    bitsOptions_.clear();
    for (unsigned n = 0; n <= derniereOption; ++n) {
        // The skipped bit gets no row, so from there on row i holds bit i + 1. This is why a row
        // number can't serve as the option's bit.
        if (n == optionNonUtilisee) continue;
        ajouteCase(listeOptions, phraseSansEt(optionsMenus[n].phraseMenu) + " / " + phraseSansEt(optionsMenus[n].phraseItem));
        bitsOptions_.push_back(n);
    }
    listeChoix->clear();
    for (std::uint16_t p : phrasesChoix) ajouteCase(listeChoix, phrase(p));
    // A ticked option is a visible one, so a new configuration starts with nothing hidden.
    cocheTout(listeOptions, true);
    dossierRetenu_.clear();
    CheckBoxDossierDeTravail->setChecked(false);
    // setChecked doesn't emit clicked, the signal this handler is connected to, so it is called by
    // hand to grey the folder box and its button.
    CheckBoxDossierDeTravailClick();
    // Each list as wide as its longest line in this language, so that no text is cut.
    for (QListWidget* l : {listeOptions, listeChoix})
        l->setMinimumWidth(l->sizeHintForColumn(0) + 2 * l->frameWidth() + l->verticalScrollBar()->sizeHint().width());
    adjustSize();
}

void TFenetrePreferences::CheckBoxDossierDeTravailClick() {
    const bool actif = CheckBoxDossierDeTravail->isChecked();
    EditDossierInitial->setEnabled(actif);
    boutonParcourir->setEnabled(actif);
    QPalette p = EditDossierInitial->palette();
    p.setColor(QPalette::Base, actif ? Qt::white : QColor(192, 192, 192));
    p.setColor(QPalette::Text, actif ? Qt::black : Qt::gray);
    EditDossierInitial->setPalette(p);
}

// The order matters on refusal: the message box takes the focus, which can emit editingFinished
// and run this method again. With the refused text still in place it would be refused a second
// time.
bool TFenetrePreferences::dossierAccepte() {
    const QString texte = EditDossierInitial->text();
    if (const std::optional<std::string> nom = plat::programNameFromQt(texte)) {
        dossierRetenu_ = *nom;
        return true;
    }
    // Put back before the box takes the focus away.
    EditDossierInitial->setText(versQt(dossierRetenu_));
    plat::tellRefusedName(plat::shownNameFromQt(texte), plat::nameRefusal(texte.toStdString()));
    return false;
}

// Browsing starts from the folder in the box, or from the current directory when the box is empty.
// A cancelled dialog changes nothing.
void TFenetrePreferences::boutonParcourirClick() {
    const std::string depart =
        EditDossierInitial->text().isEmpty() ? base::dossierCourant() : depuisQt(EditDossierInitial->text());
    plat::FileDialogRequest r{plat::FileDialogKind::Folder, phrase(11428), {}, depart, {}, {}, true};
    if (const auto dossier = plat::fileDialog(r); dossier && !dossier->empty()) {
        EditDossierInitial->setText(versQt(*dossier));
        // setText doesn't emit editingFinished, so dossierAccepte won't run here and the retained
        // folder has to be updated by hand.
        dossierRetenu_ = *dossier;
    }
}

// The two lists have opposite senses: the first set collects the options that are not ticked, the
// hidden ones, and the second the choices that are. Options go through bitsOptions_, whereas a
// choice's row is its element: ticking the first choice adds 0. The folder text is passed even
// when its box is unticked, along with that state.
std::string TFenetrePreferences::texteConfiguration() const {
    base::Ensemble256 options{}, choix{};
    for (int i = 0; i < listeOptions->count(); ++i)
        if (listeOptions->item(i)->checkState() != Qt::Checked) options.ajoute(bitsOptions_[std::size_t(i)]);
    for (int i = 0; i < listeChoix->count(); ++i)
        if (listeChoix->item(i)->checkState() == Qt::Checked) choix.ajoute(unsigned(i));
    return shell::texteConfiguration(options, choix, CheckBoxDossierDeTravail->isChecked(),
                                     depuisQt(EditDossierInitial->text()));
}

// A 70-character name is shown as "..." and its last 60 characters, which keeps the file name's
// end visible rather than the start of its path.
void TFenetrePreferences::legende(const std::string& nom) {
    const std::string affiche = nom.size() > longueurMaxNomAffiche ? "..." + nom.substr(nom.size() - finNomAffiche) : nom;
    setWindowTitle(versQt(phraseSansEt(11424) + " : " + affiche));
}

void TFenetrePreferences::MenuItemOuvrirClick() {
    const base::ChaineCourte filtre = base::ChaineCourte::de(phrase(11425) + " (.cfg)|*.cfg");
    const base::ChaineCourte titre = base::ChaineCourte::de(phraseSansEt(11374));
    base::ChaineCourte nom{};
    NomDuFichierAcharger(&filtre, &titre, &nom);
    // An empty name means that no file was chosen: the boxes, the title and the current file name
    // stay as they were.
    if (nom.estVide()) return;
    Tconfiguration c;
    if (litFichierConfiguration(nom.str(), c)) {
        nomFichier_ = nom.str();
        // The inverse of texteConfiguration: an option found in the hidden set loses its tick, and
        // one absent from it gets a tick. Every row is set, so nothing remains of the earlier
        // ticks.
        for (int i = 0; i < listeOptions->count(); ++i)
            listeOptions->item(i)->setCheckState(c.optionsCachees.contient(bitsOptions_[std::size_t(i)]) ? Qt::Unchecked
                                                                                                         : Qt::Checked);
        for (int i = 0; i < listeChoix->count(); ++i)
            listeChoix->item(i)->setCheckState(c.autresChoix.contient(unsigned(i)) ? Qt::Checked : Qt::Unchecked);
        if (!c.dossier.estVide()) {
            EditDossierInitial->setText(versQt(c.dossier.str()));
            // Keeps the retained folder in step with the box, so that a later refused entry brings
            // back the folder of this file.
            dossierRetenu_ = c.dossier.str();
            CheckBoxDossierDeTravail->setChecked(true);
            CheckBoxDossierDeTravailClick();
        }
    }
    legende(nom.str());
}

// Writes to the current file, and falls through to the save under a new name when there is no
// current file or when the write returns false. A refused folder stops the save before anything is
// written.
void TFenetrePreferences::ItemEnregistrerClick() {
    if (CheckBoxDossierDeTravail->isChecked() && !dossierAccepte()) return;
    if (!nomFichier_.empty()) {
        const base::ChaineCourte nom = base::ChaineCourte::de(nomFichier_);
        if (VREnregistreTexte(texteConfiguration().c_str(), &nom)) return;
    }
    ItemEnregistrerSousClick();
}

void TFenetrePreferences::ItemEnregistrerSousClick() {
    if (CheckBoxDossierDeTravail->isChecked() && !dossierAccepte()) return;
    const std::string texte = texteConfiguration();
    const base::ChaineCourte propose = base::ChaineCourte::de(nomFichier_);
    const base::ChaineCourte extension = base::ChaineCourte::de("cfg");
    base::ChaineCourte choisi{};
    VREnregistreTexteSous(texte.c_str(), &propose, &extension, &choisi);
    // With no name chosen, the current file name and the title are kept, so the next plain save
    // still goes to the former file.
    if (choisi.estVide()) return;
    nomFichier_ = choisi.str();
    legende(nomFichier_);
}

void TFenetrePreferences::itemQuitterClick() { close(); }

void TFenetrePreferences::itemAideClick() { principale_.AideDunmarelClick(); }

// The window can't be deleted inside its own event handler, so the close is refused and the
// deletion is asked for by a posted message, handled after this returns. Once liberee_ is set, a
// close is accepted without posting again.
void TFenetrePreferences::closeEvent(QCloseEvent* e) {
    if (liberee_) {
        e->accept();
        return;
    }
    // Destroyed by the main window, once this close is over.
    e->ignore();
    if (const TtableDesVariablesPartagees* t = table()) plat::post(t->fenetrePrincipale, WM_LIBERE_PREFERENCES, 0, 0);
}

// An existing window is shown again with its boxes and position untouched; a new one is built and
// placed only when the QPointer is null.
void montrePreferences(TFenetrePrincipale& principale) {
    if (!fenetre) {
        fenetre = new TFenetrePreferences(principale);
        // Left 0, top 35 in the main window's client area, under its menu bar: the figure area's
        // corner, not the screen's.
        fenetre->move(principale.mapToGlobal(QPoint(0, principale.menuBar()->height() + 35)));
    }
    fenetre->show();
    fenetre->raise();
}

bool preferencesOuvertes() { return fenetre != nullptr; }

// Must not be called from one of the window's own handlers, since it deletes the window at once.
// The QPointer then becomes null by itself, so preferencesOuvertes gives false and a second call
// does nothing.
void liberePreferences() {
    if (!fenetre) return;
    fenetre->autoriseFermeture();
    delete fenetre.data();
}

TFenetrePreferences* fenetrePreferences() { return fenetre.data(); }

}  // namespace shell
