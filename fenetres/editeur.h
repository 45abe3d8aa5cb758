#pragma once
// The figure-text editor: a library's tool window, one at a time, owned by a figure window. The
// user reads and edits the whole text of the figure, inserts sentence templates and words from
// a tree, compares with or borrows from a second text loaded from a file, saves or prints either
// text and applies the edited text to the figure. Each library builds it with its own record:
// its phrases, its sentence tree, its reader and writer, its files, its help and its kind.
#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/tablepartagee.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QAction;
class QLabel;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace fen {

class MemoLimite;

constexpr std::size_t longueurMemoEditeur = 65000;

// One node of the sentence tree, in display order (parents before their children).
struct TnoeudPhrase {
    std::uint16_t phrase;
    std::uint8_t profondeur;  // 0 for the top groups
    bool motCle;
};
// The nodes of a tree written as phrase numbers, each followed by its children in parentheses,
// a star after a word's number.
std::vector<TnoeudPhrase> lisArbrePhrases(std::string_view arbre);

struct TcrochetsEditeur {
    std::uint8_t genre = 0;
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // The texts of the window's own questions.
    std::string (*phraseQuestion)(std::uint16_t numero) = nullptr;
    const std::vector<TnoeudPhrase>& (*noeuds)() = nullptr;
    std::string (*texteNoeud)(std::uint16_t phrase, bool motCle) = nullptr;
    int indentationArbre = 18;
    // The figure's record, to tell a figure put in the same slot from the one edited; null when
    // n is no figure.
    const void* (*figure)(std::int32_t numero) = nullptr;
    // What the editor opens on: false when no editor may open (the library said why); applique
    // when that text is applied as the window opens.
    bool (*texteAOuvrir)(std::int32_t numero, std::string& texte, bool& applique) = nullptr;
    std::string (*titre)(std::int32_t numero) = nullptr;
    std::string (*nomFichier)(std::int32_t numero) = nullptr;
    // The text put in place of the figure, the user asked first, its background colour kept;
    // false with the faulty line (0 when the user said No) otherwise.
    bool (*applique)(std::int32_t numero, const std::string& texte, std::int32_t& ligneFautive) = nullptr;
    // A chosen file read for a memo: false, texte as it was, when it may not load (the library
    // said why, or the user did not want its faulty text).
    bool (*charge)(const std::string& nom, std::string& texte) = nullptr;
    bool (*texteCorrect)(const std::string& texte) = nullptr;
    const char* filtre = "";
    const char* extension = "";
    void (*aide)(plat::Hwnd fenetre) = nullptr;
    plat::Hwnd (*fenetreFigure)(std::int32_t numero) = nullptr;
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
    // The components' names where the libraries' forms differ.
    const char* nomMemo = "memo";
    const char* nomLabelAutreTexte = "LabelNomAutreTexte";
    const char* nomFermerAutreTexte = "fermerAutreTexte";
    const char* nomListeDesPhrases = "Listedesphrases";
    // The hidden item that applies the second text.
    bool appliquerAutreTexte = true;
    // A caret at the very end of the text puts a sentence after the last line, not before it.
    bool phraseApresDerniereLigne = false;
    // Copy takes the main text's selection when no memo has the focus.
    bool copieDuTextePrincipal = false;
};

// A memo's selection counted as its text is: each line end two characters.
struct TselectionMemo {
    std::int32_t debut = 0;
    std::int32_t longueur = 0;
    bool operator==(const TselectionMemo&) const = default;
};

class TFenetreEditeur final : public plat::WidgetWindow {
public:
    TFenetreEditeur(std::int32_t numero, std::string_view texte, const TcrochetsEditeur& crochets);
    ~TFenetreEditeur() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigureEditee() const { return numeroFigureEditee_; }
    std::int32_t ligneFautive() const { return ligneFautive_; }
    bool texteModifie() const { return texteModifie_ != 0; }
    bool autreTexteModifie() const { return autreTexteModifie_ != 0; }
    const std::string& nomAutreTexte() const { return nomAutreTexte_; }
    // The texts of the two memos, their lines ending with CR LF.
    std::string texte() const;
    std::string autreTexte() const;
    TselectionMemo selectionTexte() const;

