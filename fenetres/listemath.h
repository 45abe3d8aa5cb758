#pragma once
// A list whose rows are lines of mathematical text, each as high as its own text, painted
// through a DC on the list's painter: white with one colour of text, or, selected, the system's
// highlight with white text. Each row carries a number of the caller's (an object, say). The
// library measures and draws its own mathematical text through a record of hooks.
#include <QListWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"

namespace fen {

// One measured line: its width, its top (0 or negative) and bottom, and its text as the library
// keeps it.
struct LigneMath {
    std::int32_t largeur = 0;
    std::int32_t dessus = 0;
    std::int32_t dessous = 0;
    std::string texte;
};

struct CrochetsListeMath {
    // The line of a text, measured. Left empty: plain text in the list's font.
    void (*mesure)(LigneMath& ligne, std::string_view texte) = nullptr;
    // The line drawn with its origin at (x, y): its top lies at y + dessus.
    void (*dessine)(const LigneMath& ligne, plat::Dc& dc, plat::Colorref couleur, std::int32_t x,
                    std::int32_t y) = nullptr;
};

class ListeMath : public QListWidget {
public:
    explicit ListeMath(const CrochetsListeMath& crochets, QWidget* parent = nullptr);
    ~ListeMath() override;

    // Every row forgotten.
    void vide();
    // A row measured from its text; its index.
    int ajoute(std::string_view texte, std::int32_t donnee = 0);
    int ajoute(LigneMath ligne, std::int32_t donnee = 0);
    int nombre() const { return static_cast<int>(lignes_.size()); }
    const LigneMath& ligne(int i) const { return lignes_.at(static_cast<std::size_t>(i)); }
    std::int32_t donnee(int i) const { return donnees_.at(static_cast<std::size_t>(i)); }
    // A row's text up to its first NUL.
    std::string texte(int i) const;

    // A row's height: its text's bottom less its top.
    static int hauteurLigne(const LigneMath& ligne) { return ligne.dessous - ligne.dessus; }

    // Several rows (click, Ctrl and Shift as usual), or one.
    void choixMultiple(bool multiple);
    // Read-only: selected rows are painted as the others.
    void lectureSeule(bool seule) { lectureSeule_ = seule; viewport()->update(); }
    bool estLectureSeule() const { return lectureSeule_; }
    bool estChoisie(int i) const;
    void choisit(int i, bool choisie);
    std::vector<int> choisies() const;
    // Scrolls so that the row is the first one shown.
    void montreEnHaut(int i);

    // The colour of unselected rows' text (RGB); blue by default.
    void couleurTexte(plat::Colorref c) { couleurTexte_ = c; viewport()->update(); }
    plat::Colorref couleurTexte() const { return couleurTexte_; }
    // Where a row's text starts, from the row's left.
    static constexpr int marge = 10;

    // Paints row i into its rectangle, as the list does.
    void peintLigne(plat::Dc& dc, int i, const plat::Rect& rectangle, bool choisie) const;

    // A key pressed in the list (virtual key); true when it is taken, so the list leaves it.
    std::function<bool(std::uint32_t touche)> toucheBas;
    // A double click on a row.
    std::function<void()> doubleClic;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    class Delegue;
    const CrochetsListeMath& crochets_;
    std::vector<LigneMath> lignes_;
    std::vector<std::int32_t> donnees_;
    plat::Colorref couleurTexte_;
    bool lectureSeule_ = false;
};

}  // namespace fen
