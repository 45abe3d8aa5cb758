#pragma once
// The menu filter: tool window of kind 5. Two lists, the menu entries a figure allows and those
// it forbids; the user moves entries between them with ">>" and "<<" or by dragging, and Ok
// keeps the result as the figure's allowed commands (undoable, written with the figure).
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/widgetwindow.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vr {

constexpr std::uint8_t typeAnnexeFiltreMenus = 5;
constexpr std::uint16_t commandeFiltreMenus = 114;

// The line of a menu position: "2-1-1-9 A abscisse entière"; a sub-menu's is indented by seven
// blanks, and between "( " and " )" when only some of its commands are allowed.
std::string ligneFiltreMenus(std::uint16_t numero, bool enPartie);

class TBoiteFiltreMenu final : public plat::WidgetWindow {
public:
    explicit TBoiteFiltreMenu(std::int32_t numero);
    ~TBoiteFiltreMenu() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    // The allowed commands as the user has left them so far.
    const TensembleObjets& permises() const { return permises_; }
    bool annule() const { return annule_; }

    void prepareFiltreMenus();
    void remplitListesFiltre();
    void BoutonInterditClick();
    void BoutonPermisClick();
    void BoutonOkClick();
    void BoutonAnnulerClick();
    void BoutonAideClick();
    void FormCloseQuery();
    // Each list takes only what is dragged from the other; a drop acts as the button toward it.
    bool boiteListeAutorisesDragOver(const QObject* source) const;
    void boiteListeAutorisesDragDrop(const QObject* source);
    bool BoiteListeInterditsDragOver(const QObject* source) const;
    void BoiteListeInterditsDragDrop(const QObject* source);

private:
    class Liste;
    void appliqueFiltreMenus();
    void ferme();
    // The commands under the selected rows of the list.
    TensembleObjets ensembleChoisi(const QListWidget* liste, const std::vector<std::uint16_t>& numeros) const;

    std::int32_t numero_;
    std::vector<std::uint16_t> positions_;
    TensembleObjets permises_{};
    std::vector<std::uint16_t> numerosAutorises_;
    std::vector<std::uint16_t> numerosInterdits_;
    bool annule_ = true;
    bool fini_ = false;  // Ok or Cancel given: the close is on its way

    std::unique_ptr<QObject> liaison_;  // the connections die with it, before the widgets
    QPointer<QLabel> titreAutorises_, titreInterdits_;
    QPointer<QListWidget> autorises_, interdits_;
    QPointer<QPushButton> ok_, annuler_, aide_, interdit_, permis_;
};

// The open filter, null when none is.
TBoiteFiltreMenu* filtreMenusOuvert();
// Opens the filter of figure n, or shows again the tool window that figure already has.
void afficheFiltreMenus(std::int32_t numero);
// Closes and frees the open filter without storing anything.
void fermeFiltreMenus();
void remontreFiltreMenus();

}  // namespace vr
