#include "space/ui/fenetremere.h"

#include <array>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "base/partage.h"
#include "base/tablepartagee.h"
#include "fenetres/annexes.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/objets.h"
#include "space/model/sauvegardefigure.h"
#include "space/text/lecture.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// Plain state, made at first use: the unload routine, whichever side of the static destructors
// it runs, frees the window and then the record, so that nothing is left once the library is
// unloaded.
base::FenetreMere* mereEspaceDetenue = nullptr;

base::FenetreMere& mereEspace() {
    if (!mereEspaceDetenue) mereEspaceDetenue = new base::FenetreMere;
    return *mereEspaceDetenue;
}

// Ticks left before figure n's start-up lines run, at [n - 1]. Plain state.
std::array<std::int32_t, nombreFiguresOuvertes> comptesDemarrageMere{};

bool figureExisteKR(std::int32_t numero) { return figureDeNumero(numero) != nullptr; }

bool figureHebergeeKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f && !figureAutonome(*f);
}

plat::Hwnd fenetreDessinKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

constexpr fen::TcrochetsAnnexes crochetsAnnexesKR{
    .premierGenre = base::premierTypeAnnexeEspace,
    .dernierGenre = 255,
    .table = VRTableDesVariablesPartagees,
    .figureExiste = figureExisteKR,
    .figureHebergee = figureHebergeeKR,
    .activeHote = activeFenetreHote,
    .fenetreDessin = fenetreDessinKR,
};

// Plain state: its operations are function pointers.
constinit fen::TannexesBibliotheque annexesKR{crochetsAnnexesKR};

constexpr std::uint32_t genreMinuterieDemarrage = 1;

bool numeroFigurePossible(std::uint32_t n) { return n >= 1 && n <= nombreFiguresOuvertes; }

// The figure's window is up: its start-up lines act now, not deferred again.
void lanceDemarrage(std::uint32_t n) {
    const base::ValeurPendant<bool> immediat(demarrageDiffere, false);
    executeTexteDemarrage(static_cast<std::int32_t>(n));
}

plat::LResult surDemandeDemarrage(plat::WParam, plat::LParam l) {
    const auto valeur = static_cast<std::uint32_t>(l);
    const std::uint32_t n = valeur >> 16;
    if ((valeur & 0xFFFF) != genreMinuterieDemarrage || !figureValide(static_cast<std::int32_t>(n))) return 0;
    std::int32_t& compte = comptesDemarrageMere[n - 1];
    compte = ticksAvantDemarrage;
    // A full timer table would leave the lines waiting for ever: they run now.
    if (!ajouteMinuterie(valeur, periodeMinuterieDemarrage)) {
        compte = 0;
        lanceDemarrage(n);
    }
    return 0;
}

plat::LResult surMinuterieMere(plat::WParam w, plat::LParam) {
    const auto identifiant = static_cast<std::uint32_t>(w);
    const std::uint32_t n = identifiant >> 16;
    if ((identifiant & 0xFFFF) != genreMinuterieDemarrage) return 0;
    // A figure gone before its countdown ended gives its entry back.
    if (!numeroFigurePossible(n) || !figureValide(static_cast<std::int32_t>(n))) {
        retireMinuterie(identifiant);
        if (numeroFigurePossible(n)) comptesDemarrageMere[n - 1] = 0;
        return 0;
    }
    std::int32_t& compte = comptesDemarrageMere[n - 1];
    --compte;
    if (compte < 1) retireMinuterie(identifiant);
    if (compte == 0) lanceDemarrage(n);
    return 0;
}

plat::LResult surMontreFenetreAnnexe(plat::WParam w, plat::LParam l) { return annexesKR.surMontre(w, l); }

plat::LResult surFermeFenetreAnnexe(plat::WParam w, plat::LParam l) { return annexesKR.surFerme(w, l); }

plat::LResult surDemandeFermetureAnnexe(plat::WParam w, plat::LParam l) { return annexesKR.surDemandeFermeture(w, l); }

plat::LResult surDemandeDeValeurs(plat::WParam, plat::LParam) {
    collecteValeursPartagees();
    return 0;
}

plat::LResult surAppliqueLangue(plat::WParam, plat::LParam l) {
    KRappliqueLangue(static_cast<TcodeLangue>(l));
    return 0;
}

// The plane library put another language in force: this library reads its figures in it, as
// they are now written in it.
plat::LResult surLangueDesFigures(plat::WParam, plat::LParam) {
    base::gardeEntree([] {
        suitLangueCourante();
        langueDesFiguresChangee();
    });
    return 0;
}

// Asked by the plane library before another language is put in force.
plat::LResult surLangueRefusee(plat::WParam, plat::LParam l) {
    bool refusee = false;
    base::gardeEntree([&] { refusee = langueRefuseeParLesFigures(static_cast<TcodeLangue>(l)); });
    return refusee ? 1 : 0;
}

