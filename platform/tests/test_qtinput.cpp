/*
 * Checks how Qt key and mouse events become Windows-style input messages. Most tests build a
 * QKeyEvent by hand, with no window, and compare the messages returned for it, in order, with
 * those written in a table. The virtual key comes from Qt's key and modifiers or from the native X
 * codes, and the typed character travels apart from it in a WM_CHAR or WM_SYSCHAR after the key
 * message. The mouse test needs only plain values, since its function takes the type, buttons and
 * position rather than an event.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>

#include "platform/qtinput.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

// One key case. The same key, modifiers and text build both the press and the release event.
struct Touche {
    const char* nom;
    int cle;
    Qt::KeyboardModifiers modificateurs;
    QString texte;
    std::vector<InputMessage> appui;  // what the press gives
    std::uint32_t relache;            // the message of the release, 0 for none
};

// The 1 is the repeat count in the low word of lParam. With Alt held as a system key the Alt bit
// joins it.
constexpr LParam bas = 1, basAlt = 1 | KF_ALTDOWN_BIT;
// A release always counts 1 and says that the key was down before and is now going up. The flags
// are joined unsigned and then pass through int32_t, so a set top bit becomes the sign and a wider
// LParam receives the sign-extended value.
const LParam haut = static_cast<LParam>(static_cast<std::int32_t>(1u | KF_REPEAT_BIT | KF_UP_BIT));
const LParam hautAlt = static_cast<LParam>(static_cast<std::int32_t>(1u | KF_ALTDOWN_BIT | KF_REPEAT_BIT | KF_UP_BIT));

// Key events take Qt's keyboard device, which lives with the application.
class EntreeQt : public ::testing::Test {
protected:
    vktest::ApplicationQt<QApplication> application_;
};

}  // namespace

TEST_F(EntreeQt, KeysAsTheKeyboardTranslationMakesThem) {
    const auto ctrl = Qt::ControlModifier, alt = Qt::AltModifier, pave = Qt::KeypadModifier, maj = Qt::ShiftModifier;
    // These events carry no native codes, so Qt's key, modifiers and text alone decide. Ctrl with
    // a letter types its place in the alphabet even if the text is the plain letter: M is 77, and
    // 77 - 64 = 13. Keypad 5 is 96 + 5 = 101, not the 53 of the digit row. The euro sign U+20AC is
    // typed as its code page 1252 byte, 128. A character with no known key, such as the accented
    // letter, gives a WM_CHAR alone and no release; one outside the code page gives nothing.
    const Touche cas[] = {
        {"letter", Qt::Key_A, {}, "a", {{WM_KEYDOWN, 65, bas}, {WM_CHAR, 97, bas}}, WM_KEYUP},
        {"capital", Qt::Key_A, maj, "A", {{WM_KEYDOWN, 65, bas}, {WM_CHAR, 65, bas}}, WM_KEYUP},
        {"digit", Qt::Key_7, {}, "7", {{WM_KEYDOWN, 55, bas}, {WM_CHAR, 55, bas}}, WM_KEYUP},
        {"up arrow", Qt::Key_Up, {}, "", {{WM_KEYDOWN, 38, bas}}, WM_KEYUP},
        {"left arrow", Qt::Key_Left, {}, "", {{WM_KEYDOWN, 37, bas}}, WM_KEYUP},
        {"down arrow", Qt::Key_Down, {}, "", {{WM_KEYDOWN, 40, bas}}, WM_KEYUP},
        {"F1", Qt::Key_F1, {}, "", {{WM_KEYDOWN, 112, bas}}, WM_KEYUP},
        {"F12", Qt::Key_F12, {}, "", {{WM_KEYDOWN, 123, bas}}, WM_KEYUP},
        {"Enter", Qt::Key_Return, {}, "\r", {{WM_KEYDOWN, 13, bas}, {WM_CHAR, 13, bas}}, WM_KEYUP},
        {"keypad Enter", Qt::Key_Enter, pave, "\r", {{WM_KEYDOWN, 13, bas}, {WM_CHAR, 13, bas}}, WM_KEYUP},
        {"Escape", Qt::Key_Escape, {}, "\x1b", {{WM_KEYDOWN, 27, bas}, {WM_CHAR, 27, bas}}, WM_KEYUP},
        {"Tab", Qt::Key_Tab, {}, "\t", {{WM_KEYDOWN, 9, bas}, {WM_CHAR, 9, bas}}, WM_KEYUP},
        {"Backspace", Qt::Key_Backspace, {}, "\b", {{WM_KEYDOWN, 8, bas}, {WM_CHAR, 8, bas}}, WM_KEYUP},
        {"Shift", Qt::Key_Shift, {}, "", {{WM_KEYDOWN, 16, bas}}, WM_KEYUP},
        {"Ctrl", Qt::Key_Control, {}, "", {{WM_KEYDOWN, 17, bas}}, WM_KEYUP},
        {"Alt", Qt::Key_Alt, {}, "", {{WM_SYSKEYDOWN, 18, basAlt}}, WM_SYSKEYUP},
        {"plus", Qt::Key_Plus, maj, "+", {{WM_KEYDOWN, 187, bas}, {WM_CHAR, 43, bas}}, WM_KEYUP},
        {"minus", Qt::Key_Minus, {}, "-", {{WM_KEYDOWN, 189, bas}, {WM_CHAR, 45, bas}}, WM_KEYUP},
        {"keypad plus", Qt::Key_Plus, pave, "+", {{WM_KEYDOWN, 107, bas}, {WM_CHAR, 43, bas}}, WM_KEYUP},
        {"keypad minus", Qt::Key_Minus, pave, "-", {{WM_KEYDOWN, 109, bas}, {WM_CHAR, 45, bas}}, WM_KEYUP},
        {"keypad digit", Qt::Key_5, pave, "5", {{WM_KEYDOWN, 101, bas}, {WM_CHAR, 53, bas}}, WM_KEYUP},
        {"Ctrl+A", Qt::Key_A, ctrl, "\x01", {{WM_KEYDOWN, 65, bas}, {WM_CHAR, 1, bas}}, WM_KEYUP},
        {"Ctrl+M, text as a test tool gives it", Qt::Key_M, ctrl, "m", {{WM_KEYDOWN, 77, bas}, {WM_CHAR, 13, bas}},
         WM_KEYUP},
        {"Ctrl+Z", Qt::Key_Z, ctrl, "\x1a", {{WM_KEYDOWN, 90, bas}, {WM_CHAR, 26, bas}}, WM_KEYUP},
        {"Ctrl+digit types nothing", Qt::Key_1, ctrl, "1", {{WM_KEYDOWN, 49, bas}}, WM_KEYUP},
        {"Alt+x", Qt::Key_X, alt, "x", {{WM_SYSKEYDOWN, 88, basAlt}, {WM_SYSCHAR, 120, basAlt}}, WM_SYSKEYUP},
        {"Alt+x without text", Qt::Key_X, alt, "", {{WM_SYSKEYDOWN, 88, basAlt}, {WM_SYSCHAR, 120, basAlt}},
         WM_SYSKEYUP},
        {"Alt+F4", Qt::Key_F4, alt, "", {{WM_SYSKEYDOWN, 115, basAlt}}, WM_SYSKEYUP},
        {"Ctrl+Alt types the third level", Qt::Key_E, ctrl | alt, QString(QChar(0x20AC)),
         {{WM_KEYDOWN, 69, bas}, {WM_CHAR, 128, bas}}, WM_KEYUP},
        {"accented letter", Qt::Key_Eacute, {}, QString(QChar(0xE9)), {{WM_CHAR, 233, bas}}, 0},
        {"shifted digit key", Qt::Key_Exclam, maj, "!", {{WM_KEYDOWN, 49, bas}, {WM_CHAR, 33, bas}}, WM_KEYUP},
        {"outside the code page", Qt::Key_unknown, {}, QString(QChar(0x3B1)), {}, 0},
    };
    for (const Touche& c : cas) {
        const QKeyEvent appui(QEvent::KeyPress, c.cle, c.modificateurs, c.texte);
        // Whole vectors are compared, so a missing, extra or misordered message fails as well as a
        // wrong field.
        EXPECT_EQ(keyPressMessages(appui), c.appui) << c.nom;
        const QKeyEvent relache(QEvent::KeyRelease, c.cle, c.modificateurs, c.texte);
        const auto r = keyReleaseMessages(relache);
        // Such a key must stay silent on release. Leaving here also protects the reads below: the
        // last case has an empty appui, so appui[0] would not exist.
        if (c.relache == 0) {
            EXPECT_TRUE(r.empty()) << c.nom;
            continue;
        }
        ASSERT_EQ(r.size(), 1u) << c.nom;
        EXPECT_EQ(r[0].message, c.relache) << c.nom;
        // The release must name the same virtual key as the press, whose first message is the
        // key-down in each case that gets this far.
        EXPECT_EQ(r[0].wParam, c.appui[0].wParam) << c.nom;
        // The Alt bit goes with the system release only. Ctrl+Alt+E is released by WM_KEYUP, so it
        // expects the plain value although Alt is held.
        EXPECT_EQ(r[0].lParam, c.relache == WM_SYSKEYUP ? hautAlt : haut) << c.nom;
    }
}

// X's keycodes and key symbols as a French (AZERTY) and a US keyboard give them.
TEST_F(EntreeQt, TheDigitRowGivesItsDigitsWhateverTheLayoutTypesThere) {
    // On X the digit row has keycodes 10 for the 1 up to 19 for the 0, so code 15 is the 6 key
    // whatever symbol it types. Code 20, just beyond the row, goes by its symbol again, as do the
    // keypad and a digit key remapped to F1. With both codes 0 there is no position to use, and
    // '-' gives VK_OEM_MINUS.
    const auto ctrl = Qt::ControlModifier, maj = Qt::ShiftModifier, pave = Qt::KeypadModifier;
    const struct {
        const char* nom;
        int cle;
        Qt::KeyboardModifiers modificateurs;
        std::uint32_t code, symbole;
        std::uint32_t vk;
    } cas[] = {
        {"French '-' on the 6 with Ctrl", Qt::Key_Minus, ctrl, 15, 0x2d, '6'},
        {"French '-' on the 6", Qt::Key_Minus, {}, 15, 0x2d, '6'},
        {"French '6' with Shift", Qt::Key_6, maj, 15, 0x36, '6'},
        {"French '&' on the 1", Qt::Key_Ampersand, {}, 10, 0x26, '1'},
        {"French 'e acute' on the 2", Qt::Key_Eacute, {}, 11, 0xe9, '2'},
        {"French 'a grave' on the 0", Qt::Key_Agrave, {}, 19, 0xe0, '0'},
        {"French '_' on the 8 with Ctrl", Qt::Key_Underscore, ctrl, 17, 0x5f, '8'},
        {"US '6' with Ctrl", Qt::Key_6, ctrl, 15, 0x36, '6'},
        {"US '^' on the 6", Qt::Key_AsciiCircum, maj, 15, 0x5e, '6'},
        {"US '-' beside the 0", Qt::Key_Minus, {}, 20, 0x2d, VK_OEM_MINUS},
        {"keypad '-'", Qt::Key_Minus, pave | ctrl, 82, 0xffad, VK_SUBTRACT},
        {"a digit key made F1", Qt::Key_F1, {}, 10, 0xffbe, VK_F1},
        {"a letter", Qt::Key_Q, {}, 38, 0x71, 'Q'},
        {"no native codes", Qt::Key_Minus, ctrl, 0, 0, VK_OEM_MINUS},
    };
    // This form of virtualKey is handed the codes directly, so X's keycodes can be tried although
    // the tests do not run on X.
    for (const auto& c : cas) EXPECT_EQ(virtualKey(c.cle, c.modificateurs, c.code, c.symbole), c.vk) << c.nom;
}

// A French (AZERTY) keyboard's point, as X gives it: Shift with the ';' key, and the keypad's
// key below 3 with Num Lock on. Both type a point, which the figures' numbers take.
TEST_F(EntreeQt, TheFrenchKeyboardsPointTypesAPoint) {
    // After the modifiers come the native keycode, key symbol and native modifiers, then the text.
    const QKeyEvent majPointVirgule(QEvent::KeyPress, Qt::Key_Period, Qt::ShiftModifier, 59, 0x2e, 0x1, ".");
    EXPECT_EQ(keyPressMessages(majPointVirgule),
              (std::vector<InputMessage>{{WM_KEYDOWN, VK_OEM_PERIOD, bas}, {WM_CHAR, '.', bas}}));
    // Qt's key and text are the same as for the first event. Only the modifiers and native values
    // differ, and they must turn VK_OEM_PERIOD into VK_DECIMAL while the character stays the same.
    const QKeyEvent pave(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, 91, 0xffae, 0x10, ".");
    EXPECT_EQ(keyPressMessages(pave), (std::vector<InputMessage>{{WM_KEYDOWN, VK_DECIMAL, bas}, {WM_CHAR, '.', bas}}));
}

// A French (AZERTY) keyboard's '<' and '>', as X gives them: the key left of W, alone and with
// Shift. Each types its character, which the figures' zoom keys take, whatever key it comes by.
TEST_F(EntreeQt, TheFrenchKeyboardsAngleKeyTypesLessAndGreater) {
    const struct {
        const char* nom;
        Qt::KeyboardModifiers modificateurs;
        int cle;
        quint32 symbole;
        const char* texte;
        WParam caractere;
    } cas[] = {
        {"alone", {}, Qt::Key_Less, 0x3c, "<", '<'},
        {"with Shift", Qt::ShiftModifier, Qt::Key_Greater, 0x3e, ">", '>'},
    };
    for (const auto& c : cas) {
        const QKeyEvent e(QEvent::KeyPress, c.cle, c.modificateurs, 94, c.symbole, 0, c.texte);
        const std::vector<InputMessage> messages = keyPressMessages(e);
        // Stops the test before the two messages are indexed below.
        ASSERT_EQ(messages.size(), 2u) << c.nom;
        // Only the kind of message is checked. The virtual key of this key is left open, because
        // the character is what counts here.
        EXPECT_EQ(messages[0].message, WM_KEYDOWN) << c.nom;
        EXPECT_EQ(messages[1], (InputMessage{WM_CHAR, c.caractere, bas})) << c.nom;
    }
}

// The offscreen platform's codes are none of X's: its keys keep their symbols' virtual keys.
TEST_F(EntreeQt, KeysOfAPlatformWithoutXkbCodesGoBySymbol) {
    // The result depends on the platform: the table above expects '6' for this same key, modifier,
    // code and symbol when they are taken as X's. Running under xcb would make the expectations
    // below wrong, so the test stops first.
    ASSERT_NE(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QKeyEvent appui(QEvent::KeyPress, Qt::Key_Minus, Qt::ControlModifier, 15, 0x2d, 0x4, "-");
    EXPECT_EQ(virtualKey(appui), VK_OEM_MINUS);
    // Ctrl with '-' has no control character, so no WM_CHAR follows even though the event's text
    // is "-".
    EXPECT_EQ(keyPressMessages(appui), (std::vector<InputMessage>{{WM_KEYDOWN, VK_OEM_MINUS, bas}}));
}

TEST_F(EntreeQt, AutoRepeatMarksThePreviousState) {
    // The last argument marks the event as an auto-repeat. An arrow types no text, so the key-down
    // is the only message.
    const QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, "", true);
    const auto m = keyPressMessages(e);
    ASSERT_EQ(m.size(), 1u);
    // The repeat count stays 1; a held key shows only in the bit for the previous state. The cast
    // keeps the low 32 bits for an unsigned comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(m[0].lParam), 1u | KF_REPEAT_BIT);
}

TEST_F(EntreeQt, MouseMessagesCarryButtonsModifiersAndSigned16BitPositions) {
    // Here bouton is the button that changed and boutons those down after the event, as Qt reports
    // them. That is why a left release expects a wParam of 0, while a right press with the left
    // button and Shift held expects three flags.
    struct Cas {
        QEvent::Type type;
        Qt::MouseButton bouton;
        Qt::MouseButtons boutons;
        Qt::KeyboardModifiers modificateurs;
        Point p;
        std::uint32_t message;
        WParam w;
    } cas[] = {
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {}, {10, 20}, WM_LBUTTONDOWN, MK_LBUTTON},
        {QEvent::MouseButtonRelease, Qt::LeftButton, {}, {}, {10, 20}, WM_LBUTTONUP, 0},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, {}, {1, 2}, WM_LBUTTONDBLCLK, MK_LBUTTON},
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::ShiftModifier, {0, 0},
         WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON | MK_SHIFT},
        {QEvent::MouseButtonRelease, Qt::RightButton, {}, Qt::ControlModifier, {0, 0}, WM_RBUTTONUP, MK_CONTROL},
        {QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, {}, {3, 4}, WM_MBUTTONDOWN, MK_MBUTTON},
        {QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {}, {-30, -2}, WM_MOUSEMOVE, MK_LBUTTON},
    };
    for (const Cas& c : cas) {
        const auto m = mouseMessage(c.type, c.bouton, c.boutons, c.modificateurs, c.p);
        // The result is optional, so it is asserted before it is read.
        ASSERT_TRUE(m) << c.message;
        EXPECT_EQ(m->message, c.message);
        EXPECT_EQ(m->wParam, c.w) << c.message;
        // Each coordinate must come back with its sign: -30 is stored as 0xFFE2 in the low word
        // and would read as 65506 if taken unsigned.
        EXPECT_EQ(loWord(m->lParam), c.p.x);
        EXPECT_EQ(hiWord(m->lParam), c.p.y);
    }
    // A button without a message of its own gives an empty result, not some other button's
    // message.
    EXPECT_FALSE(mouseMessage(QEvent::MouseButtonPress, Qt::BackButton, Qt::BackButton, {}, {0, 0}));
}
