#pragma once
// The table of values: a grid of the values some objects of a figure take as a free real runs
// over start, start + step ... Each library builds it with its own record: how it reads its
// command object and computes the rows (putting the variable and its dependants back), its
// figures, its phrases, its tool-window kind and the sizes of its large drawing mode.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ensemble.h"
#include "base/tablepartagee.h"
#include "platform/widgetwindow.h"

class QAction;
class QTableWidget;

namespace fen {

using TcolonnesBrutes = std::vector<std::vector<std::string>>;  // [column][row]

struct TcrochetsTableau {
    std::uint8_t genre = 0;
    // The figure's record, to tell a figure put in the same slot from the one the table serves.
    const void* (*figure)(std::int32_t numero) = nullptr;
    // False when the object no longer reads as a table of values; else the column titles (the
    // variable first) and the number of rows.
    bool (*lit)(std::int32_t numero, std::uint8_t objet, std::vector<std::string>& titres, std::int32_t& lignes) = nullptr;
    // The texts of rows decalage + 1 .. decalage + lignes, one list per column ("*" for an
    // invalid object); the variable and what depends on it have their former values after.
    bool (*calcule)(std::int32_t numero, std::uint8_t objet, std::int32_t decalage, std::int32_t lignes,
                    TcolonnesBrutes& brutes) = nullptr;
    bool (*titreFigure)(std::int32_t numero, std::string& titre) = nullptr;
    bool (*traitsEpais)(std::int32_t numero) = nullptr;
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    bool (*rectangleClient)(std::int32_t numero, plat::Rect& rectangle) = nullptr;
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    bool (*pressePapiers)(plat::Hwnd proprietaire, std::string_view texte) = nullptr;
    // The close box: true when the close goes on.
    bool (*fermeture)(plat::WidgetWindow& fenetre) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // Large drawing mode: pixels per character, digit height, row height.
    std::int32_t largeurCaractereEpais = 30;
    std::int32_t pixelsEpais = 48;
    std::int32_t hauteurLigneEpais = 64;
    // Up and down past the first or last row shift the table.
    bool defilement = false;
};

// A column's digits after the point, as its command object stores them (a real).
std::uint8_t decimalesTableau(double d);

// The objects after the variable to compute again at each row, in order: those that depend on
// the variable and on which a column depends. antecedents(o) is o's whole set of antecedents;
// dernier the figure's last object.
std::vector<std::uint8_t> listeARecalculerTableau(std::uint8_t variable, const std::vector<std::uint8_t>& colonnes,
                                                  int dernier, const std::function<base::Ensemble256(int)>& antecedents);

// What a library does to its figure while the rows are computed.
struct TvariableTableau {
    double valeur = 0;
    std::uint8_t invalide = 0;
    std::uint16_t raison = 0;
};
// An object the rows compute again, as they found it: its reals and its invalid flag.
struct TobjetTableau {
    std::vector<double> reels;
    std::uint8_t invalide = 0;
    std::uint16_t raison = 0;
};
struct TcalculTableau {
    std::function<TvariableTableau()> lit;               // the variable as it is
    std::function<void(const TvariableTableau&)> remet;  // and as it is set
    std::function<void(std::uint8_t)> recalcule;
    std::function<std::string(std::size_t)> cellule;    // a column's text now, "*" for invalid
    // An object of the list as it is, and put back so; none: the list is only computed again.
    std::function<TobjetTableau(std::uint8_t)> litObjet{};
    std::function<void(std::uint8_t, const TobjetTableau&)> remetObjet{};
};

// litObjet and remetObjet for a library whose objects keep their reals in the figure's pool from
// their first one (objetNumero, reelNumero): the descriptor's count of reals, invalid flag and
// reason named.
template <auto nombreReels, auto invalide, auto raison, class Figure>
void objetsParDescripteur(TcalculTableau& calcul, Figure& f) {
    calcul.litObjet = [&f](std::uint8_t o) {
        const auto& d = objetNumero(f, o);
        TobjetTableau e{{}, d.*invalide, d.*raison};
        for (int k = 0; k < d.*nombreReels; ++k) e.reels.push_back(reelNumero(f, d.premierReel + k));
        return e;
    };
    calcul.remetObjet = [&f](std::uint8_t o, const TobjetTableau& e) {
        auto& d = objetNumero(f, o);
        for (std::size_t k = 0; k < e.reels.size(); ++k)
            reelNumero(f, d.premierReel + static_cast<int>(k)) = e.reels[k];
        d.*invalide = e.invalide;
        d.*raison = e.raison;
    };
}

// Rows premiere + 1 .. premiere + lignes, the variable at debut + (row - 1) x pas, the list
// computed again for each; the variable and the list are put back on every way out, a failed
// computation included. The list's objects get back the values they had before being computed
// again: a number in an interval whose bounds follow the variable rounds its own parameter at
// each row, and computed again only, would not come back to the value the figure writes.
void calculeLignesTableau(const TcalculTableau& calcul, const std::vector<std::uint8_t>& liste, std::size_t colonnes,
                          std::int32_t premiere, std::int32_t lignes, double debut, double pas,
                          TcolonnesBrutes& brutes);

// One column laid out: the cells right-aligned on their decimal point (a cell not beginning
// with "-" counts one blank more, so that signs line up), its first "." a "," when asked.
struct ColonneFormee {
    std::int32_t largeurTexte = 0;
    std::vector<std::string> cellules;
};
ColonneFormee formeColonne(const std::vector<std::string>& brutes, std::size_t longueurTitre, bool virgule);

// The text on the clipboard as plain text; false when the clipboard cannot be had.
bool texteDansPressePapiers(plat::Hwnd proprietaire, std::string_view texte);

class TFenetreDuTableauDeValeurs final : public plat::WidgetWindow {
public:
    TFenetreDuTableauDeValeurs(std::int32_t numero, std::uint8_t objet, const TcrochetsTableau& crochets);
    ~TFenetreDuTableauDeValeurs() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    const void* figure() const { return figure_; }
    std::uint8_t objetCommande() const { return objet_; }
    void suitObjet(std::uint8_t objet) { objet_ = objet; }
    std::int32_t decalage() const { return decalage_; }
    bool virguleDecimale() const { return virgule_; }
    std::int32_t largeurTotale() const { return largeurTotale_; }
    // The grid's text: row 0 the headings.
    std::string cellule(int ligne, int colonne) const;
    int lignes() const;
    int colonnes() const;

    // False, the window to be closed, when the object no longer reads as a table of values.
    bool prepare();
    bool remplit();
    // A scroll key on the grid's row (1..N): true when it shifted the table.
    bool toucheGrille(int touche, int ligne);
    void CopierLeTableauClick();
    void UtiliserlavirguleClick();
    void demandeFermeture();

private:
    class Grille;
    void FormResize();
    void montreCellules();

    const TcrochetsTableau* crochets_;
    const void* figure_;
    std::int32_t numeroFigure_;
    std::uint8_t objet_;
    std::int32_t N_ = 0;
    std::int32_t decalage_ = 0;
    std::int32_t largeurCaractere_ = 10;
    std::int32_t largeurTotale_ = 0;
    bool virgule_ = true;
    std::vector<std::vector<std::string>> cellules_;  // [row][column], row 0 the headings
    std::vector<std::int32_t> largeursPixels_;
    QPointer<QTableWidget> grille_;
    QPointer<QAction> itemVirgule_;
    std::unique_ptr<QObject> liaison_;
};

}  // namespace fen
