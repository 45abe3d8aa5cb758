#pragma once
// The figure-text editor of a plane figure: the shared editor window as the library's tool window
// of kind 6, with the plane's phrases, sentence tree, reader and writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/export.h"
#include "fenetres/editeur.h"
#include "fenetres/memo.h"
#include "plane/model/figure.h"

namespace vr {

using fen::MemoLimite;
using fen::TFenetreEditeur;
using fen::TnoeudPhrase;

constexpr std::uint8_t typeAnnexeEditeur = 6;
constexpr std::size_t longueurMaxMemoEditeur = fen::longueurMemoEditeur;
constexpr std::uint16_t contexteAideEditeur = 118;
// texteRefuse of a figure whose file was too long: its kept text stops at its last whole line.
constexpr std::uint8_t texteRefuseCoupe = 2;

const std::vector<TnoeudPhrase>& noeudsArborescencePhrases();
// What a node shows in the current language: placeholders as " ? ", no '&'; a keyword between
// "..." and "...".
std::string afficheNoeudPhrase(std::uint16_t phrase, bool motCle);

// The open editor, null when none is.
TFenetreEditeur* fenetreEditeurOuverte();

// Opens the editor on figure n, or brings it forward when that figure's window owns it.
void afficheEditeurFigure(std::int32_t numero);
// The open editor restored to its normal size and shown again.
void remontreEditeurFigure();
// The open editor hidden, detached from its parent and freed: the library closes it, no
// question asked.
void fermeEditeurFigure();
// The editor's close-box questions before the program closes it: false when the user keeps it.
bool editeurFigureAccepteFermeture();

// At unload: the editor goes without a question.
void libereEditeurFigure();

}  // namespace vr

VK_EXPORT void VRAfficheEditeurFigure(std::int16_t numero);
