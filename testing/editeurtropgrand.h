#pragma once
// A figure too large to be saved, opened from its file and made smaller in its figure-text
// editor, checked alike in both libraries: the editor opens on the whole text, longer than a file
// may be; run as it is, or as a text that fits a file but makes a figure that does not, it is
// refused with the reason and nothing changes; saved from the editor, the file keeps every byte;
// shortened and run, the figure saves and reads back whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/fichiers.h"
#include "fenetres/editeur.h"
#include "platform/dialogs.h"
#include "testing/fichiersessai.h"
#include "testing/figuretropgrande.h"
#include "testing/substituts.h"

namespace vktest {

// What a library gives the check: its entry points, its editor and a look into its figures.
template <class Figure>
struct BibliothequeEditeurTropGrand {
    std::function<std::int32_t(const std::string&)> ouvre;  // as the main program opens a file
    // Editer > Editer texte figure, and its key (two modifiers and E).
    std::function<void(std::int32_t)> commandeEditeur;
    std::function<void(std::int32_t)> toucheEditeur;
    std::function<fen::TFenetreEditeur*()> editeur;
    std::function<void()> traiteMessages;  // the requests posted to the hidden parent window
    void (*ferme)(std::int32_t);
    std::int32_t (*sauve)(std::int32_t, const char*);
    std::function<Figure&(std::int32_t)> figure;
    std::function<std::string(std::int32_t)> ecrit;        // as a file holds it; empty when too long
    std::function<std::string(std::int32_t)> ecritEntier;  // as the editor shows it
    std::function<int(std::int32_t)> annulations;
    std::string (*phrase)(std::uint16_t);
    const char* nomMemo;
};

namespace detail {

inline QAction* actionEditeur(fen::TFenetreEditeur* e, const char* nom) {
    return e && e->frame() ? e->frame()->findChild<QAction*>(nom) : nullptr;
}

// The lines from the one that begins with `debut` to the one before `fin` selected, as a user
// selects them in the memo.
inline bool selectionneLignes(QPlainTextEdit& memo, const QString& debut, const QString& fin) {
    QTextBlock premier, dernier;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
        if (!premier.isValid() && b.text().startsWith(debut)) premier = b;
        if (premier.isValid() && b.text().startsWith(fin)) {
            dernier = b;
            break;
        }
    }
    if (!premier.isValid() || !dernier.isValid()) return false;
    QTextCursor c(premier);
    c.setPosition(dernier.position(), QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
    return true;
}

}  // namespace detail

// The fixture's figure: points P1 ... P150 written back with their parameters and a long
// comment. Shortened, it loses the lines of P1 ... P120.
template <class Figure>
void verifieEditeurTropGrand(const BibliothequeEditeurTropGrand<Figure>& b, const std::filesystem::path& fixture,
                             const std::filesystem::path& copie, BoitesNotees& boites,
                             DialoguesFichiersNotes& fichiers) {
    std::filesystem::copy_file(fixture, copie, std::filesystem::copy_options::overwrite_existing);
    const std::string fichier = nomInterne(copie);
    const std::string original = contenuFichierEssai(copie);
    const std::string raison = b.phrase(base::phraseFigureTropGrande);
    const std::string erreur = b.phrase(base::phraseErreurChargement);

    boites.demandes.clear();
    const std::int32_t n = b.ouvre(fichier);
    ASSERT_GT(n, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);  // told at once that it cannot be saved as it stands
    ASSERT_EQ(b.ecrit(n), "");
    const std::string entier = b.ecritEntier(n);
    ASSERT_GE(entier.size(), base::longueurMaxFichierFigure);
    const int annulations = b.annulations(n);

    // Editer > Editer texte figure: the whole text, with nothing said.
    boites.demandes.clear();
    b.commandeEditeur(n);
    fen::TFenetreEditeur* e = b.editeur();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(e->texte(), entier);

    // Run as it is, or as the file's own text (which fits a file, but its figure does not): the
    // reason told, nothing asked; the figure, its undo store and the editor as they were.
    const auto refuse = [&](const char* quoi) {
        SCOPED_TRACE(quoi);
        boites.demandes.clear();
        detail::actionEditeur(e, "Appliquer")->trigger();
        b.traiteMessages();
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, raison);
        EXPECT_EQ(boites.demandes[0].caption, erreur);
        EXPECT_EQ(boites.demandes[0].style & plat::MB_TYPEMASK, plat::MB_OK);
        EXPECT_EQ(b.ecritEntier(n), entier);
        EXPECT_EQ(b.annulations(n), annulations);
        EXPECT_EQ(b.editeur(), e);
        EXPECT_EQ(e->ligneFautive(), 0);
    };
    refuse("unchanged");
    if (::testing::Test::HasFatalFailure()) return;

    // Saved from the editor, the text could not be read back: the figure's file keeps every byte.
    boites.demandes.clear();
    detail::actionEditeur(e, "Enregistrer")->trigger();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, fichier + "\r\n" + raison + "\r\n" + b.phrase(base::phraseFichierNonEcrit));
    EXPECT_EQ(contenuFichierEssai(copie), original);

    fichiers.choix = {copie.string()};  // a dialog answers with the system's name
    detail::actionEditeur(e, "Charger")->trigger();
    ASSERT_EQ(e->texte(), original);
    refuse("the file's text");
    if (::testing::Test::HasFatalFailure()) return;

    // Closed (its changed text dropped on Yes), and opened again by its key: the whole text.
    boites.reponse = plat::IDYES;
    detail::actionEditeur(e, "FermerEditeur")->trigger();
    b.traiteMessages();
    ASSERT_EQ(b.editeur(), nullptr);
    b.toucheEditeur(n);
    e = b.editeur();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->texte(), entier);

    // Shortened by the lines of P1 ... P120 (selected and deleted) and run: Yes replaces the
    // figure with one undo step and the editor closes.
    auto* memo = e->frame()->findChild<QPlainTextEdit*>(b.nomMemo);
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(detail::selectionneLignes(*memo, "P1 ", "P121 "));
    detail::actionEditeur(e, "Supprimer")->trigger();
    const std::string court = e->texte();
    ASSERT_LT(court.size(), base::longueurMaxFichierFigure);
    boites.demandes.clear();
    detail::actionEditeur(e, "Appliquer")->trigger();
    b.traiteMessages();
    ASSERT_EQ(boites.demandes.size(), 1u);  // the question of a correct text, no refusal
    EXPECT_EQ(b.editeur(), nullptr);
    EXPECT_EQ(b.annulations(n), annulations + 1);
    const std::string sauve = b.ecrit(n);
    ASSERT_NE(sauve, "");
    EXPECT_EQ(sauve, court);

    sauveEtRelit(b, n, fichier, boites);
}

}  // namespace vktest
