// The plane-figure control: a live plane figure of libVR32.so in its host's window.
#include "controls/vr0/vr0.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "controls/commun/fabrique.h"
#include "controls/commun/texte.h"

namespace controls {

namespace {

// Filled by position, so the order of these strings must follow the fields of Saveur; two strings
// swapped would still compile.
const Saveur saveurVR0{
    "VR0",
    "libVR32.so",
    "VR",
    "VR32NumeroVersion",
    "Version de VR32.DLL incorrecte; utilisez la version ",
    "fichiers Varenda (*.v2w)|*.v2w",
};

const VKidentite identiteVR0{
    "VR0",
    1,
    12,
    "VR0: Pour inclure des figures-Varenda",
    "{DA6462AE-9024-11D2-8454-004005195FED}",
    "VR0Ctl",
    "{DA6462AC-9024-11D2-8454-004005195FED}",
    "_VR0Ctl",
    "{19B8CC7A-F083-4B7F-BD59-A07DFA95AA62}",
    "__VR0Ctl",
    "{86E1E32A-365A-47C1-8362-58263EC49C1C}",
    "1.4.0.0",
};

}  // namespace

ControleVR0::ControleVR0(plat::Hwnd hote) : ControleFigure(saveurVR0, hote) {}

// A missing value gives 0, so the member is set on each call and keeps nothing from an earlier
// one.
void ControleVR0::litNumeroPourImprimer(const std::optional<Valeur>& v) {
    numeroPourImprimer_ = v ? v->enEntier16() : 0;
}

Valeur ControleVR0::numeroAEcrire() const {
    // Two digits at least: figure 7 is "07".
    char tampon[8];
    // A number in the 16-bit range needs six characters at most (-32768) and the terminator, which
    // fits in 8; 123 stays "123", since the width is only a minimum.
    std::snprintf(tampon, sizeof tampon, "%02d", int(numeroFigure()));
    return Valeur::texte(tampon);
}

// Compared as text with the form numeroAEcrire gives figure 0, so a change of its format must be
// made here too.
bool ControleVR0::numeroParDefaut(const Valeur& v) const { return v == Valeur::texte("00"); }

std::string ControleVR0::texteDePressionPassive() {
    // The type given to entree is the signature the call is made with: it must match the library's
    // export, argument for argument.
    return texteDeHandle(entree<plat::HGlobal (*)(std::int32_t)>("VRHandleSurPhraseDeNumero")(6000));
}

void ControleVR0::curseurDeFigure() { entree<void (*)(const char*)>("CurseurVR")("CurseurVarenda"); }

void ControleVR0::affecteScalaire(std::int16_t numeroFig, const std::string& nom, double valeur) {
    // 100 is tested before figure() sees the number and returns early, so it is not resolved like
    // an ordinary figure number.
    if (numeroFig == 100) {
        entree<void (*)(std::int16_t, const char*, double)>("VRAffecteScalaireSansReconstruire")(
            numeroFigure(), nom.c_str(), valeur);
        return;
    }
    entree<std::int16_t (*)(std::int16_t, const char*, double)>("VRAffecteScalaire")(figure(numeroFig), nom.c_str(),
                                                                                    valeur);
}

// The codes listed here are taken first, so one added here hides the same code in
// executeSelonCodeCommun. A code that only gives an order returns an empty Valeur.
Valeur ControleVR0::executeSelonCode(const Valeur& code, const Valeur& variable) {
    const std::int32_t c = code.enEntier32();
    switch (c) {
        case -1: return Valeur::texte(enregistreTexteSous(variable.enTexte(), "htm"));
        case 5: return Valeur::entier16(testeVersion(variable.enTexte()));
        case 6: entree<void (*)()>("DemandeFermetureFenetreDuTableauDeValeurs")(); return {};
        case 8: entree<void (*)(const char*)>("CurseurVR")(variable.enTexte().c_str()); return {};
        default: return executeSelonCodeCommun(c, variable);
    }
}

std::string ControleVR0::fournitTexte(const std::string& demande) {
    return texteDeHandle(entree<plat::HGlobal (*)(std::int16_t, const char*)>("VRfournitHandleSurTexte")(
        numeroFigure(), demande.c_str()));
}

std::unique_ptr<ControleFigure> creeControle(plat::Hwnd hote) { return std::make_unique<ControleVR0>(hote); }

const VKidentite& identiteDuControle() { return identiteVR0; }

// The figure's common keys in their own order, then the version key last; built once and shared by
// later calls.
const std::vector<const char*>& clesDuSac() {
    static const std::vector<const char*> c = [] {
        std::vector<const char*> v(std::begin(clesFigure), std::end(clesFigure));
        v.push_back(cleVersion);
        return v;
    }();
    return c;
}

}  // namespace controls