    // The steps of the opening that follow the window's making.
    void remplitArborescencePhrases();
    void interditCopie();
    // The kept text of a figure whose file failed to read, applied as the window opens.
    void appliqueAOuverture();
    // Its close box's questions (the text changed, the second text to save), nothing closed:
    // false when the user keeps the window.
    bool demandeFermeture();

private:
    class Liaison;
    friend class Liaison;
    friend void fermeEditeur(TFenetreEditeur*& ouvert);

    template <class F>
    void gere(F&& f);
    QAction* action(QWidget* menu, const char* nom, std::uint16_t phrase, std::function<void()> faire);
    void creeMenuFichier();
    void creeMenusEditionEtAide();
    void place(int largeurMemo);
    void elargit();
    std::int32_t largeurClient() const;
    MemoLimite* memoAvecFocus() const;
    bool figurePresente() const;
    int confirmation(std::uint16_t phrase);

    void AppliquerClick(bool autre);
    void ChargerClick(bool autre);
    bool litFichierChoisi(std::string& texte, std::string& nom);
    void montreAutreTexte(const std::string& nom);
    bool EnregistrerClick(bool autre);
    bool EnregistrersousClick(bool autre);
    bool texteAEnregistrer(const std::string& texte, std::string_view nom);
    void ImprimerClick(bool autre);
    // False when the second text stays open (the user cancelled, or it could not be saved).
    bool fermerAutreTexte();
    void ListedesphrasesClick();
    void FormCloseQuery();
    bool accepteFermeture();
    void ArborescenceDesPhrasesMouseDown(QTreeWidgetItem* noeud);
    void inserePhrase(const std::string& phrase);
    void insereMotAuCurseur(const std::string& mot);
    void selectionneLigne(MemoLimite& memo, std::int32_t ligne);
    void selectionChange(MemoLimite& memo);

    const TcrochetsEditeur& crochets_;
    const void* figureEditee_;
    std::int32_t numeroFigureEditee_;
    std::int32_t ligneFautive_ = 0;
    std::int32_t haut_ = 0;  // the window's top in its parent's client area
    std::uint8_t texteModifie_ = 0;
    std::uint8_t autreTexteModifie_ = 0;
    std::string nomAutreTexte_;

    QPointer<MemoLimite> memo_;
    QPointer<QSplitter> splitter_;
    QPointer<QWidget> panelAutreTexte_;
    QPointer<QLabel> labelNomAutreTexte_;
    QPointer<MemoLimite> memoAutreTexte_;
    QPointer<QTreeWidget> arborescence_;
    QPointer<QAction> listeDesPhrases_;
    std::vector<QPointer<QAction>> itemsAutreTexte_;  // the items of an open second text
    std::vector<QPointer<QAction>> itemsSauvegarde_;  // disabled when copying is forbidden
    // Carries the connections and the tree's mouse filter: gone first when the editor goes.
    std::unique_ptr<Liaison> liaison_;

    // Handlers under way; the editor closed meanwhile is deleted once the last one is over.
    int occupe_ = 0;
    bool abandonne_ = false;
};

// Opens the editor on figure n as its library's tool window, or brings it forward when that
// figure's window owns it. Nothing for a number that is no figure, nor without a widget
// application, nor when the library refuses the text. Null when nothing opened.
TFenetreEditeur* ouvreEditeur(std::int32_t numero, const TcrochetsEditeur& crochets, TFenetreEditeur*& ouvert);
// The open editor restored to its normal size and shown again.
void remontreEditeur(TFenetreEditeur* ouvert);
// The open editor hidden, detached from its parent, freed and forgotten: no question asked.
void fermeEditeur(TFenetreEditeur*& ouvert);
// Its close box's questions before the program closes it; true when none is open.
bool editeurAccepteFermeture(TFenetreEditeur* ouvert);

}  // namespace fen
