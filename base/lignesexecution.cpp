/*
 * Prepares the lines to run: trims a raw line, carries out the phrases that call for an action of
 * the library, and asks the user for a line. executePseudoLigne tests its phrases in a fixed order
 * and stops at the first one it handles, which counts as handled even when its entry in
 * ActionsPseudoLignes is empty. No state is kept between calls.
 */
#include "base/lignesexecution.h"

#include <array>
#include <utility>

#include "base/chaines.h"
#include "base/messages.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"

namespace base {

namespace {

constexpr const char* ligneProposee = "Anglais";

bool blancLigneExecution(char c) { return c == ' ' || c == '\t'; }
bool finLigneExecution(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool retientLigneAExecuter(std::string_view brute, std::string& ligne) {
    // The cut comes before the search for "%", so a remark starting past the 255th character plays
    // no part.
    ligne.assign(brute.substr(0, longueurMaxLigneExecution));
    if (!ligne.empty() && ligne.front() == '%') return false;
    // "abc  % note" becomes "abc". Blanks before a "%" that nothing else precedes leave an empty
    // line, still with true; without a "%" the trailing blanks stay.
    const std::size_t remarque = ligne.find('%');
    if (remarque != std::string::npos) {
        ligne.erase(remarque);
        while (!ligne.empty() && blancLigneExecution(ligne.back())) ligne.pop_back();
    }
    return true;
}

bool executePseudoLigne(std::string_view t, const ActionsPseudoLignes& a) {
    auto contient = [t](std::string_view s) { return t.find(s) != std::string_view::npos; };
    if (contient("Activer la figure")) {
        if (a.activeFigure) a.activeFigure();
        return true;
    }
    if (contient("BitMap=") || contient("Image=")) {
        // The name starts after the first "=" of the whole text, so "Image=a=b.bmp" gives
        // "a=b.bmp".
        std::string nom(t.substr(t.find('=') + 1, longueurMaxLigneExecution));
        while (!nom.empty() && (blancLigneExecution(nom.back()) || finLigneExecution(nom.back()))) nom.pop_back();
        if (a.imageFond) a.imageFond(nom);
        // Returning here keeps a file name from being read as a later phrase: "Image=French.bmp"
        // must not switch the language.
        if (!nom.empty()) return true;
    }
    if (contient("Affecter la propri\xE9t\xE9 TexteDeLaFigure")) {
        if (a.affecteTexte) a.affecteTexte();
        return true;
    }
    if (contient("Affecter toutes les propri\xE9t\xE9s TexteDeLaFigure")) {
        if (a.affecteTousTextes) a.affecteTousTextes();
        return true;
    }
    // The literal is split after \xE7 because a hexadecimal escape would otherwise take in the "a"
    // that follows.
    static constexpr std::pair<std::uint8_t, std::array<std::string_view, 3>> langues[] = {
        {1, {"Fran\xE7" "ais", "Franz\xF6sisch", "French"}},
        {2, {"Anglais", "Englisch", "English"}},
        {3, {"Allemand", "Deutsch", "German"}},
    };
    for (const auto& [code, noms] : langues) {
        if (!contient(noms[0]) && !contient(noms[1]) && !contient(noms[2])) continue;
        if (a.langue) a.langue(code);
        return true;
    }
    const std::size_t dialogue = t.find("Dialog:");
    if (dialogue != std::string_view::npos) {
        if (a.dialogue) a.dialogue(supprimeBlancs(t.substr(dialogue + 7)));
        return true;
    }
    return false;
}

plat::HBitmap chargeImageFond(const std::string& nom, std::string_view chargementImpossible, std::string_view erreur) {
    std::string raison;
    const plat::HBitmap image = plat::loadPictureFile(nom, &raison);
    if (image == 0) afficheMessage(std::string(chargementImpossible) + ":\r\n" + nom, erreur);
    return image;
}

std::string demandeLigneAExecuter() {
    std::string ligne = ligneProposee;
    // The proposed line is set again, so a cancelled box gives it whatever the call left in the
    // variable.
    if (!plat::inputBox("Execution directe", "Ligne \xE0 ex\xE9" "cuter", ligne)) ligne = ligneProposee;
    return ligne;
}

}  // namespace base
