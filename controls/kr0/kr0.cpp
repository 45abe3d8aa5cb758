// The space-figure control: a live space figure of libKR32.so in its host's window.
#include "controls/kr0/kr0.h"

#include <iterator>
#include <vector>

#include "controls/commun/fabrique.h"
#include "controls/commun/texte.h"

namespace controls {

namespace {

const Saveur saveurKR0{
    "KR0",
    "libKR32.so",
    "KR",
    "KR32NumeroVersion",
    "Version de KR32.DLL incorrecte; utilisez la version ",
    "fichiers Korimble (*.k3w)|*.k3w",
};

const VKidentite identiteKR0{
    "KR0",
    1,
    9,
    "KR0",
    "{E29016D9-8E99-11D2-8454-004005195FED}",
    "KR0Ctl",
    "{E29016D7-8E99-11D2-8454-004005195FED}",
    "_KR0Ctl",
    "{2ABFCF01-60A7-4AB3-B873-625B30AA621A}",
    "__KR0Ctl",
    "{0E08DED4-0B24-4E08-9C10-3491648375D4}",
    "1.4.0.0",
};

}  // namespace

ControleKR0::ControleKR0(plat::Hwnd hote) : ControleFigure(saveurKR0, hote) {}

// A missing value reads as 0, the number that numeroParDefaut takes for the default. The value
// read goes into numeroPourImprimer_, while numeroAEcrire writes back numeroFigure().
void ControleKR0::litNumeroPourImprimer(const std::optional<Valeur>& v) {
    numeroPourImprimer_ = v ? v->enEntier16() : 0;
}

void ControleKR0::curseurDeFigure() { entree<void (*)()>("CurseurKR")(); }

// The failure's own details are dropped: whatever went wrong, the user sees the same fixed text.
void ControleKR0::erreurDeNotification(const Echec&) { boite("Erreur dans UserControl_KeyUp"); }

// The image is cleared before the Show sequence runs again from its start.
void ControleKR0::redevientActif() {
    effaceImage();
    sequenceMontre();
}

void ControleKR0::affecteScalaire(std::int16_t numeroFig, const std::string& nom, double valeur) {
    entree<std::int16_t (*)(std::int16_t, const char*, double)>("KRAffecteScalaire")(figure(numeroFig), nom.c_str(),
                                                                                    valeur);
}

// The request goes to libVRK2.so by name, not through entree, and concerns this control's own
// figure. The handle that comes back is turned into a string by texteDeHandle.
std::string ControleKR0::fournitTexte(const std::string& demande) {
    return texteDeHandle(bibliothequeNommee("libVRK2.so")
                             .fonction<plat::HGlobal (*)(std::int16_t, const char*)>("KRfournitHandleSurTexte")(
                                 numeroFigure(), demande.c_str()));
}

// Only -1 reads the variable as text here, and it returns an empty value; -2, 1, 3 and 4 pass it
// on untouched. An unlisted code is no error: 2 reaches the default, does nothing and returns an
// empty value.
Valeur ControleKR0::executeSelonCode(const Valeur& code, const Valeur& variable) {
    const std::int32_t c = code.enEntier32();
    switch (c) {
        case -1: enregistreTexteSous(variable.enTexte(), "htm"); return {};
        case -2:
        case 1:
        case 3:
        case 4: return executeSelonCodeCommun(c, variable);
        default: return {};
    }
}

std::unique_ptr<ControleFigure> creeControle(plat::Hwnd hote) { return std::make_unique<ControleKR0>(hote); }

const VKidentite& identiteDuControle() { return identiteKR0; }

// Built on the first call from clesFigure alone, so KR0 adds no key of its own; the reference
// stays good afterwards.
const std::vector<const char*>& clesDuSac() {
    static const std::vector<const char*> c(std::begin(clesFigure), std::end(clesFigure));
    return c;
}

}  // namespace controls
