#pragma once
// A figure's comment: shown drawn in the comment window (tool window kind 8), edited as
// math-text source with a drawn preview in the comment editor (kind 11).
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <cstdint>
#include <memory>
#include <string>

#include "base/export.h"
#include "plane/mathtext/memo.h"
#include "plane/model/figure.h"
#include "platform/widgetwindow.h"

namespace vr {

constexpr std::uint8_t typeAnnexeCommentaire = 8;
constexpr std::uint8_t typeAnnexeEditeurCommentaire = 11;
constexpr std::size_t longueurMaxCommentaire = 65536;

class TVRFenCommentaire final : public plat::WidgetWindow {
public:
    TVRFenCommentaire(TfigureVarenda& figure, std::int32_t numero);
    ~TVRFenCommentaire() override;
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    const std::string& texte() const { return texte_; }
    QWidget* paintBox() const { return paintBox_; }
    QScrollArea* scrollBox() const { return scrollBox_; }
    void PaintBox1Paint(plat::Dc& dc);

private:
    std::string texte_;
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
    std::int32_t numeroFigure_;
    QPointer<QScrollArea> scrollBox_;
    QPointer<QWidget> paintBox_;
};

class TFenEditCom final : public plat::WidgetWindow {
public:
    TFenEditCom(TfigureVarenda& figure, std::int32_t numero);
    ~TFenEditCom() override;
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    MemoLimite* memo() const { return memo1_; }
    QWidget* paintBox() const { return paintBox_; }
    QScrollArea* scrollBox() const { return scrollBox_; }
    bool modifie() const { return modifie_; }
    int hautPalette() const { return hautPalette_; }
    std::int32_t positionDefilement() const { return positionDefilement_; }

    // Opening's last steps: the text, the parent, the window shown, the memo focused.
    void ouvre();
    void insereModeleCommentaire(int i);
    void AppliquerClick();
    void prepareFermeture();
    void PaintBox1Paint(plat::Dc& dc);

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    class Liaison;
    void mesureApercu();
    void Memo1Change();
    void FormResize();
    void FormCloseQuery();
    void EditKeyDown(plat::WParam touche);
    void aide();

    TfigureVarenda* figure_;
    std::int32_t numeroFigure_;
    int hautPalette_ = 0;
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
    bool apercuNonVide_ = false;
    std::string copieTravail_;
    bool chargement_ = false, annule_ = false, modifie_ = false, pret_ = false;
    std::int32_t positionDefilement_ = 0;
    QPointer<QLabel> expressionEnLigne_;
    QPointer<QLabel> expressionDessinee_;
    QPointer<MemoLimite> memo1_;
    QPointer<QScrollArea> scrollBox_;
    QPointer<QWidget> paintBox_;
    std::unique_ptr<Liaison> liaison_;
};

TVRFenCommentaire* fenetreCommentaireOuverte();
TFenEditCom* editeurCommentaireOuvert();

void afficheCommentaire(std::int32_t numero);
void fermeCommentaire();
void remontreCommentaire();
void afficheEditeurCommentaire(std::int32_t numero);
void fermeEditeurCommentaire();
void remontreEditeurCommentaire();
void prepareFermeture(TFenEditCom& editeur);

}  // namespace vr

VK_EXPORT void VRAfficheCommentaire(std::int16_t numero);
