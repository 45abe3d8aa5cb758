#pragma once
// The main window: the MDI frame of the program with its file, window, help and options menus,
// its tool bar, the recent files and the language; start-up on its first showing and the exit
// work when it closes. Every figure command goes to the active figure window.
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/singleinstance.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "shell/demarrage.h"
#include "shell/fenetrefigure.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

namespace shell {

enum : std::uint32_t {
    WM_PASSE_PARAMETRE = 2034,
    WM_OUVRE_PARAMETRE = 2035,
    WM_LIBERE_PREFERENCES = 2084,
};

constexpr std::size_t nombreRecents = 4;
constexpr std::size_t longueurMaxNomFigure = 255;

class TFenetrePrincipale : public QMainWindow {
public:
    explicit TFenetrePrincipale(Tdemarrage demarrage);
    ~TFenetrePrincipale() override;

    plat::Hwnd handle() const { return fenetre_.handle(); }
    // The first instance listens for later starts; false when another one already does.
    bool ecoute();

    // Figure windows.
    // True when the window opened on a file its library read a text from.
    bool ouvreFenetreFigure(const std::string& nom);
    bool fermeFigureSiUneSeule();
    TFenetreFigureDunmarel* figureActive() const;
    std::vector<TFenetreFigureDunmarel*> figures() const;
    QMdiArea* zone() const { return mdi_; }

    // Recent files.
    void metAjourRecents(const std::string& nom);
    void ajouteRecentAuMenu(const std::string& nom);
    static std::string abregeNomFichier(const std::string& nom);
    const std::array<std::string, nombreRecents>& recentsMenu() const { return recentsMenu_; }
    const std::array<std::string, nombreRecents>& recentsTravail() const { return recentsTravail_; }
    // The items Recent1 to Recent4, commands 1 to 4; other numbers are ignored.
    void Recent1Click(int k);
    void ouvreRecent(int k);

    void legendeFenetrePrincipale();

    // The handlers of the items.
    void ChargerPlanExecute();
    void OuvrirEspaceClick();
    void NouvellefigureduplanClick();
    void NouvellefiguredelespaceClick();
    void SauverlaFigureExecute();
    void SauverSousExecute();
    void Imprimer();
    void configImprClick();
    void EnregistreImageClick();
    void FileExit1Execute();
    void AideVarendaWClick();
    void AideKorimblWClick();
    void AideDunmarelClick();
    void menuLangueVoulueClick(TcodeLangue code);
    void ItemAssocierClick();
    void FigureSurFondNoirClick();
    void Barredoutils1Click();
    void FermeFigureClick();
    void Timer1Timer();

    // Tiling: horizontally, strips one above another; vertically, side by side.
    void tuileHorizontale();
    void tuileVerticale();
    void cascade();

    plat::LResult traiteMessage(std::uint32_t message, plat::WParam wParam, plat::LParam lParam);

    // The items, named as the program names them.
    QMenu *Fichier, *Fenetre, *Aide, *menuOptions, *MenuLangue;
    QAction *Nouvellefigureduplan, *Nouvellefiguredelespace, *OuvrirPlan, *OuvrirEspace, *Enregistrer,
        *EnregistrerSous, *FermeFigure, *Imprimer1, *configImpr, *EnregistreImage, *QuitterDunmarel, *SepRecent;
    std::array<QAction*, nombreRecents> Recent;
    QAction *WindowCascadeItem, *WindowTileItem, *WindowTileItem2, *AideVarendaW, *AideKorimblW, *AideDunmarel,
        *menuFrancais, *menuAnglais, *menuAllemand, *MenuEspagnol, *ItemAssocier, *Preference, *FigureSurFondNoir,
        *Barredoutils1;
    QToolBar* BarreDeBoutons;
    QAction *BoutonChargerPlan, *BoutonChargerEspace, *BoutonSauver;
    QTimer Timer1;

    void interditRecents(bool interdits) { recentsInterdits_ = interdits; }
    bool fermeture() const { return fermeture_; }
    bool miseAJourEnAttente() const { return miseAJourEnAttente_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void FormShow();
    bool FormCloseQuery();
    void creeMenus();
    void ouvreFichierFigure(std::uint8_t genre);
    void nouvelleFigure(std::uint8_t genre);
    // Opens a name given on the command line or handed over, refusing what cannot be opened.
    bool ouvreNomDonne(const std::string& nom, std::uint8_t genre);
    bool appliqueLangue(TcodeLangue code);
    // The Langue menu's ticks on the language in force.
    void cocheLangueEnVigueur();
    void recoitNom(std::string nom);
    void recoitRefus(std::string montre, plat::NameRefusal pourquoi);
    void tuile(bool horizontale);
    void rendFigureEnUsage();

    Tdemarrage demarrage_;
    // Its client area is the MDI area, where the libraries place their tool windows.
    plat::HostWindow fenetre_;
    QMdiArea* mdi_ = nullptr;
    std::unique_ptr<plat::InstanceServer> serveur_;
    std::array<std::string, nombreRecents> recentsMenu_, recentsTravail_;
    // A name handed over, to open, or refused as it came (as shown, and why): told in turn.
    struct TnomRecu {
        std::string nom;
        std::optional<plat::NameRefusal> refus{};
    };
    std::deque<TnomRecu> nomsRecus_, nomsAouvrir_;
    std::string ligneCommande_;
    bool demarre_ = false;
    bool fermeture_ = false;
    bool miseAJourEnAttente_ = false;
    bool recentsInterdits_ = false;
};

}  // namespace shell
