#pragma once
// The recall chooser "Rappels utiles": the objects a command may take, each row its recall
// definition as mathematical text. Opened for a selection command it is the figure's tool window
// and its Ok runs the command on the chosen objects; opened by the command dialog or the Styles
// window it is their companion and hands the chosen objects back through the figure's selection
// and message 2025 posted to its owner. Each library builds it with its own record: its figures,
// phrases, eligibility, commands and math text.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tablepartagee.h"
#include "fenetres/listemath.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QPushButton;

namespace fen {

// lParam of 2025 to the owner.
enum : std::int32_t {
    rappelsChoisis = 1002,
    rappelsAnnules = 1003,
    rappelsDoubleClic = 1007,
};

// Commands the chooser knows by number, the same in both libraries.
enum : std::uint16_t {
    commandeRappelsPiloter = 77,
    commandeRappelsTrace = 84,
    commandeRappelsStyle = 88,
    commandeRappelsCopie = 106,
};

// Phrases of the chooser.
enum : std::uint16_t {
    phraseRappelsUtilesAucun = 4416,
    phraseRappelsUtilesErreur = 11114,
    phraseRappelsUtilesAucunObjet = 11164,
    phraseRappelsUtilesAide = 11251,
    phraseRappelsUtilesAnnuler = 11252,
    phraseRappelsUtilesTitre = 11326,
};

// The selection commands: titled by their own caption, run on the chosen objects by Ok.
bool commandeTitreeRappels(std::uint16_t commande);
bool commandeAppliqueeRappels(std::uint16_t commande);

// The text of the copied recalls: "$N$n", then the definitions separated by CR LF; whole
// definitions only, within the copy's work buffer of 80,000 characters; empty when none fits.
std::string texteRappels(const std::vector<std::string>& definitions);

struct CrochetsRappelsUtiles {
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // The list of the rows, in the library's mathematical text; left empty, plain text.
    ListeMath* (*creeListe)(QWidget* parent) = nullptr;
    // Figure n as an identity, null when there is none: a figure replaced under its number is
    // another one.
    const void* (*figure)(std::int32_t numero) = nullptr;
    // The figure's objects of an eligibility code, in increasing number.
    std::vector<std::uint8_t> (*eligibles)(std::int32_t numero, std::uint16_t code) = nullptr;
    std::string (*definition)(std::int32_t numero, std::uint8_t objet) = nullptr;
    // The figure's pending selection command.
    void (*commandeEnAttente)(std::int32_t numero, std::uint16_t commande) = nullptr;
    std::uint8_t (*objetPilote)(std::int32_t numero) = nullptr;
    bool (*dansSelectionTrace)(std::int32_t numero, std::uint8_t objet) = nullptr;
    // The figure's selection set made of these objects.
    void (*choisit)(std::int32_t numero, const std::vector<std::uint8_t>& objets) = nullptr;
    // The chosen style given to the selection; the selection command run on it; the selection's
    // recalls copied (false when refused).
    void (*appliqueStyle)(std::int32_t numero) = nullptr;
    void (*appliqueCommande)(std::int32_t numero) = nullptr;
    bool (*copieRappels)(std::int32_t numero) = nullptr;
    // A hosted figure's host told that the figure changed.
    void (*previentHote)(std::int32_t numero) = nullptr;
    void (*aide)(plat::Hwnd fenetre, std::uint16_t commande) = nullptr;
    // The figure's parent window: the chooser lies in it, within its client area.
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    bool (*rectangleParent)(std::int32_t numero, plat::Rect& rectangle) = nullptr;
    // The figure's drawing window, the owner of its tool window.
    plat::Hwnd (*fenetreFigure)(std::int32_t numero) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // The library's manager closes its open tool window (the chooser's kind among them).
    void (*fermeFenetreAnnexe)() = nullptr;
    // The chooser's kind as a tool window of its own.
    std::uint8_t genre = 0;
};

class TFenRaPour;
class FiltreTouches;

// One library's chooser: at most one open.
class RappelsUtiles {
public:
    // The window made for an opening; left empty, the shared one.
    using Fabrique = TFenRaPour* (*)(RappelsUtiles& bibliotheque, std::int32_t numero, plat::Hwnd proprietaire,
                                     std::uint16_t commande, std::int32_t largeurProprietaire, std::uint16_t code);
    constexpr explicit RappelsUtiles(const CrochetsRappelsUtiles& crochets, Fabrique fabrique = nullptr)
        : crochets_(crochets), fabrique_(fabrique) {}

