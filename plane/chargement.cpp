// Load and unload of the plane library's units, in the order they depend on each other. The
// unload routine runs before the library's static destructors when a host closes the library,
// after them when the process ends with it loaded: what it frees or touches is plain load-time
// state (base/etatcharge.h) or never destroyed, and no static destructor touches that state.
#include <string>
#include <utility>

#include "base/etat.h"
#include "base/fichiers.h"
#include "base/textesbase.h"
#include "plane/dialogs/installation.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/editeurexpression.h"
#include "plane/mathtext/editeurtextemath.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/polices.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/render/fenetrefigure.h"
#include "plane/render/installation.h"
#include "plane/properties/phrasestest.h"
#include "plane/text/crochets.h"
#include "plane/text/editeur.h"
#include "plane/text/execution.h"
#include "platform/filenames.h"

namespace {

__attribute__((constructor)) void chargeVR32() {
    base::initialiseUnitesBase();
    base::phraseDeNumeroBase = vr::phraseDeNumero;
    plat::setRefusedNameNotice(base::signaleNomIncorrect);
    vr::initialisePolices();
    vr::initialiseDessinTexteMath();
    vr::SetFontTaille(1);
    vr::initialiseFiguresOuvertes();
    vr::initialiseTablePartagee();
    vr::libereFenetreExpression = vr::fermeFenetreExpression;
    vr::initialisePartageFigures();
    vr::initialiseFormules();
    vr::remplitCrochetsTexte();
    vr::installeRendu();
    vr::remplitCrochetsProprietes();
    vr::initialiseModeles();
    vr::creeFenetreMereVR();
    vr::installeDemarrageDiffere();
    vr::installeDialogues();
}

__attribute__((destructor)) void dechargeVR32() {
    // No widget of the library outlives its code.
    vr::libereEditeurExpression();
    vr::libereEditeurTexteMathematique();
    vr::fermeInfoObj();
    vr::libereEditeurFigure();
    vr::libereFenetresFigures();
    vr::libereModeles();
    vr::detruitFenetreMereVR();
    vr::libereTablePartagee();
    // The layer outlives the library: a notice left there would call code that has left the
    // process at the next refused name, or when the library is loaded again. A notice a host put
    // in its place stays.
    plat::RefusedNameNotice avis = plat::setRefusedNameNotice(nullptr);
    const auto* f = avis.target<void (*)(const std::string&, plat::NameRefusal)>();
    if (!f || *f != &base::signaleNomIncorrect) plat::setRefusedNameNotice(std::move(avis));
    vr::libereFenetreMereVR();
}

}  // namespace
