#pragma once
// The roads by which a figure becomes too large to be saved without any request to refuse (a
// drag, a key, an animation, its file's opening), checked alike in both libraries: told when it
// happens, once; the save told why, the file as it was, no dialog; made smaller, saved and read
// back whole and quietly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/chainefixe.h"
#include "base/fichiers.h"
#include "platform/filedialogs.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"
#include "testing/substituts.h"

namespace vktest {

// A figure whose text fills its block but for a few characters: the next change may not fit.
constexpr std::size_t longueurFigurePleine = 65530;

// What a library gives the check: its entry points and a look into its figures.
template <class Figure>
struct BibliothequeTropGrande {
    std::function<std::int32_t(const std::string&)> ouvre;
    void (*ferme)(std::int32_t);
    std::int32_t (*sauve)(std::int32_t, const char*);
    const char* (*sauveSous)(std::int32_t, const base::ChaineCourte*);
    std::function<Figure&(std::int32_t)> figure;
    std::function<std::string(std::int32_t)> ecrit;
    bool (*ecrivible)(const Figure&);
    std::string (*phrase)(std::uint16_t);
};

using GesteFigure = std::function<void(std::int32_t)>;
struct RouteTropGrande {
    const char* nom;
    std::filesystem::path fichier;  // copied before it is opened
    bool ditALOuverture;
    GesteFigure change, encore, reduit;
};

// A fixture file of testdata/figures.
inline std::filesystem::path figureEssai(const std::string& relatif) {
    const char* donnees = std::getenv("VK_TESTDATA");
    return std::filesystem::path(donnees ? donnees : "testdata") / "figures" / relatif;
}

// Lines of 60 letters, k characters in all.
inline std::string commentaireEssai(std::size_t k) {
    std::string c;
    for (std::size_t i = 0; i < k; ++i) c += i % 62 == 60 ? '\r' : i % 62 == 61 ? '\n' : char('a' + i % 26);
    return c;
}

// The comment that brings the figure's text to `taille` characters: `commente` puts one in and
// gives the text's length then, which is answered. The first guess stays short of it: a text too
// long is not written.
inline std::size_t remplitJusqua(std::size_t taille, const std::function<std::size_t(const std::string&)>& commente) {
    std::size_t k = taille - commente({}) - 100;
    for (int essai = 0; essai < 4; ++essai) k += taille - commente(commentaireEssai(k));
    return commente(commentaireEssai(k));
}

// Figure n, made small enough, saved under its file's name with nothing said, closed and read
// back whole and quietly. B is a library's description above (ouvre, ferme, sauve, figure, ecrit).
template <class B>
void sauveEtRelit(const B& b, std::int32_t n, const std::string& fichier, BoitesNotees& boites) {
    boites.demandes.clear();
    ASSERT_EQ(b.sauve(n, fichier.c_str()), 0);
    const std::string sauve = b.ecrit(n);
    EXPECT_EQ(contenuFichierEssai(cheminSysteme(fichier)), sauve);
    EXPECT_EQ(b.figure(n).tropGrandeSignalee, 0);
    b.ferme(n);
    const std::int32_t relue = b.ouvre(fichier);
    ASSERT_GT(relue, 0);
    EXPECT_EQ(b.ecrit(relue), sauve);
    EXPECT_TRUE(boites.demandes.empty());
    b.ferme(relue);
}

template <class Figure>
void verifieRoutesTropGrande(const BibliothequeTropGrande<Figure>& b, const std::vector<RouteTropGrande>& routes,
                             const std::filesystem::path& copie, BoitesNotees& boites,
                             const std::vector<plat::FileDialogRequest>& dialogues) {
    const std::string raison = b.phrase(base::phraseFigureTropGrande);
    const std::string nonEcrit = "\r\n" + b.phrase(base::phraseFichierNonEcrit);
    for (const RouteTropGrande& r : routes) {
        SCOPED_TRACE(r.nom);
        std::filesystem::copy_file(r.fichier, copie, std::filesystem::copy_options::overwrite_existing);
        const std::string fichier = nomInterne(copie);
        const std::string avant = contenuFichierEssai(copie);
        boites.demandes.clear();
        const std::int32_t n = b.ouvre(fichier);
        ASSERT_GT(n, 0);
        ASSERT_EQ(boites.demandes.size(), r.ditALOuverture ? 1u : 0u);
        r.change(n);
        ASSERT_FALSE(b.ecrivible(b.figure(n)));
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, r.ditALOuverture ? fichier + "\r\n" + raison : raison);
        EXPECT_EQ(boites.demandes[0].caption, b.phrase(base::phraseErreurChargement));
        // Still too large: not told again.
        r.encore(n);
        EXPECT_FALSE(b.ecrivible(b.figure(n)));
        EXPECT_EQ(boites.demandes.size(), 1u);

        // Saving says why and keeps every byte of the file; under another name nothing is asked.
        const std::uint8_t modifiee = b.figure(n).figureModifiee;
        boites.demandes.clear();
        EXPECT_EQ(b.sauve(n, fichier.c_str()), base::sauvegardeTropGrande);
        const base::ChaineCourte propose = base::ChaineCourte::de("autre");
        EXPECT_STREQ(b.sauveSous(n, &propose), "");
        EXPECT_TRUE(dialogues.empty());
        ASSERT_EQ(boites.demandes.size(), 2u);
        EXPECT_EQ(boites.demandes[0].text, fichier + "\r\n" + raison + nonEcrit);
        EXPECT_EQ(boites.demandes[1].text, raison + nonEcrit);
        EXPECT_EQ(contenuFichierEssai(copie), avant);
        EXPECT_EQ(b.figure(n).figureModifiee, modifiee);

        // Made smaller, it saves, and reads back whole and quietly.
        r.reduit(n);
        ASSERT_TRUE(b.ecrivible(b.figure(n)));
        sauveEtRelit(b, n, fichier, boites);
    }
}

}  // namespace vktest
