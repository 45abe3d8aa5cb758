/*
 * Lets the model report to the user and ask yes or no through a table of two function pointers,
 * which starts out on the library's message boxes. Replacing the table's entries changes where
 * later reports go without touching the callers.
 */
#include "plane/model/rapport.h"

#include "base/messages.h"
#include "platform/dialogs.h"

namespace vr {

namespace {

void messageParBoite(std::string_view texte, std::string_view titre, std::uint32_t style) {
    base::afficheMessageAvecStyle(texte, titre, style);
}

bool questionParBoite(std::string_view texte, std::string_view titre, bool avertissement) {
    const int bouton =
        avertissement ? base::questionOuiNon(texte, titre) : base::questionOuiNonSansIcone(texte, titre);
    // Only the Yes button gives true, so whatever else the box returns counts as a no.
    return bouton == plat::IDYES;
}

}  // namespace

const CrochetsRapport rapportParBoites{messageParBoite, questionParBoite};
// Filled before any code runs, so that the model used alone still reports.
constinit CrochetsRapport crochetsRapport{messageParBoite, questionParBoite};

void rapporte(std::string_view texte, std::string_view titre, std::uint32_t style) {
    if (crochetsRapport.message) crochetsRapport.message(texte, titre, style);
}

bool demandeOuiNon(std::string_view texte, std::string_view titre, bool avertissement) {
    return crochetsRapport.question && crochetsRapport.question(texte, titre, avertissement);
}

}  // namespace vr
