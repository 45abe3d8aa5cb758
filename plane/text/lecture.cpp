#include "plane/text/lecture.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "base/fichiers.h"
#include "base/fintextefigure.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/revision.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/creation.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/structure.h"
#include "plane/text/lectureprototypes.h"
#include "plane/text/phrasesfigure.h"
#include "plane/text/reglages.h"

namespace vr {

bool executionLigneALigne = true;
bool lectureTexteEntier = false;
std::string ligneDemarrageDifferee;
bool particularitesDernierObjet = false;
CrochetsProprietes crochetsProprietes;

namespace {

constexpr std::size_t longueurMaxLigneLue = 255;
constexpr std::uint16_t numeroLigneMax = 65535;
constexpr std::uint16_t phraseGrapheParValeursUnite = 2096;
constexpr std::uint16_t phraseGrapheParValeurs = 2097;
constexpr std::uint16_t nombrePointsGrapheParValeurs = 300;

bool blanc(char c) { return c == ' ' || c == '\t'; }
bool finDeLigne(char c) { return c == '\r' || c == '\n'; }

// The records of the sentences being executed, one per level (a sentence may run others), kept
// from line to line: the lines of a drag are read without allocating.
std::vector<std::unique_ptr<TphraseAnalysee>> phrasesEnCours;
std::size_t profondeurPhrases = 0;

struct PhraseEmpruntee {
    TphraseAnalysee& a;
    PhraseEmpruntee() : a(prend()) {}
    ~PhraseEmpruntee() { --profondeurPhrases; }
    PhraseEmpruntee(const PhraseEmpruntee&) = delete;
    PhraseEmpruntee& operator=(const PhraseEmpruntee&) = delete;