void controleAnnexeKR(const std::function<void()>& faire) {
    annexesKR.controle<ChangementDemande, TfigureKorimble>(figureDeNumero, faire);
}

}  // namespace

void creeFenetreMereKR() {
    mereEspace().cree();
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) t->fenetreMereKR = mereEspace().handle();
}

void libereFenetreMereKR() {
    delete mereEspaceDetenue;
    mereEspaceDetenue = nullptr;
}

void detruitFenetreMereKR() {
    const plat::Hwnd h = mereEspace().handle();
    mereEspace().detruit();
    comptesDemarrageMere.fill(0);
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (t && h != 0 && t->fenetreMereKR == h) t->fenetreMereKR = 0;
}

plat::Hwnd fenetreMereKR() { return mereEspace().handle(); }

bool ajouteMinuterie(std::uint32_t identifiant, std::uint32_t periodeMs) {
    return mereEspace().demarreMinuterie(identifiant, periodeMs);
}

void retireMinuterie(std::uint32_t identifiant) { mereEspace().arreteMinuterie(identifiant); }

void retireToutesMinuteries() { mereEspace().arreteToutesMinuteries(); }

bool minuterieEnCours(std::uint32_t identifiant) { return mereEspace().minuterieEnCours(identifiant); }

void annonceDemarrage(const TfigureKorimble& f) {
    if (!f.texteDemarrage || fenetreMereKR() == 0) return;
    plat::post(fenetreMereKR(), base::WM_EXECUTE_DEMARRAGE, 0,
               static_cast<plat::LParam>(identifiantDemarrage(f.numeroFigure)));
}

void oublieDemarrage(std::int32_t numero) {
    if (!numeroFigurePossible(static_cast<std::uint32_t>(numero))) return;
    retireMinuterie(identifiantDemarrage(numero));
    comptesDemarrageMere[static_cast<std::size_t>(numero - 1)] = 0;
}

void enregistreGenreFenetreAnnexe(std::uint8_t genre, OperationFenetreAnnexe ferme, OperationFenetreAnnexe remontre,
                                  QuestionFenetreAnnexe accepteFermeture) {
    // Whatever a tool window of the library does runs under its check.
    fen::installeControleAnnexe(controleAnnexeKR);
    annexesKR.enregistre(genre, ferme, remontre, accepteFermeture);
}

void fermeFenetreAnnexe() { annexesKR.ferme(); }

void remontreFenetreAnnexe() { annexesKR.remontre(); }

void collecteValeursPartagees() {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!t || !base::existeInscription(t) || t->nombreDeNomsPartages == 0) return;
    for (int n = 1; n <= nombreFiguresOuvertes; ++n) {
        const TfigureKorimble* f = figureDeNumero(n);
        if (!f) continue;
        // The figure whose list was published last sent these values.
        if (f->variablesPartagees && f->variablesPartagees->numeroInscription == t->derniereInscription) continue;
        for (std::size_t k = 0; k < t->nombreDeNomsPartages; ++k) {
            const int m = numeroObjetDesigne(*f, t->nomsPartages[k].vue());
            // Only an object with a value answers for a name.
            if (m <= 0 || objet(*f, m).nbReels == 0) continue;
            const double valeur = reelObjet1(*f, m);
            const std::uint8_t invalide = objet(*f, m).objetInvalide != 0 ? 1 : 0;
            if (valeur == t->valeursPartagees[k] && invalide == t->invalidesPartages[k]) continue;
            t->invalidesPartages[k] = invalide;
            if (invalide == 0) t->valeursPartagees[k] = valeur;
            t->valeursModifiees = true;
        }
    }
}

void installeFenetreMere() {
    comptesDemarrageMere.fill(0);
    base::FenetreMere& m = mereEspace();
    m.installeGestionnaire(base::WM_EXECUTE_DEMARRAGE, surDemandeDemarrage);
    m.installeGestionnaire(plat::WM_TIMER, surMinuterieMere);
    m.installeGestionnaire(base::WM_MONTRE_FENETRE_ANNEXE, surMontreFenetreAnnexe);
    m.installeGestionnaire(base::WM_FERME_FENETRE_ANNEXE, surFermeFenetreAnnexe);
    m.installeGestionnaire(base::WM_DEMANDE_FERMETURE_ANNEXE, surDemandeFermetureAnnexe);
    m.installeGestionnaire(base::WM_DEMANDE_DE_VALEURS, surDemandeDeValeurs);
    m.installeGestionnaire(base::WM_APPLIQUE_LANGUE, surAppliqueLangue);
    m.installeGestionnaire(base::WM_LANGUE_DES_FIGURES, surLangueDesFigures);
    m.installeGestionnaire(base::WM_LANGUE_REFUSEE, surLangueRefusee);
    creeFenetreMereKR();
}

}  // namespace kr
