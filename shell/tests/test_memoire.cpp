// A teacher's long day in one run of the main program: the same plane figure and space figure
// opened, saved and closed again and again, by the open boxes and handed over by second starts.
// Once the first few have made what the program keeps for good (fonts, phrases, the open boxes'
// folder), a figure closed gives back all that its opening took.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <optional>

#include "platform/filedialogs.h"
#include "platform/singleinstance.h"
#include "shell/espace.h"
#include "shell/tests/principaleessai.h"
#include "testing/attente.h"
#include "testing/pendantlaboucle.h"

#if defined(__SANITIZE_ADDRESS__)
#define VK_MEMOIRE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VK_MEMOIRE_ASAN 1
#endif
#endif
#ifdef VK_MEMOIRE_ASAN
// The sanitizer's runtime has it; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace essai;

struct Environnement : ::testing::Environment {
    std::unique_ptr<vktest::ApplicationQt<QApplication>> application;
    void SetUp() override { application = std::make_unique<vktest::ApplicationQt<QApplication>>(); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application.reset();
    }
};
const auto* const environnement = ::testing::AddGlobalTestEnvironment(new Environnement);

// The bytes the program holds from the allocator: the sanitizer's count where it allocates; else
// glibc's, whose per-thread caches of freed blocks the test's environment turns off, so that
// they count as given back.
std::size_t octetsEnUsage() {
#ifdef VK_MEMOIRE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// What the allocator may hold more after the warm-up, whatever the number of figures: a kilobyte
// kept for each figure goes past it.
constexpr std::size_t margeOctets = 96 * 1024;
constexpr int figuresAvantMesure = 5;
constexpr int figuresMesurees = 45;

class Memoire : public EssaiPrincipale {
protected:
    void SetUp() override {
        EssaiPrincipale::SetUp();
        plat::setFileDialogResponder([this](const plat::FileDialogRequest&) { return std::optional<std::string>(nomAouvrir); });
    }
    void TearDown() override {
        plat::setFileDialogResponder(nullptr);
        EssaiPrincipale::TearDown();
    }
    std::size_t figuresOuvertes() const { return std::size_t(fenetre->zone()->subWindowList().size()); }

    std::string nomAouvrir;
};

TEST_F(Memoire, AClosedFigureGivesBackWhatItsOpeningTook) {
    struct Liaison {
        Liaison() { lieBibliothequeEspace(plat::SystemName{VK_PROGRAMME}.folder()); }
        ~Liaison() { delieBibliothequeEspace(); }
    } liaison;
    ASSERT_NE(bibliothequeEspace(), nullptr);
    // A teacher's folder and files, named with accents.
    const fs::path figures = dossier / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(figures);
    const fs::path plan = figures / "le\xC3\xA7on.v2w", espace = figures / "t\xC3\xA9tra\xC3\xA8" "dre.k3w";
    ecritFichier(plan, lignes({"Figure Varenda", "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5", "O point libre",
                               "   Objet libre O, param\xE8tres: 0, 0", "P point libre",
                               "   Objet libre P, param\xE8tres: 2, 1", "c cercle de centre O passant par P",
                               "d droite (OP)", "", "Commentaire", "Fin de la figure"}));
    ecritFichier(espace, lignes({"Figure Korimble", "S point libre dans l'espace",
                                 "   Objet libre S, param\xE8tres: 1, 2, 3", "T point libre dans l'espace",
                                 "   Objet libre T, param\xE8tres: -1, 0, 2", "Segment [ST]", "", "Commentaire",
                                 "Fin de la figure"}));
    const std::string serveur = plat::instanceServerName("vk-memoire-essai");
    fenetre = std::make_unique<TFenetrePrincipale>(
        Tdemarrage{{}, plat::SystemName{(dossier / "VarendaKorimble").string()}, serveur});
    fenetre->show();
    pompe();
    ASSERT_TRUE(fenetre->ecoute());

    struct Route {
        const char* nom;
        std::function<void(const fs::path&, std::uint8_t genre)> ouvre;
    };
    const Route routes[] = {
        {"the open box",
         [&](const fs::path& f, std::uint8_t genre) {
             nomAouvrir = f.string();
             if (genre == genrePlan)
                 fenetre->ChargerPlanExecute();
             else
                 fenetre->OuvrirEspaceClick();
         }},
        {"a second start",
         [&](const fs::path& f, std::uint8_t) {
             std::string programme = "VarendaKorimble", nom = f.string();
             char* argv[] = {programme.data(), nom.data(), nullptr};
             Tdemarrage second = demarrageDe(2, argv);
             second.nomServeur = serveur;
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(second); }), 0);
             EXPECT_TRUE(vktest::attend([&] { return figuresOuvertes() == 1; }));
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        std::size_t avant = 0;
        for (int n = 0; n < figuresAvantMesure + figuresMesurees; ++n) {
            if (n == figuresAvantMesure) {
                pompe();
                avant = octetsEnUsage();
            }
            for (const auto& [fichier, genre] : {std::pair{plan, genrePlan}, std::pair{espace, genreEspace}}) {
                r.ouvre(fichier, genre);
                pompe();
                TFenetreFigureDunmarel* f = fenetre->figureActive();
                ASSERT_NE(f, nullptr);
                ASSERT_EQ(f->genre(), genre);
                EXPECT_EQ(f->nomFichier(), plat::programName(fichier.string()));
                // The menus and buttons follow it, as a tick of the timer brings them.
                fenetre->Timer1Timer();
                pompe();
                fenetre->SauverlaFigureExecute();
                fenetre->FermeFigureClick();
                pompe();
                ASSERT_EQ(figuresOuvertes(), 0u);
            }
        }
        pompe();
        const std::size_t apres = octetsEnUsage();
        EXPECT_LE(apres, avant + margeOctets) << "held after " << figuresMesurees << " more of each kind: "
                                              << (apres - avant) / 1024 << " KB";
    }
    EXPECT_TRUE(boites.empty()) << boites.front().caption << ": " << boites.front().text;
}

}  // namespace
