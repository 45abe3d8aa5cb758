#pragma once
// Sentence patterns of figure texts and their matcher, shared by the libraries: a template such
// as "#2 milieu du segment #1" is parsed into literal pieces and placeholders, and a line of
// figure text is recognised against the templates of its language, cut into its parameters,
// or read and written in the language-neutral coded form. What differs between the libraries
// (number ranges, messages, the order of trial) is a constant record of rules; each library
// holds its own tables in a ReconnaissancePhrases bound to its rules.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/etatcharge.h"
#include "base/tablepartagee.h"
#include "platform/atoms.h"

namespace base {

constexpr std::size_t nombreMaxParametres = 9;
constexpr std::size_t nombreMaxMorceaux = 10;
constexpr std::size_t nombreMaxChamps = 12;
constexpr std::size_t capaciteModele = 255;

// One parsed template. Positions are 1-based, as in the text they describe.
struct TphraseModele {
    std::uint8_t nombreParametres = 0;
    std::uint8_t nombreMorceaux = 0;
    // Normalised, upper-cased, each placeholder a single '\' with its blanks removed.
    std::string texteModele;
    std::array<std::uint8_t, nombreMaxParametres> numerosParametres{};  // [k - 1]
    std::array<std::uint8_t, nombreMaxMorceaux> debutsMorceaux{};
    std::array<std::uint8_t, nombreMaxMorceaux> longueursMorceaux{};
    std::uint8_t morceauLePlusLong = 1;

    std::string_view morceau(int k) const;
};

// One sentence being recognised. A record may serve line after line (videPhraseAnalysee between
// two): its texts keep their buffers, so recognising a line allocates nothing once warm.
struct TphraseAnalysee {
    std::string phraseLue;
    std::string phraseNormalisee;
    std::string parametresJoints;
    std::string phraseMajuscules;
    std::array<std::string, nombreMaxChamps> parametres;  // [n - 1]: parameter number n
    std::uint8_t nombreParametres = 0;
    std::uint16_t numeroPhrase = 0;
    std::uint16_t erreur = 0;
    std::string nomPremierParametre;
    std::uint16_t codeConstruction = 0;
    std::uint8_t niveauAcces = 0;
    bool redessiner = false;
    bool equilibreRequis = false;
    // What the sentence did changed the view alone (it ran view commands only): the figure's
    // objects keep the revision they had before it (base/genrescommandes.h).
    bool vueSeule = false;

    const std::string& parametre(int n) const { return parametres[static_cast<std::size_t>(n - 1)]; }
};

// A library's phrase lookup in its current language: every number yields a text, the absent-
// number text when the table lacks it.
using RecherchePhrase = std::string (*)(std::uint16_t numero);

struct PlageNumeros {
    std::uint16_t premier;
    std::uint16_t dernier;
    constexpr bool contient(std::uint16_t n) const { return n >= premier && n <= dernier; }
    constexpr std::size_t taille() const { return static_cast<std::size_t>(dernier - premier + 1); }
};

// In the table of slot emplacement, template numero is tried just before template avant.
struct Avancee {
    int emplacement;
    std::uint16_t numero;
    std::uint16_t avant;
};

// What a library's figure texts are made of.
struct ReglesPhrases {
    PlageNumeros modeles;
    PlageNumeros motsCles;
    PlageNumeros tests;  // tried first when the line holds "TESTE" or "TEST:"
    std::span<const PlageNumeros> sansEquilibre;  // sentences whose parameters need not balance
    std::uint16_t erreurPhraseIncorrecte;
    int (*emplacement)(TcodeLangue langue);  // the table slot of a language, 0 to 3
    std::span<const Avancee> avancees;
    RecherchePhrase phrase;
};

void normaliseBlancs(std::string& texte, std::size_t capacite = 255);
void oteBlancsAutour(char c, std::string& texte);
// 1-based position of the piece in the text at or after debut; 0 when none.
std::size_t positionDepuis(std::size_t debut, std::string_view morceau, std::string_view texte);
bool parenthesesEquilibrees(std::string_view texte);

void analysePhraseModele(TphraseModele& m);
// Every field back to its first value; the texts keep their buffers.
void videPhraseAnalysee(TphraseAnalysee& a);
void prepareAnalysePhrase(TphraseAnalysee& a);
bool compareAuModele(TphraseAnalysee& a, const TphraseModele& m);
std::string codePhraseAnalysee(TphraseAnalysee& a);
void concateneParametres(TphraseAnalysee& a);
void normaliseMotCle(std::string& texte);

// A library's tables: one pattern table per language slot, built on first use, and the
// keyword atoms of the current language. Constant-initialised; freed by libere only.
class ReconnaissancePhrases {
public:
    explicit constexpr ReconnaissancePhrases(const ReglesPhrases& regles) : regles_(regles) {}
    ReconnaissancePhrases(const ReconnaissancePhrases&) = delete;
    ReconnaissancePhrases& operator=(const ReconnaissancePhrases&) = delete;

    const ReglesPhrases& regles() const { return regles_; }

    // Whether the parameters of that sentence must have balanced brackets.
    bool equilibreRequisPour(std::uint16_t numero) const;
    bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero) const;
    void reconnaitPhrase(TphraseAnalysee& a) const;

    // Selects the pattern table of the language, building it from the phrases of the current
    // language on first use; the caller makes that language current first.
    void construitTableModeles(TcodeLangue langue);
    // The language whose table was selected last, 0 before any: the language these tables read.
    TcodeLangue langue() const { return langue_; }
    const TphraseModele& modele(std::uint16_t numero) const;
    // The order in which the templates of the current table are tried.
    const std::vector<std::uint16_t>& ordreReconnaissance() const;
    // Pairs (j, i) where template j, tried before i in the given order, takes i's sentences.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> modelesMasques(const std::vector<std::uint16_t>& ordre) const;
    // Reports every such pair of the current table in an information box; changes nothing.
    void verifieOrdreTousModeles() const;

    void construitAtomesMotsCles();
    std::uint16_t numeroMotCle(std::string_view motCle) const;
    // Cuts the next comma-separated item off the list; its keyword number, or 0.
    void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero) const;

    // Keyword atoms and the table of the language, checked.
    void initialise(TcodeLangue langue);
    void libere();

private:
    struct TableModeles {
        std::vector<TphraseModele> modeles;
        std::vector<std::uint16_t> ordre;
        std::vector<bool> equilibre;  // equilibreRequisPour, read once per template
        // The order cut down by a line's first character: a template that starts with a letter
        // takes only lines that start with it; one that starts with a parameter is in every list.
        std::vector<std::vector<std::uint16_t>> ordresParInitiale;
        std::array<std::uint16_t, 256> ordreDeInitiale{};  // index into ordresParInitiale
    };
    using TablesEnCache = std::array<std::unique_ptr<TableModeles>, 4>;

    bool essaie(TphraseAnalysee& a, std::uint16_t n) const;
    void lisFormeCodee(TphraseAnalysee& a) const;
    std::vector<std::uint16_t> ordreDeLangue(TcodeLangue langue) const;
    void indexeParInitiale(TableModeles& t) const;
    void laisseCommeApresToutEssai(TphraseAnalysee& a, bool test, std::uint8_t nombreAvant) const;
    const std::vector<std::uint16_t>& ordrePourLigne(std::string_view majuscules) const;

    const ReglesPhrases& regles_;
    EtatCharge<TablesEnCache> tables_;
    TableModeles* courante_ = nullptr;
    TcodeLangue langue_ = 0;
    EtatCharge<std::vector<plat::Atom>> atomes_;
};

}  // namespace base