    static TphraseAnalysee& prend() {
        if (profondeurPhrases == phrasesEnCours.size()) phrasesEnCours.push_back(std::make_unique<TphraseAnalysee>());
        TphraseAnalysee& r = *phrasesEnCours[profondeurPhrases++];
        base::videPhraseAnalysee(r);
        return r;
    }
};

// The blanks and tabs the line cutter dropped from the end of the line being read: a displayed
// text that ends in them keeps them.
std::string_view blancsFinLigne;

bool phraseConstruction(std::uint16_t n) { return n == 2000 || (n >= 2008 && n <= 2185) || (n >= 2346 && n <= 2363); }
bool phraseTest(std::uint16_t n) { return n >= 2280 && n <= 2345; }
bool phraseRequete(std::uint16_t n) { return n >= 2271 && n <= 2279; }

// The language of a text's header, in force for the time of one reading; the language in force
// before comes back after it.
class LangueDuTexte {
public:
    LangueDuTexte(const TfigureVarenda& f, const char* texte) {
        const TtableDesVariablesPartagees* t = tablePartagee();
        if (!t || (f.figureProprietaire && f.figureProprietaire != &f)) return;
        const TcodeLangue langue = langueDuTexteFigure(texte);
        if (langue == 0 || langue == t->langue) return;
        precedente_ = t->langue;
        installeLangueLecture(langue);
    }
    ~LangueDuTexte() {
        if (precedente_ != 0) installeLangueLecture(precedente_);
    }
    LangueDuTexte(const LangueDuTexte&) = delete;
    LangueDuTexte& operator=(const LangueDuTexte&) = delete;

private:
    TcodeLangue precedente_ = 0;
};

// The line's text for the message box: a line too long to be read is shown cut.
void montreLigneIncorrecte(std::string_view ligne) {
    base::afficheMessage(ligne.substr(0, longueurMaxLigneLue), phraseDeNumero(erreurPhraseIncorrecte));
}

}  // namespace

bool ligneSuivanteTexteFigure(CurseurTexte& c, std::string_view& ligne) {
    const std::string_view t = c.texte;
    std::size_t p = c.position;
    while (p < t.size() && (blanc(t[p]) || finDeLigne(t[p]))) {
        // CR LF is one line break.
        if (t[p] == '\r' || (t[p] == '\n' && (p == 0 || t[p - 1] != '\r'))) ++c.numeroLigne;
        ++p;
    }
    if (p >= t.size()) {
        c.position = p;
        return false;
    }
    std::size_t fin = p;
    while (fin < t.size() && !finDeLigne(t[fin])) ++fin;
    c.position = fin;
    std::size_t dernier = fin;
    while (dernier > p && blanc(t[dernier - 1])) --dernier;
    ligne = t.substr(p, dernier - p);
    return true;
}

std::size_t finTexteFigure(std::string_view t) {
    return base::finTexteFigure(t, phraseDeNumero(phraseFinFigure), phraseDeNumero(phraseCommentaire));
}

bool texteFigureFini(const TfigureVarenda& f, const char* texte) {
    if (!texte) return false;
    const LangueDuTexte langue(f, texte);
    const std::string_view t(texte);
    return finTexteFigure(t) < t.size();
}

std::uint16_t litTexteFigure(TfigureVarenda& f, const char* texte, std::uint8_t origine) {
    if (!texte) return 0;
    const base::ValeurPendant<bool> texteEntier(lectureTexteEntier, true);
    f.demarrageEnAttente = 0;
    const SuspensionCaches sansCaches;
    const LangueDuTexte langue(f, texte);
    if (f.figureProprietaire == &f || !f.figureProprietaire) oublieValeursCommande();
    // An editor's mark before the text is no line.
    const std::string_view tout = base::sansMarqueUtf8(texte);
    CurseurTexte curseur{tout.substr(0, finTexteFigure(tout))};
    std::string demarrage;
    std::uint16_t erreur = 0;
    std::string_view ligne;
    auto ajouteLigneDemarrage = [&demarrage, &erreur](std::string_view l) {
        // Room is kept for the terminating zero.
        if (demarrage.size() + 2 + l.size() >= capaciteTexteDemarrage) {
            erreur = erreurStructureSaturee;
            afficheErreur(erreurStructureSaturee);
            return false;
        }
        demarrage += "\r\n";
        demarrage += l;
        return true;
    };
    while (ligneSuivanteTexteFigure(curseur, ligne)) {
        if (ligne.size() > longueurMaxLigneLue) {
            erreur = erreurSyntaxe;
            montreLigneIncorrecte(ligne);
            break;
        }
        if (ligne.front() == '%') {
            if (!ajouteLigneDemarrage(ligne)) {
                montreLigneIncorrecte(ligne);
                break;
            }
            continue;
        }
        {
            const std::size_t finLigne = static_cast<std::size_t>(ligne.data() - curseur.texte.data()) + ligne.size();
            const base::ValeurPendant<std::string_view> blancs(
                blancsFinLigne, curseur.texte.substr(finLigne, curseur.position - finLigne));
            erreur = executePhrase(f, ligne, false, origine);
        }
        if (erreur == resultatPrototype) {
            // The list made for this block goes again when the block cannot be read.
            const bool nouvelleListe = !f.listePrototypes;
            if (nouvelleListe) nouvelleListePrototypes(f);
            std::size_t position = static_cast<std::size_t>(ligne.data() - curseur.texte.data());
            std::uint32_t numero = curseur.numeroLigne;
            if (litPrototype(*f.listePrototypes, f, curseur.texte, position, numero) != 0) {
                curseur.position = position;
                curseur.numeroLigne = numero;
                erreur = 0;
                continue;
            }
            if (nouvelleListe) liberePrototypes(f);
            // The message has been shown.
            curseur.numeroLigne = numero;
            break;
        }
        if (erreur == resultatCommentaire || erreur == resultatInterface) {
            std::size_t debut = curseur.position;
            if (debut < curseur.texte.size()) {
                const bool cr = curseur.texte[debut] == '\r';
                ++debut;
                if (cr && debut < curseur.texte.size() && curseur.texte[debut] == '\n') ++debut;
            }
            // Line breaks and blanks at its end go, as they do before an end line: the comment
            // reads back the same once written.
            std::size_t fin = curseur.texte.size();
            while (fin > debut && (finDeLigne(curseur.texte[fin - 1]) || curseur.texte[fin - 1] == ' ')) --fin;
            if (debut < fin) {
                f.commentaire.affecte(curseur.texte.substr(debut, fin - debut));
            }
            erreur = 0;
            break;
        }
        if (erreur == resultatDemarrage) {
            erreur = 0;
            if (!ajouteLigneDemarrage(ligneDemarrageDifferee)) {
                montreLigneIncorrecte(ligne);
                break;
            }
            continue;
        }
        if (erreur != 0) {
            montreLigneIncorrecte(ligne);
            break;
        }
    }
    if (erreur == 0 && !demarrage.empty()) {
        f.texteDemarrage.affecte(demarrage);
        f.demarrageEnAttente = 1;
    }
    if (erreur == 0) return 0;
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(curseur.numeroLigne, numeroLigneMax));
}

std::uint16_t executePhrase(TfigureVarenda& f, std::string_view phrase, bool redessine, std::uint8_t origine) {
    std::uint16_t numero = 0;
    return executePhrase(f, phrase, redessine, origine, numero);
}

std::uint16_t executePhrase(TfigureVarenda& f, std::string_view phrase, bool redessine, std::uint8_t origine,
                            std::uint16_t& numeroPhrase) {
    return executePhrase(f, phrase, redessine, origine, numeroPhrase, {});
}

