// The recall list of a space figure: opened by F2 through the dispatcher as the one tool window,
// its groups under their headers, the created objects' header at the top, nothing opened for a
// figure without an object to show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include "base/annexe.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/text/definitions.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/eligibilite.h"
#include "space/ui/fenetremere.h"
#include "space/ui/rappels.h"
#include "testing/applicationqt.h"

namespace kr::essai {
namespace {

// The recall list is a widget: the whole run has a widget application from its start, before
// any painting makes a plain one.
struct RappelsApplicationWidgets : ::testing::Environment {
    std::unique_ptr<vktest::ApplicationQt<QApplication>> application;
    void SetUp() override { application = std::make_unique<vktest::ApplicationQt<QApplication>>(); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application.reset();
    }
};
const auto* const rappelsApplicationWidgets = ::testing::AddGlobalTestEnvironment(new RappelsApplicationWidgets);

class RappelsEspace : public TexteLuEspace {
protected:
    static constexpr std::int32_t numero = 12;
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};

    void SetUp() override {
        TexteLuEspace::SetUp();
        evenementsAvant_ = crochetsEvenements();
        installeRappels();
        // No tool window left open by another test.
        annexeAvant_ = {table().typeFenetreAnnexe, table().fenetreAnnexe, table().fenetreProprietaireAnnexe};
        table().typeFenetreAnnexe = 0;
        table().fenetreAnnexe = 0;
        table().fenetreProprietaireAnnexe = 0;
        fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.handle();
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
    }
    void TearDown() override {
        fermeRappels();
        table().typeFenetreAnnexe = annexeAvant_.genre;
        table().fenetreAnnexe = annexeAvant_.fenetre;
        table().fenetreProprietaireAnnexe = annexeAvant_.proprietaire;
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreFigure = 0;
        crochetsEvenements() = evenementsAvant_;
        plat::removeMessages(0, 0, 0);
        TexteLuEspace::TearDown();
    }
    void rappelsF2() {
        TmessageFigure m{plat::WM_KEYDOWN, 0x71 /* F2 */, 0, 0};
        ASSERT_TRUE(traiteMessageKRParNumero(numero, &m));
    }
    static std::vector<std::string> rappelsLignes(const fen::TFenRappels& r) {
        std::vector<std::string> v;
        for (int i = 0; i < r.liste()->count(); ++i) v.push_back((r.estEntete(i) ? "# " : "") + r.texteLigne(i));
        return v;
    }

private:
    CrochetsEvenements evenementsAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
    struct {
        std::uint8_t genre;
        plat::Hwnd fenetre, proprietaire;
    } annexeAvant_{};
};

TEST_F(RappelsEspace, F2OpensTheListScrolledToTheCreatedObjects) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace",
                   "Af affichage du texte: bonjour"}),
              0);
    rappelsF2();
    fen::TFenRappels* r = rappelsOuverts();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeRappels);
    EXPECT_EQ(table().fenetreAnnexe, r->handle());
    EXPECT_EQ(r->liste()->objectName(), "ListBox1");

    // The headers in their order, each object's recall definition under its own.
    fen::TcontenuRappels c;
    ASSERT_TRUE(contenuRappels(numero, c));
    std::vector<std::string> attendu;
    for (const fen::TgroupeRappels& g : c.groupes) {
        if (g.definitions.empty()) continue;
        attendu.push_back("# $r" + phraseDeNumero(g.entete));
        for (const std::string& d : g.definitions) attendu.push_back(d);
    }
    EXPECT_EQ(rappelsLignes(*r), attendu);
    const int a = f.nombreObjets - 2;
    EXPECT_EQ(c.groupes[1].definitions.front(), definitionObjetRappel(f, a));
    EXPECT_EQ(c.groupes[1].definitions.size(), 2u);
    ASSERT_EQ(c.groupes[2].definitions.size(), 1u);
    EXPECT_EQ(c.groupes[2].definitions.front(), definitionObjetRappel(f, f.nombreObjets));

    // The created objects' header heads the list from the start.
    ASSERT_GE(r->indexEnHaut(), 0);
    EXPECT_EQ(r->texteLigne(r->indexEnHaut()), "$r" + phraseDeNumero(fen::phraseRappelsObjetsCrees));
    EXPECT_TRUE(r->estEntete(r->indexEnHaut()));
    EXPECT_EQ(r->liste()->indexAt(QPoint(2, 2)).row(), r->indexEnHaut());
    EXPECT_EQ(utf8(phraseDeNumero(fen::phraseRappelsObjetsCrees)), "----- OBJETS CRÉÉS -----");

    // F2 again keeps the one window.
    rappelsF2();
    EXPECT_EQ(rappelsOuverts(), r);
}

