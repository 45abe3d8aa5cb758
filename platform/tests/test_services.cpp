/*
 * Exercises the platform layer's small services, from text conversion and dialogs to menus, atoms,
 * memory blocks and random numbers, mostly through return values and without a window. Responders,
 * the text printer and a forced random draw outlast the call that sets them, so each test that
 * installs one takes it out again. Some tests require that no Qt application exists; the one that
 * needs QMenu therefore keeps its application local.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include "platform/atoms.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/printing.h"
#include "platform/qtext.h"
#include "platform/qtmenu.h"
#include "platform/system.h"
#include "testing/applicationqt.h"

using namespace plat;

TEST(Cp1252, AllBytesRoundTripThroughUtf8AndQString) {
    std::string tous;
    // The zero byte is among them, so each conversion must go by length and not stop at a
    // terminator. Bytes without a character, such as 0x81, must keep a code of their own or the
    // round trip would lose them.
    for (int b = 0; b < 256; ++b) tous.push_back(static_cast<char>(b));
    const std::string utf8 = cp1252ToUtf8(tous);
    EXPECT_EQ(utf8ToCp1252(utf8), tous);
    EXPECT_EQ(fromQString(toQString(tous)), tous);
    // One UTF-16 unit for each byte: positions in the two strings agree.
    EXPECT_EQ(toQString(tous).size(), 256);
}

TEST(Cp1252, KnownCharacters) {
    struct Cas {
        std::uint8_t octet;
        char32_t unicode;
    } cas[] = {{0x80, U'€'}, {0x8C, U'Œ'}, {0x92, U'’'}, {0x9F, U'Ÿ'}, {0xB6, U'¶'}, {0xE9, U'é'},
               {0xFF, U'ÿ'}, {0x81, 0x81}, {0x41, U'A'}};
    for (const Cas& c : cas) {
        EXPECT_EQ(cp1252ToUnicode(c.octet), c.unicode);
        std::uint8_t b = 0;
        EXPECT_TRUE(unicodeToCp1252(c.unicode, b));
        EXPECT_EQ(b, c.octet);
    }
    // Each character outside the code page gives one '?', not one for each of its bytes: the first
    // two take five bytes in UTF-8 and give two marks.
    EXPECT_EQ(utf8ToCp1252("π≤x"), "??x");
    EXPECT_EQ(utf8ToCp1252("\xC3"), "?");  // cut sequence
}

TEST(Dialogs, ResponderAnswersWithWindowsCodes) {
    std::vector<MessageBoxRequest> vues;
    // The setter returns the previous responder, which is put back at the end. This one holds vues
    // by reference and must not outlive the test.
    auto ancien = setMessageBoxResponder([&](const MessageBoxRequest& r) {
        vues.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(messageBox(0, "Enregistrer ?", "Titre", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(vues.size(), 1u);
    EXPECT_EQ(vues[0].text, "Enregistrer ?");
    // The mask removes the icon bits and leaves the set of buttons.
    EXPECT_EQ(vues[0].style & MB_TYPEMASK, static_cast<std::uint32_t>(MB_YESNOCANCEL));
    setMessageBoxResponder(std::move(ancien));
}

TEST(Dialogs, WithoutResponderOrApplicationTheDefaultButtonAnswers) {
    // The default answer is promised only without an application, so one left over from another
    // test would be caught here.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    // The default flag counts buttons within the set: the second of Yes, No, Cancel gives IDNO,
    // and the second of Retry, Cancel gives IDCANCEL.
    struct Cas {
        std::uint32_t style;
        int attendu;
    } cas[] = {{MB_OK, IDOK},
               {MB_YESNOCANCEL, IDYES},
               {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
               {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
               {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL}};
    for (const Cas& c : cas) EXPECT_EQ(messageBox(0, "t", "c", c.style), c.attendu) << c.style;
}

TEST(Printing, TheResponderGetsTitleAndTextWithoutAnApplicationNothingPrints) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_FALSE(printText("doc", "texte"));
    std::vector<TextPrintRequest> imprimes;
    setTextPrinter([&](const TextPrintRequest& r) {
        imprimes.push_back(r);
        return true;
    });
    // Title and text must reach the printer byte for byte: the accents stay in code page 1252 and
    // the line end keeps both its characters.
    EXPECT_TRUE(printText("Figure \xE9t\xE9", "a\r\nb"));
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_EQ(imprimes[0].title, "Figure \xE9t\xE9");
    EXPECT_EQ(imprimes[0].text, "a\r\nb");
    // The setter hands back the printer just removed, which tests true. With none installed,
    // printing fails as it did at the start.
    EXPECT_TRUE(setTextPrinter(nullptr));
    EXPECT_FALSE(printText("doc", "texte"));
}

TEST(Dialogs, InputBoxKeepsTheValueOnCancel) {
    // An empty optional stands for Cancel. The value is passed by reference, so the second call
    // must leave the "abc!" written by the first.
    auto ancien = setInputBoxResponder([](const InputBoxRequest& r) -> std::optional<std::string> {
        if (r.prompt == "ok") return r.value + "!";
        return std::nullopt;
    });
    std::string v = "abc";
    EXPECT_TRUE(inputBox("c", "ok", v));
    EXPECT_EQ(v, "abc!");
    EXPECT_FALSE(inputBox("c", "non", v));
    EXPECT_EQ(v, "abc!");
    setInputBoxResponder(std::move(ancien));
}

TEST(Menus, ItemsByPositionAndCommand) {
    const Hmenu m = createPopupMenu();
    const Hmenu sous = createPopupMenu();
    ASSERT_TRUE(appendMenu(m, MF_STRING, 10, "&Ouvrir"));
    ASSERT_TRUE(appendMenu(m, MF_SEPARATOR, 0, ""));
    ASSERT_TRUE(appendMenu(m, MF_POPUP, sous, "Plus"));
    ASSERT_TRUE(appendMenu(sous, MF_STRING, 20, "Milieu"));
    // Inserting at 0 moves the others down: Nouveau 0, Ouvrir 1, the separator 2 and the sub-menu
    // 3, the positions used below.
    ASSERT_TRUE(insertMenu(m, 0, MF_STRING | MF_CHECKED, 5, "Nouveau"));

    EXPECT_EQ(getMenuItemCount(m), 4);
    EXPECT_EQ(getMenuItemID(m, 0), 5u);
    EXPECT_EQ(getMenuItemID(m, 3), kMenuError);  // the sub-menu
    EXPECT_EQ(getSubMenu(m, 3), sous);
    EXPECT_EQ(getMenuString(m, 1, MF_BYPOSITION), "&Ouvrir");
    EXPECT_EQ(getMenuString(m, 20, MF_BYCOMMAND), "Milieu");  // found in the sub-menu

    // Enabling and checking return the state before the change: 0 here as the item was enabled,
    // then MF_GRAYED on the next call. The command is sought through sub-menus too, so the change
    // shows in sous.
    EXPECT_EQ(enableMenuItem(m, 20, MF_GRAYED), 0);
    EXPECT_EQ(getMenuState(sous, 0, MF_BYPOSITION), static_cast<std::uint32_t>(MF_GRAYED));
    EXPECT_EQ(enableMenuItem(m, 20, MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_EQ(checkMenuItem(m, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_EQ(enableMenuItem(m, 99, MF_GRAYED), -1);

    EXPECT_TRUE(deleteMenu(m, 3, MF_BYPOSITION));  // destroys the sub-menu with it
    EXPECT_FALSE(isMenu(sous));
    EXPECT_EQ(getMenuItemCount(m), 3);
    EXPECT_TRUE(destroyMenu(m));
    // A destroyed menu answers -1, which sets it apart from an empty one.
    EXPECT_EQ(getMenuItemCount(m), -1);
    EXPECT_FALSE(appendMenu(m, MF_STRING, 1, "x"));
}

TEST(Menus, MirroredIntoQMenu) {
    // Declared first, so it is destroyed after the QMenu, which needs a living application. It
    // ends with the test.
    vktest::ApplicationQt<QApplication> application;
    const Hmenu m = createPopupMenu();
    const Hmenu sous = createPopupMenu();
    appendMenu(m, MF_STRING | MF_GRAYED, 1, "Gris\xE9");
    appendMenu(m, MF_STRING | MF_CHECKED, 2, "Coch\xE9");
    appendMenu(m, MF_POPUP, sous, "Sous");
    appendMenu(sous, MF_STRING, 3, "Trois");

    std::uint32_t choisi = 0;
    // The QMenu has no parent, so the unique_ptr must own it.
    std::unique_ptr<QMenu> q(buildQMenu(m, nullptr, [&](std::uint32_t id) { choisi = id; }));
    ASSERT_TRUE(q);
    const auto actions = q->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("Grisé"));
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isChecked());
    ASSERT_TRUE(actions[2]->menu());
    // Triggering an item of the sub-menu must reach the same callback with that item's own
    // identifier.
    actions[2]->menu()->actions()[0]->trigger();
    EXPECT_EQ(choisi, 3u);
    q.reset();
    destroyMenu(m);
}

TEST(Atoms, CaseInsensitiveAndStable) {
    const Atom a = addAtom("Milieu");
    // String atoms start at 0xC000, and 0 means no atom.
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(addAtom("MILIEU"), a);
    EXPECT_EQ(findAtom("milieu"), a);
    // Case folding covers the accented letters of code page 1252 too. The name kept is the first
    // spelling added.
    EXPECT_EQ(addAtom("\xE9t\xE9"), addAtom("\xC9T\xC9"));  // été / ÉTÉ
    EXPECT_EQ(getAtomName(a), "Milieu");
    EXPECT_EQ(findAtom("absent-de-la-table"), 0);
    EXPECT_EQ(addAtom(""), 0);
}

TEST(GlobalMemory, BlocksLiveUntilFreed) {
    // Blocks may already exist, so the count is compared with this one and not with zero.
    const std::size_t avant = globalBlockCount();
    const HGlobal h = globalAlloc(GHND, 16);
    ASSERT_NE(h, 0u);
    auto* p = static_cast<unsigned char*>(globalLock(h));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0);
    EXPECT_EQ(globalSize(h), 16u);
    EXPECT_TRUE(globalUnlock(h));
    EXPECT_EQ(globalBlockCount(), avant + 1);
    // Freeing returns 0 on success and the handle itself on failure.
    EXPECT_EQ(globalFree(h), 0u);
    EXPECT_EQ(globalLock(h), nullptr);
    EXPECT_EQ(globalFree(h), h);  // twice: refused
    EXPECT_EQ(globalSize(h), 0u);
}

TEST(Random, SeededSequenceRepeatsAndStaysInRange) {
    setRandomSeed(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 100; ++i) a.push_back(randomInt(6));
    setRandomSeed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(randomInt(6), a[i]);
    for (auto v : a) EXPECT_LT(v, 6u);
    for (int i = 0; i < 1000; ++i) {
        const double r = randomReal();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // An empty range gives 0. The limit below is a day: 24 x 3600 x 1000 milliseconds.
    EXPECT_EQ(randomInt(0), 0u);
    EXPECT_LT(millisecondsOfDay(), 86400000u);
}

// A draw forced to either end gives each range's end, still inside it; let go, the seeded
// sequence goes on where it would have been.
TEST(Random, ForcedDrawsGiveEachRangesEnds) {
    setRandomSeed(42);
    // Skips three draws so that attendu is the fourth of the sequence. After reseeding, three
    // forced draws are made below, and each must still use up one step for the fourth to match.
    for (int i = 0; i < 3; ++i) randomInt(6);
    const std::uint32_t attendu = randomInt(6);
    setRandomSeed(42);
    setForcedRandomDraw(0);
    EXPECT_EQ(randomInt(6), 0u);
    EXPECT_EQ(randomReal(), 0.0);
    setForcedRandomDraw(0xFFFFFFFFu);
    const double haut = randomReal();
    // Even the highest draw must stay below 1, and for a range of 6 it gives 5.
    EXPECT_LT(haut, 1.0);
    EXPECT_GT(haut, 0.999999);
    setForcedRandomDraw(std::nullopt);
    EXPECT_EQ(randomInt(6), attendu);
    setForcedRandomDraw(0xFFFFFFFFu);
    EXPECT_EQ(randomInt(6), 5u);
    setForcedRandomDraw(std::nullopt);
}
