#pragma once
// The preferences window: composes, opens and saves configuration files without applying them.
// One at a time; closing it asks the main window to destroy it, and the next one starts afresh.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;

namespace shell {

class TFenetrePrincipale;

class TFenetrePreferences : public QWidget {
public:
    explicit TFenetrePreferences(TFenetrePrincipale& principale);

    // The file text from the boxes.
    std::string texteConfiguration() const;
    const std::string& nomFichier() const { return nomFichier_; }

    void MenuItemOuvrirClick();
    void ItemEnregistrerClick();
    void ItemEnregistrerSousClick();
    void itemQuitterClick();
    void itemAideClick();
    void boutonParcourirClick();
    void CheckBoxDossierDeTravailClick();
    // The folder typed, when the code page can hold its name; otherwise the user is told and the
    // box gets back the folder it last held. Run by Entrée, by leaving the box and by the saves.
    bool dossierAccepte();
    // Lets the close go through while the window is destroyed.
    void autoriseFermeture() { liberee_ = true; }

    QMenu* Fichier;
    QAction *MenuItemOuvrir, *ItemEnregistrer, *ItemEnregistrerSous, *itemQuitter, *itemAide;
    QLabel *labelOptions, *labelChoix, *labelInformation;
    QListWidget *listeOptions, *listeChoix;
    QCheckBox* CheckBoxDossierDeTravail;
    QLineEdit* EditDossierInitial;
    QPushButton* boutonParcourir;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void legende(const std::string& nom);

    TFenetrePrincipale& principale_;
    std::vector<unsigned> bitsOptions_;  // the option bit of each row
    std::string nomFichier_;
    std::string dossierRetenu_;  // the folder the box last held that a file can hold
    bool liberee_ = false;
};

void montrePreferences(TFenetrePrincipale& principale);
bool preferencesOuvertes();
// Handler of WM_LIBERE_PREFERENCES in the main window.
void liberePreferences();
// Null while no preferences window exists.
TFenetrePreferences* fenetrePreferences();

}  // namespace shell
