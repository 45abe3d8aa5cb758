#pragma once
// The command dialog: the library's tool window of kind 1, one at a time, serving one figure.
// It lays itself out from the dialog model of the figure's pending command, takes typed answers
// and the names of objects clicked in the figure, previews an expression field, and on Ok hands
// the answers to the figure model.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "plane/model/figure.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vr {

constexpr std::uint8_t typeAnnexeDialogueCommande = 1;
constexpr int nombreEditsDialogue = 10;
constexpr int nombreExemplesDialogue = 8;

// lParam of WM_OBJETS_CHOISIS: clicked in the figure or confirmed in the chooser, chooser
// cancelled, chooser double click.
constexpr plat::LParam objetsChoisis = 1002;
constexpr plat::LParam choixAnnule = 1003;
constexpr plat::LParam choixDoubleClic = 1007;

// The layout, in client pixels, kept between laying out and painting.
struct DispositionDialogue {
    std::int32_t largeur = 0, hauteur = 0;  // W and H
    std::int32_t bandeConseil = 0, largeurConseil = 0, xConseil = 0;
    std::int32_t largeurBandeListes = 0, hauteurBandeListes = 0;
    std::int32_t gaucheBandeRepUA = 0, largeurBandeRepUA = 0;
    std::int32_t gaucheBandeUL = 0, largeurBandeUL = 0;
    std::string inviteRepUA, inviteUL;
    std::array<std::string, nombreEditsDialogue + 1> invites{};
    std::array<std::int32_t, nombreEditsDialogue + 1> yInvite{}, gaucheEdit{}, hautEdit{}, largeurEdit{};
    std::int32_t colonne = 0;  // C, the fields column width
    std::int32_t xInvite = 0;
    std::int32_t hautGroupe = 0, hauteurGroupe = 0;
    bool rangeeExemples = false;
    std::int32_t hautExemples = 0, basExemples = 0;
    std::array<std::int32_t, nombreExemplesDialogue> gaucheExemple{}, droiteExemple{};
};

class TFenDialog final : public plat::WidgetWindow {
public:
    TFenDialog();
    ~TFenDialog() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    const TmodeleDialogue& modele() const { return modele_; }
    const DispositionDialogue& disposition() const { return dispo_; }
    std::uint8_t champCourant() const { return champCourant_; }
    bool attendCommandeObjet() const { return attendCommandeObjet_; }
    bool listeFinaleMontree() const { return listeFinaleMontree_; }

    // Lays the window out for the figure's pending command and shows it, field 1 focused.
    void prepareFenetreDialogue();
    // The Ok road; true when the dialog is finished.
    bool valideDialogue();
    void insereDansChampCourant(std::string_view texte);
    void litChampsDialogue();
    // Field k (1..the field count) focused and current.
    void activeChampCourant(int k);
    void quitteDialogue();

private:
    class Liaison;
    friend class Liaison;
    friend void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande);
    friend void fermeDialogueCommande();
    friend void remontreDialogueCommande();
    friend std::uint16_t codeEligibiliteChampCourant(const TfigureVarenda& figure);

    template <class F>
    void gere(F&& f);
    TfigureVarenda* figure() const;
    QLineEdit* edit(int k) const;

    void disposeModele();
    void placeControles();
    void EditEnter(int tag);
    void changeChamp(int nouveau);
    void EditKeyDown(int touche, int tag);
    void FormMouseDown(std::int32_t x, std::int32_t y);
    void recoitObjetsCliques(plat::LParam origine);
    void BoutonExpressionClick();
    void BoutonRappelsClick();
    void BoutonAideClick();
    void BoutonAnnulerClick();
    void Entree();
    void asteriqueEnfonce(std::int32_t x, std::int32_t y);
    void asteriqueRelache();
    void FormCloseQuery();

protected:
    // PeintBoiteDeDialogue.
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    std::int32_t numeroFigure_ = 0;
    TfigureVarenda* figureServie_ = nullptr;
    TmodeleDialogue modele_{};
    std::uint8_t champCourant_ = 1;
    std::uint8_t champPrecedent_ = 1;
    bool dialogueAnnule_ = false;
    bool attendCommandeObjet_ = false;
    bool listeFinaleMontree_ = false;
    bool avecExpression_ = false;
    // Command 91 chose a function given by values: its window opens when the dialog closes.
    bool ouvreFonctionParValeurs_ = false;
    std::string texteNote_;
    DispositionDialogue dispo_;

    std::array<QPointer<QLineEdit>, nombreEditsDialogue + 1> edits_{};
    QPointer<QComboBox> comboRepUA_, comboUL_;
    QPointer<QPushButton> boutonOk_, boutonAnnuler_, boutonAide_, boutonExpression_, boutonRappels_, boutonAsterisque_;
    std::unique_ptr<Liaison> liaison_;

    // Handlers under way; the dialog closed meanwhile is deleted once the last one is over.
    int occupe_ = 0;
    bool abandonne_ = false;
};

// The open dialog, null when none is.
TFenDialog* dialogueCommandeOuvert();

// Opens the dialog of a command for figure n (1..64), or shows again the tool window that
// figure's window already has.
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande);
// Shows the open dialog again, its current field focused.
void remontreDialogueCommande();
// Hides and frees the dialog: the library closes it, no question asked.
void fermeDialogueCommande();
// The eligibility code of the open dialog's current field for picking in that figure.
std::uint16_t codeEligibiliteChampCourant(const TfigureVarenda& figure);

// At library load: kind 1 in the tool-window table and the hooks of the dispatcher and picking.
void installeDialogueCommande();

}  // namespace vr
