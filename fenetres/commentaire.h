#pragma once
// A figure's comment: shown drawn, read-only, in the comment window, and edited as math-text
// source with a drawn preview and a palette of templates in the comment editor. Each library
// builds both with its own record: its phrases and tool-window kinds, its figures' comments,
// how its math text is measured and painted, its help.
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tablepartagee.h"
#include "fenetres/memo.h"
#include "fenetres/palettemodeles.h"
#include "platform/widgetwindow.h"

namespace fen {

constexpr std::size_t longueurMaxCommentaire = 65536;

struct TcrochetsCommentaire {
    std::uint8_t genreCommentaire = 0;
    std::uint8_t genreEditeur = 0;
    // The comment window's caption after the figure's title.
    std::uint16_t phraseCommentaire = 0;
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // The phrase with its "\r" marks as line breaks.
    std::string (*phraseAvecSautsDeLigne)(std::uint16_t numero) = nullptr;
    // The figure's record, to tell a figure put in the same slot from the one the editor serves;
    // null for a number that is no figure.
    const void* (*figure)(std::int32_t numero) = nullptr;
    std::string (*titre)(std::int32_t numero) = nullptr;
    // The figure's comment, empty when it has none.
    std::string (*commentaire)(std::int32_t numero) = nullptr;
    // The editor's text becomes the figure's comment, the figure marked modified and its host
    // told; false, the message shown and the former comment kept, when it is refused.
    bool (*applique)(std::int32_t numero, const std::string& texte) = nullptr;
    // The figure's drawing window, the owner of its tool window.
    plat::Hwnd (*fenetreFigure)(std::int32_t numero) = nullptr;
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    void (*aide)(plat::Hwnd fenetre, std::uint16_t contexte) = nullptr;
    // A math text's top, bottom and width in pixels, in the default font.
    void (*mesure)(const std::string& texte, std::int32_t& dessus, std::int32_t& dessous, std::int32_t& largeur) = nullptr;
    // The comment drawn in colour 1 and the default font, its top 5 pixels below the box's top
    // (dessus is its measured top): in the comment window, as the editor's preview.
    void (*peintCommentaire)(plat::Dc& dc, const std::string& texte, std::int32_t dessus) = nullptr;
    void (*peintApercu)(plat::Dc& dc, const std::string& texte, std::int32_t dessus) = nullptr;
    PeintEtiquetteModele peintEtiquette = nullptr;
    // The text drawn, put on the clipboard as a picture.
    void (*copieDessin)(const std::string& texte) = nullptr;
};

// Phrases and help of the windows.
enum : std::uint16_t {
    phraseCommentaireEditer = 231,
    phraseCommentaireSelectionnerTout = 11002,
    phraseCommentaireCopier = 11011,
    phraseCommentaireColler = 11012,
    phraseCommentaireAnnuler = 11015,
    phraseCommentaireAide = 11050,
    phraseCommentaireAppliquer = 11062,
    phraseCommentaireTexteModifie = 11161,
    phraseCommentaireCopierDessin = 11180,
    phraseCommentaireTexteEnLigne = 11183,
    phraseCommentaireTexteDessine = 11184,
    phraseCommentaireEdition = 11186,
};
constexpr std::uint16_t contexteAideCommentaire = 120;

class TFenCommentaire final : public plat::WidgetWindow {
public:
    TFenCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets);
    ~TFenCommentaire() override;
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    const std::string& texte() const { return texte_; }
    QWidget* paintBox() const { return paintBox_; }
    QScrollArea* scrollBox() const { return scrollBox_; }
    void PaintBox1Paint(plat::Dc& dc);

private:
    const TcrochetsCommentaire& crochets_;
    std::string texte_;
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
    std::int32_t numeroFigure_;
    QPointer<QScrollArea> scrollBox_;
    QPointer<QWidget> paintBox_;
};

class TFenEditCom final : public plat::WidgetWindow {
public:
    TFenEditCom(std::int32_t numero, const TcrochetsCommentaire& crochets);
    ~TFenEditCom() override;
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    MemoLimite* memo() const { return memo1_; }
    QWidget* paintBox() const { return paintBox_; }
    QScrollArea* scrollBox() const { return scrollBox_; }
    bool modifie() const { return modifie_; }
    bool apercuNonVide() const { return apercuNonVide_; }
    int hautPalette() const { return hautPalette_; }
    std::int32_t positionDefilement() const { return positionDefilement_; }

    // Opening's last steps: the text, the parent, the window shown, the memo focused.
    void ouvre();
    void insereModeleCommentaire(int i);
    void AppliquerClick();
    void prepareFermeture();
    // Its close box's question (the text changed), nothing closed: false when the user keeps it.
    bool accepteFermeture();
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

    const TcrochetsCommentaire& crochets_;
    const void* figure_;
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

// Opens the comment window of figure n as the one tool window; nothing for a number that is no
// figure or when the place is refused. Null when nothing opened.
TFenCommentaire* ouvreCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets,
                                  TFenCommentaire*& ouverte);
// The comment editor of figure n, the same way.
TFenEditCom* ouvreEditeurCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets, TFenEditCom*& ouvert);
// The open window hidden, detached and forgotten; freed once back in the event loop, since the
// close may come from one of its own handlers.
void fermeCommentaire(TFenCommentaire*& ouverte);
void fermeEditeurCommentaire(TFenEditCom*& ouvert);
// The editor's question before the program closes it; true when none is open.
bool editeurCommentaireAccepteFermeture(TFenEditCom* ouvert);
void remontreCommentaire(TFenCommentaire* ouverte);
// Shown again, the focus in its memo.
void remontreEditeurCommentaire(TFenEditCom* ouvert);

}  // namespace fen
