#pragma once
// The recall chooser "Rappels utiles": the objects a command may take, each row its recall
// definition as mathematical text. Opened for a selection command it is the figure's tool window
// (kind 2) and its Ok runs the command on the chosen objects; opened by the command dialog or the
// Styles window it is their companion and hands the chosen objects back through the figure's
// selection and message 2025 posted to its owner.
#include <QPointer>
#include <cstdint>
#include <string>

#include "plane/dialogs/listemath.h"
#include "plane/model/figure.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QPushButton;

namespace vr {

constexpr std::uint8_t typeAnnexeRappelsUtiles = 2;
// lParam of 2025 to the owner.
enum : std::int32_t {
    rappelsChoisis = 1002,
    rappelsAnnules = 1003,
    rappelsDoubleClic = 1007,
};

class TFenRaPour final : public plat::WidgetWindow {
public:
    TFenRaPour(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande, std::int32_t largeurProprietaire,
               std::uint16_t code);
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
    TfigureVarenda* figure() const;
    void prendSelection(TfigureVarenda& f);
    void agit(bool confirme);
    void termineRappelsUtiles();
    // Closed by the library: through the tool-window table when it is the figure's tool window,
    // so that the table does not keep its kind and a destroyed handle.
    void ferme();
    void FormCloseQuery();
    void FormResize();
    void ajouteLignes(const TfigureVarenda& f, bool avecAucun);

    std::int32_t numero_;
    const TfigureVarenda* figureChoisie_;
    plat::Hwnd proprietaire_;
    std::uint16_t commande_;
    std::int32_t largeurProprietaire_;
    bool pourAutreFenetre_;
    std::uint16_t code_;
    TensembleObjets eligibles_{};
    std::int32_t plusLarge_ = 0;
    std::int32_t hauteur_ = 0;
    bool annule_ = false;
    bool confirme_ = false;

    QPointer<QPushButton> boutonOk_, boutonAnnuler_, boutonAide_;
    QPointer<ListeMath> liste_;
    class Liaison;
    std::unique_ptr<Liaison> liaison_;

    int occupe_ = 0;
    bool abandonne_ = false;
    bool agitSurLaFigure_ = false;
    friend void fermeRappelsUtiles();
};

// The open chooser, null when none is.
TFenRaPour* rappelsUtilesOuverts();

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code);
// Another code for the open chooser: its rows are the objects of that code, or it closes when
// there is none.
void changeCodeRappelsUtiles(std::uint16_t code);
// The close and show-again operations of kind 2; the dialog and the Styles window close their
// companion with the first.
void fermeRappelsUtiles();
void remontreRappelsUtiles();

// Command 106: the recall definitions of the figure's selection, drawn, on the clipboard; false
// when nothing is chosen or the copy is refused.
bool copieRappelsChoisis(const TfigureVarenda& figure);
// Its text: "$N$n", then the definitions separated by CR LF; empty when nothing is chosen.
std::string texteRappelsChoisis(const TfigureVarenda& figure);

// At load: kind 2 and the hooks that reach the chooser.
void installeRappelsUtiles();

}  // namespace vr
