#pragma once
// A figure read from text on which settings, start, action and query sentences are tried, one
// at a time, the hooks of the rendering, tool windows and later model parts noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journalcrochets.h"
#include "plane/model/demande.h"
#include "plane/text/lecture.h"
#include "textefigure.h"

namespace vr::test {

class FigureReglages : public TexteFigure {
protected:
    JournalCrochets journal;

    // One sentence: run line by line, or as a whole text is read (start sentences then wait and
    // actions are passed over).
    std::uint16_t execute(const std::string& phrase, bool ligneALigne = true, bool redessine = false) {
        executionLigneALigne = ligneALigne;
        const std::uint16_t r = executePhrase(f, phrase, redessine, origineTexte);
        executionLigneALigne = true;
        return r;
    }
    // A whole text read as a file is loaded: the start sentences wait, the actions are passed
    // over.
    std::uint16_t litCommeFichier(const std::string& texte) {
        executionLigneALigne = false;
        const std::uint16_t r = lit(texte);
        executionLigneALigne = true;
        return r;
    }
    // Reads lines into the figure, failing the test when one fails.
    void construit(std::initializer_list<std::string_view> lignes) {
        const std::string texte = joint(lignes);
        ASSERT_EQ(lit(texte), 0) << texte;
    }
    std::vector<std::string> lignes() { return lignesDe(ecrit()); }
    // Whether the written text holds these lines one after the other.
    bool ecritLesLignes(const std::vector<std::string>& suite) {
        const std::vector<std::string> l = lignes();
        return std::search(l.begin(), l.end(), suite.begin(), suite.end()) != l.end();
    }
    bool ecritUneLigneDebutant(const std::string& debut) {
        for (const std::string& l : lignes())
            if (l.rfind(debut, 0) == 0) return true;
        return false;
    }
    std::uint16_t marques(std::string_view nom) const { return f.objets[objet(nom)].marques; }
};

}  // namespace vr::test
