#pragma once
// What the expression editor and the math-text editor share: the window with its menu, the
// palette of eleven templates inserted through the clipboard, the picture copy, the keys and
// the protocol with the owner (the result in a global memory block, WM_KEYUP 1025 posted to the
// owner, which then calls the editor's Termine... entry point).
#include <QPointer>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "plane/mathtext/palettemodeles.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QAction;
class QLabel;

namespace vr {

// The pseudo key code of the notification to the owner.
constexpr plat::WParam toucheTexteModifie = 1025;

class TFenEditeurMath;

// The unit state of one editor: the open editor, the result waiting for its owner, and the two
// flags under which the editor's close query accepts.
struct UniteEditeur {
    TFenEditeurMath* editeur = nullptr;
    plat::HGlobal resultat = 0;
    bool dechargement = false;
    bool terminaison = false;
};
static_assert(std::is_trivially_destructible_v<UniteEditeur>, "an unload routine must find it intact");

// The owner's entry points: open (1 when an editor already exists, nothing done), hand over
// the result (the block, or 0; the editor is destroyed), and the library's unloading.
template <class Editeur>
std::int32_t afficheEditeur(UniteEditeur& unite, plat::Hwnd proprietaire, const char* texte);
plat::HGlobal termineEditeur(UniteEditeur& unite);
void libereEditeur(UniteEditeur& unite);

class TFenEditeurMath : public plat::WidgetWindow {
public:
    ~TFenEditeurMath() override;

    plat::Hwnd proprietaire() const { return proprietaire_; }
    // Cell 1 to 11 under a client point, strictly inside it; 0 elsewhere.
    int celluleSous(plat::Point p) const;
    plat::Rect rectangleCellule(int i) const;
    // Inserts the template through the clipboard, unless the text would pass the typing limit.
    void insereModele(int i);
    // Shows the editor inside the outermost ancestor of its owner, the focus in its field.
    void ouvre();

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

protected:
    // Placed at (125, haut), in the owner's outermost ancestor when it has one.
    TFenEditeurMath(UniteEditeur& unite, plat::Hwnd proprietaire, std::uint16_t phraseTitre,
                    std::uint16_t contexteAide, std::size_t limiteSaisie, int haut, int largeurClient,
                    int hauteurClient);

    // Menu, caption and palette, once the field exists; the palette starts under it.
    void installe(QWidget* champ, int basChamp);
    // The label's top, above which the separator runs.
    void placeSeparateur(int haut) { hautSeparateur_ = haut; }
    QLabel* etiquette(std::uint16_t phrase, int x, int y);

    // The field: its text (Windows-1252), its selection, an insertion at the caret.
    virtual std::string texteChamp() const = 0;
    virtual std::size_t longueurChamp() const = 0;
    virtual std::size_t longueurSelection() const = 0;
    virtual void insereDansChamp(const std::string& texte) = 0;
    // Paints what the form shows beyond the separator and the palette.
    virtual void peintApercu(plat::Dc& dc) {}
    virtual void CopierDessinClick() = 0;
    // The closing step: cancel true, apply false.
    virtual void preFermeture(bool annule) = 0;

    // Hands the result to the owner: a new block holding it, the editor hidden, WM_KEYUP 1025.
    void rendResultat(std::string_view resultat);
    void appelleAide();

    UniteEditeur& unite_;

private:
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;
    void PeintBoiteDeDialogue(plat::Dc& dc);
    void EditKeyDown(plat::WParam touche);
    void FormCloseQuery();
    void commandeChamp(const char* slot);

    plat::Hwnd proprietaire_;
    std::uint16_t contexteAide_;
    std::size_t limiteSaisie_;
    QPointer<QWidget> champ_;
    int hautPalette_ = 0;
    int hautSeparateur_ = 0;
};

template <class Editeur>
std::int32_t afficheEditeur(UniteEditeur& unite, plat::Hwnd proprietaire, const char* texte) {
    // Without a widget application no editor can show: the owner would wait for nothing.
    if (unite.editeur || !plat::widgetApplication()) return 1;
    auto* editeur = new Editeur(proprietaire, texte ? texte : "");
    unite.editeur = editeur;
    editeur->ouvre();
    return 0;
}

}  // namespace vr
