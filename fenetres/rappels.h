#pragma once
// The recall list: every object of a figure that the user may see, as its definition, grouped
// under headers (predefined objects, created objects, displays, commands); read-only, filled once
// when it opens. Each library builds it with its own record: its phrases, its figure's groups,
// the list that measures and paints its mathematical text.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tablepartagee.h"
#include "fenetres/listemath.h"
#include "platform/widgetwindow.h"

class QLabel;


namespace fen {

// One header and the definitions under it, in object order.
struct TgroupeRappels {
    std::uint16_t entete{};  // its phrase
    std::vector<std::string> definitions;
};

struct TcontenuRappels {
    std::string titre;
    std::vector<TgroupeRappels> groupes;  // empty groups are left out
    std::uint16_t groupeEnHaut{};         // the header brought to the top on opening (0: none)
    bool nonValide = false;               // some object is invalid
    bool interditDePilotage = false;      // some free object may not be piloted
};

// What the list needs of one object of the figure.
struct TrappelObjet {
    bool affichage = false;
    bool commande = false;
    bool predefini = false;
    bool nonValide = false;
    bool interditDePilotage = false;
    std::string definition;
};
// The four groups in their order, empty, the created objects' brought to the top.
TcontenuRappels contenuRappelsVide(std::string titre);
// The object under its header (displays, commands, else predefined or created objects), in the
// order given; the labels' flags follow it.
void ajouteRappel(TcontenuRappels& contenu, TrappelObjet objet);

struct TcrochetsRappels {
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // The labels' phrases: some free object may not be piloted; some object is invalid.
    std::uint16_t phraseInterditDePilotage{};
    std::uint16_t phraseNonValide{};
    // False when n is no figure.
    bool (*remplit)(std::int32_t numero, TcontenuRappels& contenu) = nullptr;
    // The list of the rows, in the library's mathematical text; left empty, plain text.
    ListeMath* (*creeListe)(QWidget* parent) = nullptr;
    // Where the list lies in the figure's parent window, within its client area.
    std::int32_t gauche = 0, haut = 0;
    // The figure's parent window: the list lies in it, no larger than its client area.
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    bool (*rectangleParent)(std::int32_t numero, plat::Rect& rectangle) = nullptr;
    // The figure's drawing window, the owner of its tool window.
    plat::Hwnd (*fenetreFigure)(std::int32_t numero) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
};

// Phrases of the window.
enum : std::uint16_t {
    phraseRappelsObjetsDeLaFigure = 11163,
    phraseRappelsAucunObjet = 11164,
    phraseRappelsErreur = 11291,
    phraseRappelsObjetsPredefinis = 11322,
    phraseRappelsObjetsCrees = 11323,
    phraseRappelsAffichages = 11324,
    phraseRappelsCommandes = 11325,
};

class TFenRappels : public plat::WidgetWindow {
public:
    TFenRappels(std::int32_t numero, const TcrochetsRappels& crochets);
    ~TFenRappels() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numero_; }
    ListeMath* liste() const { return liste_; }
    // The list index of the header brought to the top, -1 when there is none.
    int indexEnHaut() const { return indexEnHaut_; }
    // The row texts ("$r" and its phrase for a header), and whether a row is a header.
    std::string texteLigne(int i) const;
    bool estEntete(int i) const;

    void remplit();
    // Scrolls so that the entry is the first one shown.
    void montreEnHaut(int entree);
    void FormResize();
    void FormCloseQuery();

private:
    void ajoute(std::string_view texte, bool entete);
    void permetToutEnHaut();

    std::int32_t numero_;
    const TcrochetsRappels& crochets_;
    std::vector<bool> entetes_;
    int indexEnHaut_ = -1;
    std::int32_t plusLarge_ = 0, hauteurTotale_ = 0;
    QPointer<QLabel> labelIndisponible_, labelNonValide_;
    QPointer<ListeMath> liste_;
};

// Opens the recall list of figure n as tool window of this kind; nothing for a number that is no
// figure; the system's message when the figure has no object to show. Null when nothing opened.
// The window is made by cree when given (the library's own kind of it).
TFenRappels* ouvreRappels(std::int32_t numero, std::uint8_t genre, const TcrochetsRappels& crochets,
                          TFenRappels*& ouverte, TFenRappels* (*cree)(std::int32_t numero) = nullptr);
// The open window hidden, detached, freed and forgotten.
void fermeRappels(TFenRappels*& ouverte);
void remontreRappels(TFenRappels* ouverte);

}  // namespace fen
