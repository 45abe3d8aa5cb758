#pragma once
// The Styles window: a palette of painted cells (colours, point marks, lines, frames, fills, hide
// and show, the figure's current colour). The chosen cell's style goes to the objects clicked in
// the figure or chosen in the recall chooser it opens beside itself. The figure's tool window of
// kind 4.
#include <QPointer>
#include <array>
#include <cstdint>

#include "plane/model/figure.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QPushButton;

namespace vr {

constexpr int nombreCasesStyle = 63;  // 0..61 styles, 62 the current colour
constexpr int caseCouleurCourante = 62;
constexpr int caseStyleInitiale = 43;

// One cell: its rectangle in the client area and the style code it gives (none for 62).
struct TcaseStyle {
    plat::Rect rectangle;
    std::uint8_t code;
};
// The cells of a palette of that client width, whose buttons stand at B.
std::array<TcaseStyle, nombreCasesStyle> casesStyle(std::int32_t largeur, std::int32_t b);

class TFenetreStyle final : public plat::WidgetWindow {
public:
    static constexpr std::int32_t largeurClient = 128, hauteurClient = 454;

    explicit TFenetreStyle(std::int32_t numero);
    ~TFenetreStyle() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    int caseCourante() const { return caseCourante_; }
    std::uint8_t couleurCourante() const { return couleurCourante_; }
    std::uint8_t codeCourant() const { return cases_[static_cast<std::size_t>(caseCourante_)].code; }
    const TcaseStyle& cellule(int i) const { return cases_.at(static_cast<std::size_t>(i)); }
    plat::Rect apercu() const { return apercu_; }
    std::int32_t baseB() const { return b_; }

    void prepareFenetreStyle();
    void PeintFenetreDeStyle(plat::Dc& dc);
    // The cell under the point, -1 for none.
    int caseSous(plat::Point p) const;
    void choisitCaseStyle(int cellule);
    void FormMouseDown(plat::Point p);
    void BoutonRappelClick();
    void BoutonAideClick();
    void quitteFenetreStyle();
    // 2025 from the chooser.
    void objetsChoisis(plat::LParam l);

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    template <class F>
    void gere(F&& f);
    TfigureVarenda* figure() const;
    void peintCase(plat::Dc& dc, int cellule, const plat::Rect& r) const;
    void repeint(const plat::Rect& r);
    void FormCloseQuery();
    bool chooserAMoi() const;

    std::int32_t numero_;
    const TfigureVarenda* figureChoisie_;
    int caseCourante_ = caseStyleInitiale;
    std::uint8_t couleurCourante_ = 0;
    std::array<TcaseStyle, nombreCasesStyle> cases_{};
    plat::Rect apercu_{};
    std::int32_t b_ = 0;

    QPointer<QPushButton> boutonRappel_, boutonAide_, boutonFermer_;
    class Liaison;
    std::unique_ptr<Liaison> liaison_;
    int occupe_ = 0;
    bool abandonne_ = false;
    friend void fermeFenetreStyle();
};

TFenetreStyle* fenetreStyleOuverte();

void afficheFenetreStyle(std::int32_t numero);
void remontreFenetreStyle();
void fermeFenetreStyle();
// The current cell's code; 0 when no palette is open.
std::uint8_t styleCourant();

// At load: kind 4 and the hooks that reach the palette.
void installeFenetreStyle();

}  // namespace vr