std::uint16_t executePhrase(TfigureVarenda& f, std::string_view phrase, bool redessine, std::uint8_t origine,
                            std::uint16_t& numeroPhrase, const std::function<void(std::uint16_t)>& avantAction) {
    numeroPhrase = 0;
    if (!phrase.empty() && phrase.front() == '%') return 0;
    // Only this sentence takes the blanks that ended its line, and a quoted one has them after
    // its quote.
    std::string_view blancs = std::exchange(blancsFinLigne, {});
    const PhraseEmpruntee emprunt;
    TphraseAnalysee& a = emprunt.a;
    a.niveauAcces = origine;
    a.redessiner = redessine;
    std::string& s = a.phraseLue;
    s.assign(phrase.substr(0, longueurMaxLigneLue));
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
        blancs = {};
        s.erase(0, 1);
        if (!s.empty() && (s.back() == '"' || s.back() == '\'')) s.pop_back();
    }
    base::remplaceTout(s, "''", "\"");
    prepareAnalysePhrase(a);
    // A prototype's model is tried before the templates of the language.
    // The change is announced once a model matched, not before: a line that only places a free
    // object stays as cheap on a figure that holds prototypes.
    // Every sentence that acts is a change of the figure, whatever road brought it (a host's
    // line, a whole text, a file, the start-up text): a new revision once it is announced.
    if (!f.modeRequete && creeObjetSelonPrototype(f, a, [&] {
            if (avantAction) avantAction(0);
            base::avanceRevision(f);
        })) {
        particularitesDernierObjet = false;
        return a.erreur;
    }
    reconnaissancePhrases().reconnaitPhrase(a);
    if (a.erreur != 0) return a.erreur;
    const std::uint16_t n = a.numeroPhrase;
    numeroPhrase = n;
    if (f.modeRequete) {
        if (!phraseRequete(n)) return resultatRequete;
        if (const TgestionnairePhrase g = gestionnairePhrase(n)) g(f, a);
        return a.erreur;
    }
    if (avantAction) avantAction(n);
    if (phraseConstruction(n)) {
        base::avanceRevision(f);
        const base::ValeurPendant<std::string_view> finLigne(blancsFinLigne, blancs);
        executePhraseCreation(f, a);
    } else if (n == phraseCommentaire) {
        a.erreur = resultatCommentaire;
    } else if (n == phraseDescriptionInterface) {
        a.erreur = resultatInterface;
    } else if (n == phraseDebutPrototype) {
        a.erreur = resultatPrototype;
    } else if (phraseRequete(n)) {
        a.erreur = resultatRequete;
    } else if (phraseTest(n)) {
        if (crochetsProprietes.testParTexte) crochetsProprietes.testParTexte(f.numeroFigure, a.phraseLue.c_str());
    } else if (const TgestionnairePhrase g = gestionnairePhrase(n)) {
        const base::MarqueModification avant = f.figureModifiee;
        base::avanceRevision(f);
        g(f, a);
        if (a.vueSeule) f.figureModifiee.vueSeuleDepuis(avant);
    }
    if (a.erreur == resultatDemarrage) ligneDemarrageDifferee = codePhraseAnalysee(a);
    return a.erreur;
}

std::uint16_t executePhraseAvecMessage(TfigureVarenda& f, std::string_view phrase, std::uint8_t origine) {
    const std::uint16_t resultat = executePhrase(f, phrase, false, origine);
    if (resultat != 0 && resultat != resultatCommentaire && resultat != resultatInterface)
        montreLigneIncorrecte(phrase);
    return resultat;
}

void executePhraseCreation(TfigureVarenda& f, TphraseAnalysee& a) {
    if (a.numeroPhrase == phraseGrapheParValeursUnite || a.numeroPhrase == phraseGrapheParValeurs) {
        // Read as the graph with a number of points: 300 of them.
        a.numeroPhrase = static_cast<std::uint16_t>(a.numeroPhrase - 2);
        const std::size_t dernier = std::min<std::size_t>(a.nombreParametres, nombreMaxChamps - 1);
        for (std::size_t k = dernier; k >= 4; --k) a.parametres[k] = a.parametres[k - 1];
        a.parametres[3] = std::to_string(nombrePointsGrapheParValeurs);
        a.nombreParametres = static_cast<std::uint8_t>(dernier + 1);
        concateneParametres(a);
    }
    const std::uint16_t code = constructionDePhrase(a.numeroPhrase);
    if (code == 0) {
        // A sentence of the creation range that makes nothing, such as the fixed description of
        // the length unit of Roxy: a line that does not read.
        a.erreur = erreurSyntaxe;
        return;
    }
    if (code == codeAffichageTexte) {
        // The text as written, blanks and case kept, from after the first ':' and one blank.
        const std::size_t deuxPoints = a.phraseLue.find(':');
        std::string texte;
        if (deuxPoints != std::string::npos) {
            std::size_t debut = deuxPoints + 1;
            if (debut < a.phraseLue.size() && a.phraseLue[debut] == ' ') ++debut;
            texte = a.phraseLue.substr(debut);
            // Within the line's length.
            texte += blancsFinLigne.substr(0, longueurMaxLigneLue - std::min(longueurMaxLigneLue, a.phraseLue.size()));
        }
        a.parametres[0] = std::move(texte);
        concateneParametres(a);
    }
    std::uint8_t drapeau = 0, invalide = 0;
    std::string nom;
    if (!creeObjetParPhrase(f, a.parametresJoints, a.niveauAcces, drapeau, invalide, nom, code))
        a.erreur = erreurSyntaxe;
    else if (a.redessiner && crochetsRendu.reconstruitDessinFigure)
        crochetsRendu.reconstruitDessinFigure(f);
    a.nomPremierParametre = std::move(nom);
    particularitesDernierObjet = false;
}

}  // namespace vr
