#pragma once
// What the windows of the main program share: the plane library's phrases and shared table, and
// texts between Windows-1252 and Qt.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/tablepartagee.h"

// Entry points of the plane library that no header of it declares.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
extern "C" void NomDuFichierAcharger(const base::ChaineCourte* filtre, const base::ChaineCourte* titre,
                                     base::ChaineCourte* nom);

namespace shell {

inline TtableDesVariablesPartagees* table() { return VRTableDesVariablesPartagees(); }
// Phrase n of the current language, Windows-1252; without '&' for titles and hints.
std::string phrase(std::uint16_t numero);
std::string phraseSansEt(std::uint16_t numero);
QString versQt(std::string_view texte);
std::string depuisQt(const QString& texte);
// The last four characters, ASCII letters upper-cased; empty for a shorter text.
std::string extensionMajuscule(std::string_view nom);

// Phrases of the main program.
enum : std::uint16_t {
    phraseChargementImpossible = 11112,
    phraseErreur = 11114,
    phraseFigureAcorriger = 11411,
    phraseFigureChangee = 11261,
    phraseVeutEnregistrer = 11262,
    phraseFermerDialogues = 11264,
    phraseErreurEnregistrement = 11287,
    phraseLectureSeule = 11152,
    phraseDossierLectureSeule = 11456,
    phraseDisquePlein = 11282,
    phraseAssociationImpossible = 11454,
    phraseErreurBang = 11291,
    phraseAttention = 11308,
    phraseLangueRefusee = 11420,
    phraseUneSeuleFigure = 11442,
    phraseFiltreImage = 11020,
    phraseTitreImage = 11019,
    phraseAideNonEcrite = 9933,
};

}  // namespace shell