// The labels show only for their objects: none for valid objects free to pilot; one invalid
// object shows the invalid label, one free object forbidden to pilot the other.
TEST_F(RappelsEspace, LabelsFollowInvalidAndUnpilotableObjects) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace"}), 0);
    const int b = f.nombreObjets, a = b - 1;
    const auto labels = [&] {
        afficheRappels(numero);
        fen::TFenRappels* r = rappelsOuverts();
        std::pair<bool, bool> v{false, false};
        if (!r) return v;
        const auto* nonValide = r->client()->findChild<QLabel*>("LabelNonValide");
        const auto* indisponible = r->client()->findChild<QLabel*>("LabelIndisponible");
        v = {!nonValide->isHidden(), !indisponible->isHidden()};
        if (v.first) {
            EXPECT_EQ(nonValide->text().toStdString(), utf8(phraseDeNumero(2541)));
        }
        fermeRappels();
        table().typeFenetreAnnexe = 0;
        table().fenetreAnnexe = 0;
        table().fenetreProprietaireAnnexe = 0;
        return v;
    };
    EXPECT_EQ(labels(), std::make_pair(false, false));
    objetNumero(f, a).objetInvalide = 1;
    EXPECT_EQ(labels(), std::make_pair(true, false));
    objetNumero(f, a).objetInvalide = 0;
    objetNumero(f, b).marques |= marqueSansPilotage;
    EXPECT_EQ(labels(), std::make_pair(false, true));
}

// Every group empty: the system's message, and no window takes the tool-window place.
TEST_F(RappelsEspace, NoObjectToShowGivesTheMessageAndOpensNothing) {
    fen::TcrochetsRappels crochets{};
    crochets.phrase = phraseDeNumero;
    crochets.remplit = [](std::int32_t, fen::TcontenuRappels& c) {
        c.groupes = {{fen::phraseRappelsObjetsCrees, {}}};
        return true;
    };
    crochets.table = VRTableDesVariablesPartagees;
    fen::TFenRappels* ouverte = nullptr;
    EXPECT_EQ(fen::ouvreRappels(numero, genreAnnexeRappels, crochets, ouverte), nullptr);
    EXPECT_EQ(ouverte, nullptr);
    EXPECT_EQ(table().fenetreAnnexe, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(fen::phraseRappelsAucunObjet));
}

// Many long rows: the window stays within its parent's client area, 25 pixels above its bottom,
// and the list scrolls; rows are measured and painted by the library's record.
TEST_F(RappelsEspace, ManyRowsStayWithinTheParentAndScroll) {
    fen::TcrochetsRappels crochets{};
    crochets.phrase = phraseDeNumero;
    crochets.remplit = [](std::int32_t, fen::TcontenuRappels& c) {
        c.groupes = {{fen::phraseRappelsObjetsCrees, std::vector<std::string>(200, std::string(300, 'x'))}};
        return true;
    };
    static int mesures = 0;
    mesures = 0;
    static constexpr fen::CrochetsListeMath lignesLarges{
        .mesure = [](fen::LigneMath& l, std::string_view t) {
            ++mesures;
            l = {900, -12, 5, std::string(t)};
        }};
    crochets.creeListe = [](QWidget* parent) { return new fen::ListeMath(lignesLarges, parent); };
    crochets.rectangleParent = [](std::int32_t, plat::Rect& r) {
        r = {0, 0, 600, 400};
        return true;
    };
    crochets.table = VRTableDesVariablesPartagees;
    crochets.gauche = crochets.haut = 25;
    fen::TFenRappels* ouverte = nullptr;
    ASSERT_NE(fen::ouvreRappels(numero, genreAnnexeRappels, crochets, ouverte), nullptr);
    EXPECT_EQ(mesures, 201);  // the header too
    const plat::Rect c = ouverte->clientRect();
    EXPECT_LE(25 + c.right, 600);
    EXPECT_LE(25 + c.bottom, 400 - 25);
    EXPECT_GT(ouverte->liste()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(ouverte->liste()->count(), 201);
    fen::fermeRappels(ouverte);
    EXPECT_EQ(ouverte, nullptr);
}

// A full figure: every object has its row under its header, none left out.
TEST_F(RappelsEspace, EveryObjectOfAFullFigureHasItsRow) {
    std::vector<std::string> lignes;
    for (int i = premierObjetUtilisateur; i < nombreMaxObjets; ++i)
        lignes.push_back("P" + std::to_string(i) + " point libre dans l'espace");
    lignes.push_back("Af affichage du texte: bonjour");
    ASSERT_EQ(lit(lignes), 0);
    ASSERT_EQ(f.nombreObjets, nombreMaxObjets);
    afficheRappels(numero);
    fen::TFenRappels* r = rappelsOuverts();
    ASSERT_NE(r, nullptr);
    fen::TcontenuRappels c;
    ASSERT_TRUE(contenuRappels(numero, c));
    int objets = 0, entetes = 0;
    for (const fen::TgroupeRappels& g : c.groupes) {
        objets += static_cast<int>(g.definitions.size());
        entetes += !g.definitions.empty();
    }
    EXPECT_EQ(entetes, 3);
    EXPECT_EQ(r->liste()->count(), objets + entetes);
    EXPECT_EQ(r->texteLigne(r->liste()->count() - 1), definitionObjetRappel(f, nombreMaxObjets));
    EXPECT_EQ(r->texteLigne(r->liste()->count() - 2), "$r" + phraseDeNumero(fen::phraseRappelsAffichages));
}

TEST_F(RappelsEspace, ANumberThatIsNoFigureOpensNothing) {
    afficheRappels(numero + 1);
    EXPECT_EQ(rappelsOuverts(), nullptr);
    EXPECT_TRUE(boites.demandes.empty());
    fen::TcontenuRappels c;
    EXPECT_FALSE(contenuRappels(0, c));
    EXPECT_FALSE(contenuRappels(nombreFiguresOuvertes + 1, c));
}

}  // namespace
}  // namespace kr::essai
