/*
 * Drives the functions that reserve, show, close and release the single auxiliary window place in
 * the shared table. The fixture gives the table two hidden parent windows whose handler appends
 * what it receives to recus, so a test reads the target, wParam and order of messages there. Sent
 * messages are in recus when the call returns; posted ones appear only after pompe has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/annexe.h"
#include "base/messagesprives.h"
#include "platform/window.h"
#include "testing/pompe.h"

using namespace base;

namespace {

struct Recu {
    plat::Hwnd fenetre;
    std::uint32_t message;
    plat::WParam w;
    bool poste;  // arrived from the queue rather than by a send
};

// Two hidden parent windows whose close handler frees the place, as the libraries' close
// routines do, and which record whether each message came sent or posted.
class Reservation : public ::testing::Test {
protected:
    // Zeroed, so typeFenetreAnnexe starts at 0, which stands for a free place.
    TtableDesVariablesPartagees t{};
    std::vector<Recu> recus;
    bool enPompe = false;

    // The handler holds this, so t and recus are declared before the windows: members are
    // destroyed in reverse order, and a message that arrives while a window goes away still finds
    // them alive.
    plat::FunctionWindow::Handler enregistre() {
        return [this](plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
            recus.push_back({h, m, w, enPompe});
            if (m == WM_FERME_FENETRE_ANNEXE) t.typeFenetreAnnexe = 0;
            return 0;
        };
    }
    plat::FunctionWindow mereVR{enregistre()};
    plat::FunctionWindow mereKR{enregistre()};
    plat::FunctionWindow w1{nullptr}, w2{nullptr}, outil{nullptr}, autre{nullptr};

    void SetUp() override {
        t.fenetreMereVR = mereVR.handle();
        t.fenetreMereKR = mereKR.handle();
    }
    void pompe() { vktest::pompe(enPompe); }
    // Reserving records only the owner; the window and its kind are then filled in by hand, since
    // a nonzero kind is what makes the place taken. A failed ASSERT_TRUE leaves this helper, not
    // the calling test.
    void ouvre(plat::Hwnd proprietaire, int figure, std::uint8_t type) {
        ASSERT_TRUE(reserveFenetreAnnexe(&t, proprietaire, figure));
        t.fenetreAnnexe = outil.handle();
        t.typeFenetreAnnexe = type;
    }
};

}  // namespace

TEST_F(Reservation, SameOwnerBringsItsWindowToTheFrontAnotherClosesItFirst) {
    EXPECT_FALSE(fenetreAnnexeOuverte(&t));
    ASSERT_TRUE(reserveFenetreAnnexe(&t, w1.handle(), 1));
    EXPECT_EQ(t.fenetreProprietaireAnnexe, w1.handle());
    EXPECT_EQ(t.figureProprietaireAnnexe, 1);
    EXPECT_TRUE(recus.empty());

    t.fenetreAnnexe = outil.handle();
    t.typeFenetreAnnexe = 1;
    EXPECT_FALSE(reserveFenetreAnnexe(&t, w1.handle(), 1));
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].fenetre, mereVR.handle());
    EXPECT_EQ(recus[0].message, static_cast<std::uint32_t>(WM_MONTRE_FENETRE_ANNEXE));
    EXPECT_FALSE(recus[0].poste);

    EXPECT_TRUE(reserveFenetreAnnexe(&t, w2.handle(), 2));
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[1].fenetre, mereVR.handle());
    EXPECT_EQ(recus[1].message, static_cast<std::uint32_t>(WM_FERME_FENETRE_ANNEXE));
    EXPECT_EQ(recus[1].w, 0u);
    EXPECT_FALSE(recus[1].poste);
    EXPECT_EQ(t.typeFenetreAnnexe, 0);  // closed before the reservation returned
    EXPECT_EQ(t.fenetreProprietaireAnnexe, w2.handle());
    EXPECT_EQ(t.figureProprietaireAnnexe, 2);
}

TEST_F(Reservation, RequestsGoToTheLibraryThatOwnsTheKind) {
    ouvre(w1.handle(), 1, 4);  // plane styles palette
    // The close request follows the kind already in the table, 4, and not the kind about to be
    // opened.
    ouvre(w2.handle(), 3, 129);  // space command dialog closes it through the plane window
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].fenetre, mereVR.handle());
    EXPECT_EQ(recus[0].message, static_cast<std::uint32_t>(WM_FERME_FENETRE_ANNEXE));
    EXPECT_TRUE(fenetreAnnexeOuverte(&t));  // the main program sees space windows too

    montreFenetreAnnexeDe(&t, w2.handle());
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[1].fenetre, mereKR.handle());
    EXPECT_EQ(recus[1].message, static_cast<std::uint32_t>(WM_MONTRE_FENETRE_ANNEXE));
    montreFenetreAnnexeDe(&t, w1.handle());  // not the owner
    EXPECT_EQ(recus.size(), 2u);
}

TEST_F(Reservation, CloseByOwnerIsSentByTheToolWindowPosted) {
    ouvre(w1.handle(), 1, 6);
    // Neither a window unrelated to the place nor a null handle may close it.
    fermeFenetreAnnexeDe(&t, autre.handle());
    fermeFenetreAnnexeDe(&t, 0);
    pompe();
    EXPECT_TRUE(recus.empty());

    // The tool window asks for its own closing here, marked by wParam 1 instead of the 0 used for
    // its owner.
    fermeFenetreAnnexeDe(&t, outil.handle());
    EXPECT_TRUE(recus.empty());  // waits for the tool window's handler to return
    pompe();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].w, 1u);
    EXPECT_TRUE(recus[0].poste);

    // The pumped close reset the kind to 0, so this reservation adds no message and the next one
    // lands at index 1.
    ouvre(w1.handle(), 1, 6);
    fermeFenetreAnnexeDe(&t, w1.handle());
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[1].w, 0u);
    EXPECT_FALSE(recus[1].poste);
    EXPECT_EQ(t.typeFenetreAnnexe, 0);
}

TEST_F(Reservation, ActiveFigureIsTrackedOnlyWhenAsked) {
    changeFigureActive(&t, w1.handle());
    EXPECT_EQ(t.fenetreFigureActive, 0u);

    std::vector<std::uint32_t> desactivations;
    plat::FunctionWindow f1([&](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
        desactivations.push_back(m);
        return 0;
    });
    t.suiviFigureActive = true;
    changeFigureActive(&t, f1.handle());
    changeFigureActive(&t, w2.handle());
    EXPECT_EQ(t.fenetreFigureActive, w2.handle());
    // Pumped before reading, so a posted notice counts too; f1 gets exactly one, when w2 replaces
    // it.
    pompe();
    EXPECT_EQ(desactivations, (std::vector<std::uint32_t>{WM_DESACTIVEE}));
}
