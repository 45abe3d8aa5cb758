#pragma once
// The recall list: tool window of kind 3. Every object of a figure that the user may see, as
// its definition in mathematical text, grouped into predefined objects, created objects,
// displays and commands; read-only, filled once when it opens.
#include <QPointer>
#include <cstdint>
#include <memory>

#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/widgetwindow.h"

class QLabel;

namespace vr {

class ListeMath;

constexpr std::uint8_t typeAnnexeRappels = 3;

class TVRrappels final : public plat::WidgetWindow {
public:
    explicit TVRrappels(std::int32_t numero);
    ~TVRrappels() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    // The list index of the created objects' header, 0 when there is none.
    std::int32_t indexEnteteCrees() const { return indexEnteteCrees_; }
    ListeMath* liste() const;

    void remplitRappels();
    // Scrolls so that the entry is the first one shown.
    void montreEnHaut(int entree);
    void FormResize();
    void FormCloseQuery();

private:
    void ajouteEntree(std::string_view texte);
    void permetToutEnHaut();

    std::int32_t numero_;
    TensembleObjets eligibles_{}, predefinis_{}, crees_{}, commandes_{}, affichages_{};
    bool interditDePilotage_ = false;
    bool nonValide_ = false;
    std::int32_t indexEnteteCrees_ = 0;
    std::int32_t plusLarge_ = 0;
    std::int32_t hauteurTotale_ = 0;

    QPointer<QLabel> labelIndisponible_, labelNonValide_;
    QPointer<ListeMath> liste_;
};

// The open recall list, null when none is.
TVRrappels* rappelsOuverts();
// Opens the recall list of figure n; nothing for a number that is no figure.
void afficheRappels(std::int32_t numero);
void fermeRappels();
void remontreRappels();

}  // namespace vr

VK_EXPORT void VRAfficheRappels(std::int16_t numero);
