#pragma once
// The table of values: tool window of kind 9. A grid lists the values of some objects of the
// figure as a free real takes the values start, start + step ... Each computation sets the
// variable on the live figure, recomputes only what lies between it and the listed objects,
// and puts everything back as it was.
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/export.h"
#include "plane/model/figure.h"
#include "plane/model/renumerotation.h"
#include "platform/widgetwindow.h"

class QAction;
class QTableWidget;

namespace vr {

constexpr std::uint8_t typeAnnexeTableauDeValeurs = 9;
constexpr int colonnesMaxTableau = 7;  // the variable and six listed objects
constexpr int lignesMaxTableau = 500;

// What a table-of-values command object asks, read again before each computation.
struct LectureTableau {
    std::uint8_t variable = 0;
    std::vector<std::uint8_t> objets;  // column 0 the variable, then the listed objects
    std::vector<std::uint8_t> decimales;
    std::int32_t lignes = 0;
    double debut = 0;
    double pas = 0;
};
// False when the object is no table of values over a free real that can be computed: erreur
// then holds the message to show and nom its "#1".
bool litObjetTableau(const TfigureVarenda& figure, int objet, LectureTableau& lecture, std::uint16_t& erreur,
                     std::string& nom);

// The objects to recompute when the variable changes, in increasing order: those built from
// the variable that the listed objects are built from.
std::vector<std::uint8_t> listeARecalculer(const TfigureVarenda& figure, const LectureTableau& lecture);

class TFenetreDuTableauDeValeurs final : public plat::WidgetWindow {
public:
    TFenetreDuTableauDeValeurs(TfigureVarenda& figure, std::int32_t numero, std::uint8_t objet);
    ~TFenetreDuTableauDeValeurs() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    TfigureVarenda* figure() const { return figure_; }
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

    TfigureVarenda* figure_;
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

TFenetreDuTableauDeValeurs* tableauDeValeursOuvert();

// Opens the table of the command object of figure n; a table already open is replaced.
void afficheTableauDeValeurs(std::int32_t numero, int objet);
void prepareTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre);
void remplitTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre);
void fermeTableauDeValeurs();
void remontreTableauDeValeurs();
// Objects of the table's figure renumbered: the table follows its object, and closes when it
// is deleted.
void renumeroteTableauDeValeurs(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux);

}  // namespace vr

VK_EXPORT void DemandeFermetureFenetreDuTableauDeValeurs();
