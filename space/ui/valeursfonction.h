#pragma once
// The space function by values: the editing model shared with the plane's editor, what Ok does
// to the figure, and its tool window of kind 138.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fenetres/valeursfonction.h"
#include "platform/widgetwindow.h"
#include "space/foundation/figure.h"
#include "space/model/stockfonctions.h"

class QAction;

namespace kr {

using EditionValFonKR = fen::EditionValFon<Tfonction>;

// Ok: the named object becomes the table's function by values, made anew, its table changed
// in place, or another construction redefined (then its own function slot is reused, so a full
// store does not refuse it). The figure is marked modified and its host told; the objects built
// on a redefined function are recomputed. 0, else the error (shown, except 534).
std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nom, const Tfonction& table, bool interpolee,
                                    std::uint8_t& objet);

class TFenetreValFonKR final : public plat::WidgetWindow {
public:
    // On a function by values of the figure (its name and table), else empty.
    TFenetreValFonKR(std::int32_t numero, std::uint8_t objet);
    ~TFenetreValFonKR() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    std::uint8_t objet() const { return objet_; }
    const Tfonction& table() const { return edition_.table(); }
    bool defaireActif() const;
    bool refaireActif() const;
    QLineEdit* editNom() const { return nom_; }
    QLineEdit* editAnteIm() const { return anteIm_; }
    QCheckBox* interpolation() const { return interpolation_; }
    QTableWidget* grille() const { return grille_; }

    void ajoutePointSaisi();
    void CollerClick();
    void CopierClick();
    void SelectionnerToutClick();
    void supprimeSelection();
    void DefaireClick();
    void RefaireClick();
    void BoutonOkClick();
    void boutonAnnulerClick();
    // A key pressed in the edit or grid of that name; true when the window took it.
    bool touche(QObject* controle, int touche);

private:
    class Liaison;
    QAction* action(QWidget* menu, const char* nom, std::uint16_t phrase, QKeyCombination raccourci,
                    void (TFenetreValFonKR::*faire)());
    void remplitGrille();
    void majActions();

    std::int32_t numeroFigure_;
    std::uint8_t objet_ = 0;
    EditionValFonKR edition_;
    QPointer<QLineEdit> nom_;
    QPointer<QLineEdit> anteIm_;
    QPointer<QCheckBox> interpolation_;
    QPointer<QTableWidget> grille_;
    QPointer<QAction> defaire_;
    QPointer<QAction> refaire_;
    std::unique_ptr<Liaison> liaison_;
};

TFenetreValFonKR* fenetreValFonOuverteKR();
// Opens the window on figure n: on the function the redefine dialog chose, else empty.
void afficheFenetreValFonKR(std::int32_t numero);
// The function by values the redefine dialog chose: the next window of its figure edits it.
void editeFonctionParValeursKR(TfigureKorimble& figure, int objet);
void fermeFenetreValFonKR();
void remontreFenetreValFonKR();
// Registers kind 138 and fills the dispatcher's hook.
void installeValeursFonction();

}  // namespace kr
