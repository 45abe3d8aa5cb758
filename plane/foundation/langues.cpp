#include "plane/foundation/langues.h"

#include "base/aide.h"
#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/documents.h"
#include "platform/window.h"

namespace vr {

CrochetsInterface crochetsInterface;

namespace {

void changeLangueCourante(TcodeLangue langue) {
    tablePartagee()->langue = langue;
    reconnaissancePhrases().construitAtomesMotsCles();
    reconnaissancePhrases().construitTableModeles(langue);
}

// Every open figure of both libraries is written in the language now in force: each takes a
// revision and is told, once, when it is too large to be saved now.
void langueDesFiguresDesDeuxBibliotheques() {
    if (crochetsInterface.langueDesFiguresChangee) crochetsInterface.langueDesFiguresChangee();
    if (const TtableDesVariablesPartagees* t = tablePartagee(); t && t->fenetreMereKR != 0)
        plat::send(t->fenetreMereKR, base::WM_LANGUE_DES_FIGURES, 0, 0);
}

// A language under which an open figure of either library could no longer be saved is refused
// before anything changes, and told over that figure.
bool langueRefusee(TcodeLangue langue) {
    if (crochetsInterface.langueRefusee && crochetsInterface.langueRefusee(langue)) return true;
    const TtableDesVariablesPartagees* t = tablePartagee();
    return t && t->fenetreMereKR != 0 && plat::send(t->fenetreMereKR, base::WM_LANGUE_REFUSEE, 0, langue) != 0;
}

bool aideOuverte(const std::string& nomBase) {
    const plat::SystemName f = fichierAide(nomBase);
    if (!f.empty() && plat::openDocument(f)) return true;
    base::signaleAideNonEcrite(phraseDeNumero);
    return false;
}

}  // namespace

TcodeLangue codeLangueDeNom(const char* nom) {
    if (!nom) return 0;
    const std::string n = base::majuscules(nom);
    if (n == "FR") return 1;
    if (n == "EN") return 2;
    if (n == "DE") return 3;
    if (n == "ES") return 4;
    return 0;
}

TcodeLangue langueDuTexteFigure(const char* texte) {
    if (!texte) return 0;
    static constexpr std::pair<std::uint16_t, TcodeLangue> entetes[] = {{2224, 2}, {2225, 3}, {2223, 1}, {2226, 4}};
    for (const auto& [phrase, code] : entetes)
        if (base::premiereLigneContient(phraseDeNumero(phrase), texte)) return code;
    return 0;
}

void demandeChangementLangue(TcodeLangue langue) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || langue == 0 || langue == t->langue) return;
    if (t->fenetreMereKR != 0)
        plat::send(t->fenetreMereKR, base::WM_APPLIQUE_LANGUE, 0, langue);
    else
        VRappliqueLangue(langue);
}

void installeLangueLecture(TcodeLangue langue) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || langue == 0 || langue == t->langue) return;
    changeLangueCourante(langue);
}

plat::SystemName fichierAide(const std::string& nomBase) { return base::fichierAide(tablePartagee(), nomBase); }

void appelleAideQuillmark(plat::Hwnd, std::uint16_t) { aideOuverte("Quillmark"); }

}  // namespace vr

VK_EXPORT void VRappliqueLangue(TcodeLangue langue) {
    base::gardeEntree([&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!t || langue == 0) return;
        if (langue != t->langue && vr::langueRefusee(langue)) return;
        if (vr::crochetsInterface.detruitMenusDesFigures) vr::crochetsInterface.detruitMenusDesFigures();
        // A space tool window is closed through the space library, so that no window stays
        // open while its place is marked free.
        if (t->typeFenetreAnnexe >= base::premierTypeAnnexeEspace && t->fenetreMereKR != 0)
            plat::send(t->fenetreMereKR, base::WM_FERME_FENETRE_ANNEXE, 0, 0);
        else if (vr::crochetsInterface.fermeFenetreAnnexe)
            vr::crochetsInterface.fermeFenetreAnnexe();
        const bool autre = langue != t->langue;
        t->langueSauvee = langue;
        vr::changeLangueCourante(langue);
        vr::reconnaissancePhrases().verifieOrdreTousModeles();
        // The language already in force: every text is written as it was, and none changed.
        if (autre) vr::langueDesFiguresDesDeuxBibliotheques();
    });
}

// A host's or the main program's provisional language is the language the figures' texts are
// written in until it is taken back: a change of every open figure, as VRappliqueLangue is.
VK_EXPORT void installeLangueProvisoire(TcodeLangue langue) {
    base::gardeEntree([&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!t || langue == 0 || langue == t->langue || vr::langueRefusee(langue)) return;
        vr::changeLangueCourante(langue);
        vr::langueDesFiguresDesDeuxBibliotheques();
    });
}

VK_EXPORT void desinstalleLangueProvisoire() {
    if (TtableDesVariablesPartagees* t = vr::tablePartagee()) installeLangueProvisoire(t->langueSauvee);
}

VK_EXPORT void VRKRChangeLangue(const char* nom) {
    base::gardeEntree([&] { vr::demandeChangementLangue(vr::codeLangueDeNom(nom)); });
}

VK_EXPORT void AppelAideVR32(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee) {
    base::gardeEntree([&] {
        const plat::SystemName f = vr::fichierAide("Varenda");
        vr::aideOuverte(f.empty() ? "VR32" : "Varenda");
    });
}
