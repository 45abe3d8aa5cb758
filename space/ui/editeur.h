#pragma once
// The figure-text editor of a space figure (tool window of kind 134): the shared editor window
// with the space's phrases, sentence tree, reader and writer; and its rules that do not depend
// on the window: the apply that keeps the figure's background colour and tells which line to
// select, the auxiliary file's label, the texts of the sentence tree and where a sentence goes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/export.h"
#include "fenetres/editeur.h"
#include "space/foundation/figure.h"

namespace kr {

// Characters of the editor's main text.
inline constexpr std::size_t capaciteMemoEditeur = 65000;

struct SelectionEditeur {
    std::int32_t debut = 0;
    std::int32_t longueur = 0;
};

// Line `ligne` (1-based) of the text as the editor selects it: every line before it counted with
// two characters for its end.
SelectionEditeur selectionDeLigne(std::string_view texte, std::int32_t ligne);

// What the editor opens on: the figure's kept text (which the figure then forgets), else its
// whole text as the writer makes it, longer than a file may be for a figure too large to be
// saved. 0, or 535 shown when the writer refuses a line: no editor opens then.
// appliqueAOuverture says whether the kept text is applied at once: never a text cut short.
std::uint16_t texteAOuvrirEditeur(TfigureKorimble& figure, std::string& texte, bool& appliqueAOuverture);

// A figure file loaded into the editor: false, texte as it was, for a file missing or unreadable
// (11112 "Chargement impossible" and its name shown), one of 65,536 characters or more (535), or a
// faulty text the user does not want (11159, anything but Yes).
bool chargeFichierEditeur(const std::string& nom, std::string& texte);

// Applies the editor's text asking the user first; the figure's background colour is kept
// whatever the text says. On a faulty line, `selection` holds that line.
bool appliqueTexteEditeur(TfigureKorimble& figure, const std::string& texte, std::int32_t& ligneFautive,
                          SelectionEditeur& selection);

// The auxiliary file's label: a name longer than 50 characters shows "..." and its last 48.
std::string libelleFichierAuxiliaire(std::string_view nom);

// A sentence tree entry's text from its phrase: "&" dropped, "#" and the character after it shown
// as " ? ", a word between "..." marks; the background-colour sentence ends with "couleur RVB(".
std::string texteEntreeArbre(std::uint16_t numeroPhrase, bool mot);

// A sentence from the tree put as a new line before the line that holds the caret; caret at the
// very end or empty text: after the last line. `caret` receives the start of the new line.
std::string insereLigneAuCaret(std::string_view texte, std::int32_t& caret, std::string_view phrase);

// The sentence tree's 389 entries, in display order.
const std::vector<fen::TnoeudPhrase>& noeudsArbreEditeur();
// The tree freed: what the library does as it unloads.
void libereArbreEditeur();

// The open editor, null when none is.
fen::TFenetreEditeur* editeurFigureOuvert();
// Opens the editor on figure n, or brings it forward when that figure's window owns it; nothing
// for a number that is no figure, nor for a figure whose text the writer refuses (535 shown).
void afficheEditeurFigure(std::int32_t numero);
void remontreEditeurFigure();
// Hidden, detached and freed without a question.
void fermeEditeurFigure();
// The editor's close-box questions before the program closes it: false when the user keeps it.
bool editeurFigureAccepteFermeture();

// At load: kind 134 and the dispatcher's hook.
void installeEditeurFigure();

}  // namespace kr

VK_EXPORT void KRAfficheEditeurFigure(std::int16_t numero);
