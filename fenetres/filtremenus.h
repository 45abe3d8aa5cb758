#pragma once
// The menu filter: two lists, the menu entries a figure allows and those it forbids; the user
// moves entries between them with ">>" and "<<" or by dragging, and Ok keeps the result as the
// figure's allowed commands (undoable, written with the figure). Each library builds it with its
// own record: its menu tree, its figures, its phrases and its tool-window kind.
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ensemble.h"
#include "base/tablepartagee.h"
#include "platform/widgetwindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace fen {

// What a library gives its menu filter. Every figure hook takes the figure number.
struct TcrochetsFiltreMenus {
    std::uint8_t genre = 0;          // the kind in the shared table
    std::uint16_t commandeAide = 0;  // the help topic
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // False when no figure has the number; otherwise its title prefix.
    bool (*titreFigure)(std::int32_t numero, std::string& titre) = nullptr;
    const std::vector<std::uint16_t>& (*positions)() = nullptr;  // every entry, in menu order
    base::Ensemble256 (*commandesDuMenu)(std::uint16_t code) = nullptr;
    std::string (*codeMenu)(std::uint16_t commande) = nullptr;
    bool (*estSousMenu)(std::uint16_t code) = nullptr;
    base::Ensemble256 (*permisesFigure)(std::int32_t numero) = nullptr;
    // Stores the set in the figure: menu dropped, undo step, menu states, modified flag, host.
    void (*stocke)(std::int32_t numero, const base::Ensemble256& permises) = nullptr;
    bool (*rectangleClient)(std::int32_t numero, plat::Rect& rectangle) = nullptr;
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    void (*aide)(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // Escape and F4 cancel, in the window and on its lists and buttons.
    bool echapAnnule = false;
};

// The line of a menu position: "2-1-1-9 A abscisse entière"; a sub-menu's is indented by seven
// blanks, and between "( " and " )" when only some of its commands are allowed.
std::string ligneFiltreMenus(std::string code, std::string_view phrase, bool sousMenu, bool enPartie);

class TBoiteFiltreMenu final : public plat::WidgetWindow {
public:
    TBoiteFiltreMenu(std::int32_t numero, const TcrochetsFiltreMenus& crochets);
    ~TBoiteFiltreMenu() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    // The allowed commands as the user has left them so far.
    const base::Ensemble256& permises() const { return permises_; }
    bool annule() const { return annule_; }

    void prepareFiltreMenus();
    void remplitListesFiltre();
    void BoutonInterditClick();
    void BoutonPermisClick();
    void BoutonOkClick();
    void BoutonAnnulerClick();
    void BoutonAideClick();
    void FormCloseQuery();
    // Esc or F4, where the library has them cancel. True when the key is taken.
    bool MaKeyDown(std::uint32_t touche);
    // Each list takes only what is dragged from the other; a drop acts as the button toward it.
    bool boiteListeAutorisesDragOver(const QObject* source) const;
    void boiteListeAutorisesDragDrop(const QObject* source);
    bool BoiteListeInterditsDragOver(const QObject* source) const;
    void BoiteListeInterditsDragDrop(const QObject* source);

private:
    class Liste;
    void appliqueFiltreMenus();
    void ferme();
    std::string ligneDe(std::uint16_t numero, bool enPartie) const;
    // The commands under the selected rows of the list.
    base::Ensemble256 ensembleChoisi(const QListWidget* liste, const std::vector<std::uint16_t>& numeros) const;

    std::int32_t numero_;
    const TcrochetsFiltreMenus* crochets_;
    std::vector<std::uint16_t> positions_;
    base::Ensemble256 permises_{};
    std::vector<std::uint16_t> numerosAutorises_;
    std::vector<std::uint16_t> numerosInterdits_;
    bool annule_ = true;
    bool fini_ = false;  // Ok or Cancel given: the close is on its way

    // The connections die with it, before the widgets; it watches the keys of the lists and buttons.
    std::unique_ptr<QObject> liaison_;
    QPointer<QLabel> titreAutorises_, titreInterdits_;
    QPointer<QListWidget> autorises_, interdits_;
    QPointer<QPushButton> ok_, annuler_, aide_, interdit_, permis_;
};

}  // namespace fen
