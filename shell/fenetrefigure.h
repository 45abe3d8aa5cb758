#pragma once
// The window of one figure of either library in the main window's MDI area: it creates the
// figure with its own handle, paints it by asking its library, hands every event to the
// library's dispatcher as a message record, and runs the save, picture, print and close
// dialogues of its figure.
#include <QMdiSubWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "plane/model/figure.h"
#include "platform/filenames.h"
#include "platform/widgetwindow.h"

namespace shell {

constexpr std::uint8_t genrePlan = 1;
constexpr std::uint8_t genreEspace = 0;

// The shell's globals: the kind of the next figure window, the one-figure mode, the forced-close
// flag and the name the next figure window opens.
struct TglobauxShell {
    std::uint8_t genreProchaineFigure = genrePlan;
    bool modeUneFigure = false;
    bool fermetureForcee = false;
    std::string nomProchaineFigure;
    // Where the program lies, as the system names it: its help documents are there.
    plat::SystemName dossierProgramme;
};
TglobauxShell& globaux();

class TFenetrePrincipale;

class TFenetreFigureDunmarel : public plat::WidgetWindow {
public:
    // FormCreate: the figure is made in its library with this window's handle.
    explicit TFenetreFigureDunmarel(QMdiSubWindow* sousFenetre);
    ~TFenetreFigureDunmarel() override;

    std::int32_t numero() const { return numero_; }
    std::uint8_t genre() const { return genre_; }
    bool sansTitre() const { return sansTitre_; }
    // Its library found no text in the file it was made from.
    bool fichierRefuse() const { return fichierRefuse_; }
    void metSansTitre(bool s) { sansTitre_ = s; }
    const std::string& nomFichier() const { return nomFichier_; }
    void metNomFichier(const std::string& nom) { nomFichier_ = nom; }
    plat::Hwnd fenetrePrincipale() const { return fenetrePrincipale_; }
    void metFenetrePrincipale(plat::Hwnd f) { fenetrePrincipale_ = f; }
    QMdiSubWindow* sousFenetre() const { return sousFenetre_; }
    std::string legende() const;
    void metLegende(const std::string& legende);

    // The record handed to the figure's library.
    void traiteMessage();
    void envoieCommande(std::int32_t commande);

    std::string nomDeLaFigure() const;
    bool sauveFigureDeLaFenetre();
    bool sauveFigureSousDeLaFenetre();
    bool enregistreImageDeLaFenetre();
    void imprimeFigureDeLaFenetre();
    // annexeAccordee: the open tool window has agreed to close with the program (a quit), so it
    // no longer keeps its figure from closing.
    bool accepteFermeture(bool annexeAccordee = false);
    bool sauvegardeAproposer() const;
    void redessineFenetreFigure();
    bool figureDeLaFenetreModifiee() const;
    bool FormCloseQuery(bool annexeAccordee = false);
    void detruitFigureDeLaFenetre();

    plat::LResult handleMessage(std::uint32_t message, plat::WParam wParam, plat::LParam lParam) override;

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    void envoie(std::int32_t message, std::int32_t wParam, std::int32_t lParam);

    vr::TmessageFigure message_{};
    std::int32_t numero_ = 0;
    std::uint8_t genre_ = genrePlan;
    bool sansTitre_ = true;
    bool fichierRefuse_ = false;
    // A text for the editor, told while the figure was being made: opened once the figure exists.
    bool correctionEnAttente_ = false;
    plat::Hwnd fenetrePrincipale_ = 0;
    std::string nomFichier_;
    QMdiSubWindow* sousFenetre_;
};

// The MDI child frame: it owns the figure window and asks it before it closes.
class SousFenetreFigure : public QMdiSubWindow {
public:
    SousFenetreFigure();
    TFenetreFigureDunmarel* figure() const { return figure_.get(); }
    void installe(std::unique_ptr<TFenetreFigureDunmarel> figure) { figure_ = std::move(figure); }
    // Closes without asking again (the main window asked every figure already).
    void fermeSansDemander();
    // The size a cascade gives it: two thirds of the figure area.
    QSize sizeHint() const override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<TFenetreFigureDunmarel> figure_;
    bool demande_ = true;
};

}  // namespace shell
