#pragma once
// The figure-text editor: the library's tool window of kind 6, one at a time, owned by a figure
// window. The user reads and edits the whole text of the figure, inserts sentence templates and
// keywords from a tree, compares with or borrows from a second text loaded from a file, saves or
// prints either text and applies the edited text to the figure.
#include <QPointer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"

class QAction;
class QLabel;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace fen {
class MemoLimite;
}

namespace vr {

using fen::MemoLimite;

constexpr std::uint8_t typeAnnexeEditeur = 6;
constexpr std::size_t longueurMaxMemoEditeur = 65000;
constexpr std::uint16_t contexteAideEditeur = 118;
// texteRefuse of a figure whose file was too long: its kept text stops at its last whole line.
constexpr std::uint8_t texteRefuseCoupe = 2;

// One node of the template tree, in display order (parents before their children).
struct TnoeudPhrase {
    std::uint16_t phrase;
    std::uint8_t profondeur;  // 0 for the five top groups
    bool motCle;
};
const std::vector<TnoeudPhrase>& noeudsArborescencePhrases();
// What a node shows in the current language: placeholders as " ? ", no '&'; a keyword between
// "..." and "...".
std::string afficheNoeudPhrase(std::uint16_t phrase, bool motCle);

class TFenetreEditeur final : public plat::WidgetWindow {
public:
    TFenetreEditeur(TfigureVarenda& figure, std::int16_t numero, std::string_view texte);
    ~TFenetreEditeur() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int16_t numeroFigureEditee() const { return numeroFigureEditee_; }
    std::int32_t ligneFautive() const { return ligneFautive_; }
    bool texteModifie() const { return texteModifie_ != 0; }
    bool autreTexteModifie() const { return autreTexteModifie_ != 0; }
    const std::string& nomAutreTexte() const { return nomAutreTexte_; }
    // The texts of the two memos, their lines ending with CR LF.
    std::string texte() const;
    std::string autreTexte() const;

    // The steps of the opening that follow the window's making.
    void remplitArborescencePhrases();
    void interditCopie();
    // The kept text of a figure whose file failed to read, applied as the window opens.
    void appliqueAOuverture();

private:
    void AppliquerClick(bool autre);
    class Liaison;
    friend class Liaison;

    template <class F>
    void gere(F&& f);
    QAction* action(QWidget* menu, const char* nom, std::uint16_t phrase, std::function<void()> faire);
    void creeMenuFichier();
    void creeMenusEditionEtAide();
    void place(int largeurMemo);
    void elargit();
    std::int32_t largeurClient() const;
    MemoLimite* memoAvecFocus() const;
    TfigureVarenda* figure() const;
    int confirmation(std::uint16_t phrase);

    void ChargerClick(bool autre);
    bool litFichierChoisi(std::string& nom, std::string& texte);
    void montreAutreTexte(const std::string& nom);
    bool EnregistrerClick(bool autre);
    bool EnregistrersousClick(bool autre);
    bool texteAEnregistrer(const std::string& texte);
    void ImprimerClick(bool autre);
    // False when the second text stays open (the user cancelled, or it could not be saved).
    bool fermerAutreTexte();
    void ListedesphrasesClick();
    void FormCloseQuery();
    void ArborescenceDesPhrasesMouseDown(QTreeWidgetItem* noeud);
    int ligneDuCurseur() const;
    void insereMotAuCurseur(const std::string& mot);
    void selectionneLigne(MemoLimite& memo, std::int32_t ligne);
    void selectionChange(MemoLimite& memo);

    TfigureVarenda* figureEditee_;
    std::int16_t numeroFigureEditee_;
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
    std::vector<QPointer<QAction>> itemsAutreTexte_;   // the five items of an open second text
    std::vector<QPointer<QAction>> itemsSauvegarde_;   // disabled when copying is forbidden
    // Carries the connections and the tree's mouse filter: gone first when the editor goes.
    std::unique_ptr<Liaison> liaison_;

    // Handlers under way; the editor closed meanwhile is deleted once the last one is over.
    int occupe_ = 0;
    bool abandonne_ = false;
    friend void fermeEditeurFigure();
};

// The open editor, null when none is.
TFenetreEditeur* fenetreEditeurOuverte();

// Opens the editor on figure n, or brings it forward when that figure's window owns it.
void afficheEditeurFigure(std::int32_t numero);
// The open editor restored to its normal size and shown again.
void remontreEditeurFigure();
// The open editor hidden, detached from its parent and freed: the library closes it, no
// question asked.
void fermeEditeurFigure();

// At unload: the editor goes without a question.
void libereEditeurFigure();

}  // namespace vr

VK_EXPORT void VRAfficheEditeurFigure(std::int16_t numero);
