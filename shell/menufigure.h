#pragma once
// The figure menus of the main program and the figure buttons of its tool bar: one menu table for
// both kinds of figure, captioned by the library that owns the figure, and refreshed from the
// state records that library fills, one timer tick after each change.
#include <QIcon>
#include <QObject>
#include <cstdint>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class QWidget;

namespace shell {

class TFenetrePrincipale;
class TFenetreFigureDunmarel;

constexpr int tagMenuPrototypes = 119;
constexpr int nombreItemsPrototypes = 15;

// The menu bar of one figure window, and its history panel; owned by the window's MDI frame.
class TmenuFigure : public QObject {
public:
    explicit TmenuFigure(TFenetreFigureDunmarel& fenetre);
    ~TmenuFigure() override;

    // Top menus in menu order; Vues1 is hidden for a plane figure.
    QMenu *Creer1, *Piloter1, *Afficher1, *Divers1, *Editer1, *Vues1;
    std::vector<QMenu*> menus() const { return {Creer1, Piloter1, Afficher1, Divers1, Editer1, Vues1}; }
    QMenu* Objetselonprototype;
    // The submenu of that name in the table, or null.
    QMenu* sousMenu(const char* nom) const;

    QWidget* PanelHistorique;
    QToolButton *boutonHavance, *BoutonHrecule, *BoutonHaide, *boutonHarret;

private:
    std::vector<std::pair<const char*, QMenu*>> sousMenus_;
    TFenetreFigureDunmarel& fenetre_;
};

// The figure buttons of the main window, after its open and save buttons.
class TboutonsFigure : public QObject {
public:
    explicit TboutonsFigure(TFenetrePrincipale& principale);
    QAction *BoutonRappels, *BoutonStyle, *BoutonInferieur, *BoutonSuperieur, *BoutonLoupe, *BoutonRepereOxy,
        *BoutonLimiteImage, *BoutonBis, *BoutonModifierDupliquer, *BoutonTrace, *BoutonTraceAlaDemande,
        *BoutonFilDeFer, *BoutonPointilles, *BoutonVuePrecedente, *BoutonVueSuivante, *BoutonProjectionOblique,
        *BoutonPlanDeFaceMaintenu, *BoutonPlanIsole;
    // Shown for any figure, in tool bar order.
    std::vector<QAction*> communs() const;
    std::vector<QAction*> espace() const;
    // The picture number a button shows.
    static int image(const QAction* bouton);
    // The picture of that number, drawn once: one drawn again at each change of figure kind would
    // stay in Qt's pixmap cache under a key of its own.
    const QIcon& dessin(int numero);
    void legende();

private:
    std::map<int, QIcon> dessins_;
};

// Called once the main window has made its menus: the buttons, and the figure menu of the active
// window merged into the menu bar between Fichier and Fenetre.
void installeMenusFigure(TFenetrePrincipale& principale);
TboutonsFigure& boutonsFigure(TFenetrePrincipale& principale);
// The figure window's menu, built on first use.
TmenuFigure& menuDeLaFigure(TFenetreFigureDunmarel& fenetre);

void legendeMenusFigure(TFenetreFigureDunmarel& fenetre);
// Every figure window's menu after a language change.
void legendeTousMenusFigure(TFenetrePrincipale& principale);
void metAjourMenusFigure(TFenetreFigureDunmarel& fenetre);
void metAjourBarreEtMenus(TFenetrePrincipale& principale);
// Steps of the timer after the items a missing figure window disables: gives the pending flag.
bool metAjourSurTic(TFenetrePrincipale& principale, bool enAttente);
// A figure button or menu item: its command to the active figure.
void reponseBoutonOuItemStandard(TFenetrePrincipale& principale, int commande);

}  // namespace shell