    const CrochetsRappelsUtiles& crochets() const { return crochets_; }
    TFenRaPour* ouvert() const { return ouvert_; }

    // Opens the chooser: as the figure's tool window when the owner width is 0, else beside the
    // owner. The system's message when no object qualifies; nothing when one is open already.
    void affiche(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                 std::int32_t largeurProprietaire, std::uint16_t code);
    // Another code for the open chooser: its rows are the objects of that code, or it closes
    // when there is none.
    void changeCode(std::uint16_t code);
    // The close and show-again operations of its kind; the dialog and the Styles window close
    // their companion with the first.
    void ferme();
    void remontre();
    // The open chooser serves this window.
    bool sert(plat::Hwnd fenetre) const;
    // The objects of figure n no longer are what the rows name: an open chooser of it ends as
    // cancelled.
    void objetsPerdus(std::int32_t numero);

private:
    const CrochetsRappelsUtiles& crochets_;
    Fabrique fabrique_;
    TFenRaPour* ouvert_ = nullptr;
};

class TFenRaPour : public plat::WidgetWindow {
public:
    TFenRaPour(RappelsUtiles& bibliotheque, std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
               std::int32_t largeurProprietaire, std::uint16_t code);
    ~TFenRaPour() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    std::uint16_t commande() const { return commande_; }
    plat::Hwnd proprietaire() const { return proprietaire_; }
    std::uint16_t code() const { return code_; }
    bool pourAutreFenetre() const { return pourAutreFenetre_; }
    ListeMath* liste() const { return liste_; }
    // The object of each row, in order (0 for "aucun").
    std::vector<std::uint8_t> objetsDesLignes() const;

    void remplitRappelsUtiles();
    void changeCode(std::uint16_t code);
    void ajusteALaFigure();

    // What the user does.
    void BoutonOkClick();
    void ListeRappelsDblClick();
    void BoutonAnnulerClick();
    void BoutonAideClick();
    // Esc or F4: a cancel. True when the key is taken.
    bool MaKeyDown(std::uint32_t touche);

    // The figure's objects no longer are what the rows name: cancelled, then closed.
    void objetsPerdus();

private:
    template <class F>
    void gere(F&& f);
    bool figurePresente() const;
    void agit(bool confirme);
    void termineRappelsUtiles();
    // Closed by the library: through the tool-window table when it is the figure's tool window,
    // so that the table does not keep its kind and a destroyed handle.
    void ferme();
    void FormCloseQuery();
    void FormResize();
    void ajouteLignes(bool avecAucun);
    std::string phrase(std::uint16_t n) const;

    RappelsUtiles& bibliotheque_;
    const CrochetsRappelsUtiles& crochets_;
    std::int32_t numero_;
    const void* figureChoisie_;
    plat::Hwnd proprietaire_;
    std::uint16_t commande_;
    std::int32_t largeurProprietaire_;
    bool pourAutreFenetre_;
    std::uint16_t code_;
    std::int32_t plusLarge_ = 0;
    std::int32_t hauteur_ = 0;
    bool annule_ = false;
    bool confirme_ = false;

    QPointer<QPushButton> boutonOk_, boutonAnnuler_, boutonAide_;
    QPointer<ListeMath> liste_;
    std::unique_ptr<FiltreTouches> liaison_;

    int occupe_ = 0;
    bool abandonne_ = false;
    bool agitSurLaFigure_ = false;
    friend class RappelsUtiles;
};

}  // namespace fen
