/*
 * Runs a single sentence against a figure and answers with a code that the text reader acts on.
 * executePhrase cleans the sentence, offers it to the owner's prototypes, then has it recognised.
 * In query mode only the query range is carried out; otherwise dispatche sorts the number into
 * creation, property test, reader code, setting or action. Creation sentences become a
 * construction code and joined arguments for the model. Two globals outlive the call: the coded
 * start-up line, and the flag telling whether drawing particulars came last.
 */
#include "space/text/execution.h"

#include <memory>

#include "base/chaines.h"
#include "base/messages.h"
#include "base/revision.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/phrases.h"
#include "space/model/creation.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/text/crochetsproprietes.h"
#include "space/text/gestionnaires.h"
#include "space/text/reglagesfigure.h"

namespace kr {

// Written only when a sentence answers 98 and left as it was otherwise, so the caller must take it
// before running the next start-up sentence.
std::string ligneDemarrageCodee;
CrochetsProprietes crochetsProprietes;

namespace {

constexpr base::PlageNumeros phrasesCreation[] = {{2000, 2000}, {2003, 2201}, {2423, 2445}};
constexpr base::PlageNumeros phrasesTest{premierTest, dernierTest};
constexpr base::PlageNumeros phrasesRequete{phraseTexteDeLaFigure, phraseDerniereRequete};

bool phraseCreation(std::uint16_t n) {
    for (const base::PlageNumeros& p : phrasesCreation)
        if (p.contient(n)) return true;
    // 2421 falls between the ranges ending at 2201 and starting at 2423, so it is admitted by
    // itself.
    return n == phraseSphereAncienne;
}

// The sentence as written: outer quotes off, two single quotes for one double quote.
std::string sansGuillemets(std::string_view phrase) {
    std::string s(phrase.substr(0, longueurMaxPhrase));
    auto guillemet = [](char c) { return c == '"' || c == '\''; };
    // Outer quotes go before the doubled ones are replaced: '''a' becomes ''a and then "a, whereas
    // replacing first would leave 'a. A closing quote is dropped only when there was an opening
    // one.
    if (!s.empty() && guillemet(s.front())) {
        s.erase(0, 1);
        if (!s.empty() && guillemet(s.back())) s.pop_back();
    }
    base::remplaceTout(s, "''", "\"");
    return s;
}

void executeRequete(TfigureKorimble& f, TphraseAnalysee& a) {
    if (!phrasesRequete.contient(a.numeroPhrase)) {
        a.erreur = resultatPasRequete;
        return;
    }
    if (const TgestionnairePhrase g = gestionnaireAction(a.numeroPhrase)) g(f, a);
}

void dispatche(TfigureKorimble& f, TphraseAnalysee& a) {
    const std::uint16_t n = a.numeroPhrase;
    if (phraseCreation(n)) {
        // Renumbered before creation, because the construction is looked up from the number.
        if (n == phraseSphereAncienne) a.numeroPhrase = phraseSphere;
        executePhraseCreation(f, a);
        return;
    }
    if (phrasesTest.contient(n)) {
        if (crochetsProprietes.testParTexte) crochetsProprietes.testParTexte(f.numeroFigure, a.phraseLue.c_str());
        return;
    }
    // These three change nothing here: on 670 or 99 the reader keeps the rest of the text as the
    // comment, and on 97 it reads a prototype block.
    switch (n) {
        case phraseDescriptionInterface: a.erreur = resultatDescriptionInterface; return;
        case phraseCommentaireFigure: a.erreur = resultatCommentaire; return;
        case phraseDebutPrototype: a.erreur = resultatDebutPrototype; return;
        default: break;
    }
    // Queries outside query mode are accepted and do nothing.
    if (phrasesRequete.contient(n)) return;
    if (const TgestionnairePhrase g = gestionnaireReglage(n)) g(f, a);
    else if (const TgestionnairePhrase h = gestionnaireAction(n)) h(f, a);
}

}  // namespace

void montrePhraseIncorrecte(std::string_view ligne) {
    base::afficheMessage(ligne.substr(0, longueurMaxPhrase), phraseDeNumero(erreurPhraseIncorrecte));
}

std::uint16_t executePhrase(TfigureKorimble& f, std::string_view phrase, bool redessiner, std::uint8_t mode) {
    // Some 7 KB: on the heap, one per sentence.
    auto a = std::make_unique<TphraseAnalysee>();
    a->niveauAcces = mode;
    a->redessiner = redessiner;
    a->phraseLue = sansGuillemets(phrase);
    prepareAnalysePhrase(*a);
    // A prototype's own figure uses the prototype list of the figure that owns it.
    const TfigureKorimble* proprietaire = f.figureProprietaire ? f.figureProprietaire : &f;
    // Every sentence that acts is a change of the figure, whatever road brought it (a host's
    // line, a whole text, a file, the start-up text): a new revision.
    if (proprietaire->listePrototypes && creeObjetSelonPrototype(f, *a)) {
        base::avanceRevision(f);
        particularitesDernierObjet = false;
        return a->erreur;
    }
    reconnaissancePhrases().reconnaitPhrase(*a);
    // An unrecognised sentence leaves before the revision advances, as does a query below.
    if (a->erreur != 0) return a->erreur;
    if (f.modeRequete) {
        executeRequete(f, *a);
        return a->erreur;
    }
    // Copied before the sentence runs, so that a view-only change can be settled against the
    // earlier mark.
    const base::MarqueModification avant = f.figureModifiee;
    base::avanceRevision(f);
    dispatche(f, *a);
    if (a->vueSeule) f.figureModifiee.vueSeuleDepuis(avant);
    if (a->erreur == resultatDemarrageDiffere) ligneDemarrageCodee = codePhraseAnalysee(*a);
    return a->erreur;
}

std::uint16_t executePhraseAvecMessage(TfigureKorimble& f, std::string_view phrase, std::uint8_t mode) {
    const std::uint16_t r = executePhrase(f, phrase, false, mode);
    if (r != 0 && r != resultatCommentaire && r != resultatDescriptionInterface) montrePhraseIncorrecte(phrase);
    return r;
}

void executePhraseCreation(TfigureKorimble& f, TphraseAnalysee& a) {
    particularitesDernierObjet = false;
    a.codeConstruction = constructionDePhrase(a.numeroPhrase);
    // A sentence of the creation range that makes nothing must not read as done.
    if (a.codeConstruction == 0) {
        a.erreur = erreurCreationPhrase;
        return;
    }
    // A coded sentence has its text as its first argument already.
    if (a.codeConstruction == codeAffichageTexte && a.phraseLue.compare(0, 3, ";\\;") != 0) {
        // The displayed text as written: its case, blanks and semicolons kept.
        const std::size_t deuxPoints = a.phraseLue.find(':');
        std::string texte;
        // Only the first colon separates, and one blank after it is dropped: "x: a;B: c" gives
        // "a;B: c". Without a colon the text is empty.
        if (deuxPoints != std::string::npos) {
            std::size_t debut = deuxPoints + 1;
            if (debut < a.phraseLue.size() && a.phraseLue[debut] == ' ') ++debut;
            texte = a.phraseLue.substr(debut);
        }
        a.parametres[0] = std::move(texte);
    }
    // Joined after the replacement above, since creation receives the joined arguments and not the
    // separate ones.
    concateneParametres(a);
    std::string nom;
    std::uint8_t invalide = 0, drapeau = 0;
    if (!creeObjetParPhrase(f, a.parametresJoints, a.niveauAcces, a.codeConstruction, nom, invalide, drapeau)) {
        a.erreur = erreurCreationPhrase;
    } else if (a.redessiner && crochetsFigure().reconstruitDessinFigure) {
        crochetsFigure().reconstruitDessinFigure(f);
    }
    a.nomPremierParametre = std::move(nom);
    particularitesDernierObjet = false;
}

}  // namespace kr
