#pragma once
// The matcher's answers set beside those of the plain reading it speeds up (every template of
// the order tried in turn, each line in a record of its own), over lines made from a language's
// templates: filled with parameters of several kinds, and spoilt copies of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/modeles.h"

namespace vktest {

inline std::vector<std::string> lignesDesModeles(const base::ReconnaissancePhrases& r) {
    static const char* const remplissages[] = {"A", "(A,B)", "", " x  y ", "A)", "12.5", "a;b", "[u", "p=q", "TEST:"};
    std::vector<std::string> lignes;
    const base::PlageNumeros plage = r.regles().modeles;
    for (std::uint32_t n = plage.premier; n <= plage.dernier; ++n) {
        const std::string modele = r.regles().phrase(static_cast<std::uint16_t>(n));
        for (std::size_t choix = 0; choix <= std::size(remplissages); ++choix) {
            std::string ligne;
            for (std::size_t i = 0; i < modele.size(); ++i) {
                if (modele[i] == '#' && i + 1 < modele.size() && modele[i + 1] >= '0' && modele[i + 1] <= '9') {
                    const int k = modele[++i] - '0';
                    // The last choice gives each parameter a name of its own.
                    ligne += choix < std::size(remplissages) ? remplissages[choix] : "P" + std::to_string(k);
                } else {
                    ligne += modele[i];
                }
            }
            lignes.push_back(ligne);
            if (choix != 0 || ligne.empty()) continue;
            std::string minuscules = ligne;
            for (char& c : minuscules)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            lignes.push_back(minuscules);
            lignes.push_back(ligne.substr(0, ligne.size() - 1));
            lignes.push_back(ligne.substr(1));
            lignes.push_back("  " + ligne + " , ");
            lignes.push_back("X " + ligne);
            lignes.push_back(ligne + " X");
        }
    }
    for (const char* l : {"", " ", "Il conteste", "Teste", "=", ":", "#1", "\\"}) lignes.emplace_back(l);
    return lignes;
}

inline base::TphraseAnalysee reconnaissanceLineaire(const base::ReconnaissancePhrases& r, const std::string& ligne) {
    base::TphraseAnalysee a;
    a.phraseLue = ligne;
    base::prepareAnalysePhrase(a);
    const bool test = a.phraseMajuscules.find("TESTE") != std::string::npos ||
                      a.phraseMajuscules.find("TEST:") != std::string::npos;
    auto estTest = [&r](std::uint16_t n) { return r.regles().tests.contient(n); };
    auto essaie = [&](std::uint16_t n) {
        if (!r.compareAuModeleNumero(a, n)) return false;
        a.numeroPhrase = n;
        base::concateneParametres(a);
        return true;
    };
    if (test)
        for (std::uint16_t n : r.ordreReconnaissance())
            if (estTest(n) && essaie(n)) return a;
    for (std::uint16_t n : r.ordreReconnaissance())
        if (!(test && estTest(n)) && essaie(n)) return a;
    a.erreur = r.regles().erreurPhraseIncorrecte;
    return a;
}

// Every line, read into one record used again and again, answers as the plain reading does;
// the count of lines recognised, so that a caller can see the lines were not all refused.
inline int compareReconnaissances(const base::ReconnaissancePhrases& r, const std::vector<std::string>& lignes) {
    base::TphraseAnalysee a;
    int reconnues = 0;
    for (const std::string& ligne : lignes) {
        const base::TphraseAnalysee attendu = reconnaissanceLineaire(r, ligne);
        base::videPhraseAnalysee(a);
        a.phraseLue = ligne;
        base::prepareAnalysePhrase(a);
        r.reconnaitPhrase(a);
        EXPECT_EQ(a.erreur, attendu.erreur) << ligne;
        EXPECT_EQ(a.numeroPhrase, attendu.numeroPhrase) << ligne;
        EXPECT_EQ(a.nombreParametres, attendu.nombreParametres) << ligne;
        EXPECT_EQ(a.equilibreRequis, attendu.equilibreRequis) << ligne;
        EXPECT_EQ(a.parametresJoints, attendu.parametresJoints) << ligne;
        EXPECT_EQ(a.phraseNormalisee, attendu.phraseNormalisee) << ligne;
        EXPECT_EQ(a.phraseMajuscules, attendu.phraseMajuscules) << ligne;
        for (std::size_t k = 0; k < base::nombreMaxChamps; ++k)
            EXPECT_EQ(a.parametres[k], attendu.parametres[k]) << ligne << " parameter " << k + 1;
        if (a.erreur == 0) ++reconnues;
        if (::testing::Test::HasFailure()) break;
    }
    return reconnues;
}

}  // namespace vktest
