// Translation of Qt key and mouse events into the layer's messages.
#include "platform/qtinput.h"

#include <QGuiApplication>
#include <QString>

#include "platform/cp1252.h"
#include "platform/keystate.h"

namespace plat {

namespace {

// One Qt key and the virtual key it gives. Several Qt keys may share a virtual key, so the tables
// are searched by cle and cannot be read backwards.
struct Correspondance {
    int cle;
    std::uint32_t vk;
};

// Keys named by the symbol they type: the virtual key of the key that types it on the usual
// (US) layout, as hosts expect.
constexpr Correspondance touches[] = {
    {Qt::Key_Backspace, VK_BACK},      {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},       {Qt::Key_Enter, VK_RETURN},      {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},     {Qt::Key_Alt, VK_MENU},          {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},         {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},         {Qt::Key_PageUp, VK_PRIOR},      {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},             {Qt::Key_Home, VK_HOME},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},               {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_SNAPSHOT},      {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Meta, VK_LWIN},           {Qt::Key_Menu, VK_APPS},         {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},   {Qt::Key_Semicolon, VK_OEM_1},   {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},      {Qt::Key_Plus, VK_OEM_PLUS},     {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},      {Qt::Key_Minus, VK_OEM_MINUS},   {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},   {Qt::Key_Greater, VK_OEM_PERIOD}, {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},      {Qt::Key_QuoteLeft, VK_OEM_3},   {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},   {Qt::Key_BraceLeft, VK_OEM_4},   {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},           {Qt::Key_BracketRight, VK_OEM_6}, {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},    {Qt::Key_QuoteDbl, VK_OEM_7},    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},                 {Qt::Key_NumberSign, '3'},       {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},            {Qt::Key_AsciiCircum, '6'},      {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},           {Qt::Key_ParenLeft, '9'},        {Qt::Key_ParenRight, '0'},
};

// Searched before the general table when the keypad modifier is set: an asterisk is VK_MULTIPLY
// here but '8' there. Keys absent from it, such as the keypad's Enter or its arrows, fall through
// to the general table.
constexpr Correspondance touchesPave[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

// Keys that type nothing. typedCharacter stops at them before it looks at the event's text, so a
// text Qt attaches to Delete, for instance, gives no character message.
bool touchesDeCommande(int cle) {
    switch (cle) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_Pause:
    case Qt::Key_Print: case Qt::Key_Menu: case Qt::Key_Insert: case Qt::Key_Delete: case Qt::Key_Home:
    case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Up: case Qt::Key_Down:
        return true;
    default:
        return cle >= Qt::Key_F1 && cle <= Qt::Key_F35;
    }
}

// Chooses the WM_SYS messages: Alt down without Ctrl. Ctrl with Alt counts as ordinary input,
// since AltGr may be reported that way. The key itself is tested too, because the modifiers of an
// event for Alt or Ctrl may not include that very key.
bool altSeul(int cle, Qt::KeyboardModifiers m) {
    const bool alt = (m & Qt::AltModifier) || cle == Qt::Key_Alt;
    const bool ctrl = (m & Qt::ControlModifier) || cle == Qt::Key_Control;
    return alt && !ctrl;
}

// Builds the lParam of a key message, with a repeat count of 1. A release also sets the repeat
// bit, which tells that the key was down before. The cast through int32_t extends the sign when
// the top bit is set, so the value is the same 32-bit number in a wider LParam.
LParam parametreTouche(bool alt, bool repetition, bool relachee) {
    std::uint32_t l = 1;
    if (alt) l |= KF_ALTDOWN_BIT;
    if (repetition || relachee) l |= KF_REPEAT_BIT;
    if (relachee) l |= KF_UP_BIT;
    return static_cast<LParam>(static_cast<std::int32_t>(l));
}

// The digit row, '1' to '9' then '0', is XKB's keycodes 10 to 19 with the evdev keycodes as with
// the older ones.
constexpr std::uint32_t codeXkbChiffre1 = 10, codeXkbChiffre0 = 19;
// Key symbols from here on are the function, cursor, keypad and modifier keys.
constexpr std::uint32_t premierSymboleDeFonction = 0xff00, dernierSymboleDeFonction = 0xffff;

// X and Wayland give XKB's keycode and key symbol as the event's native codes; the other
// platforms (the offscreen one among them) give none or their own.
bool codesXkb() {
    const QString p = QGuiApplication::platformName();
    return p == QLatin1String("xcb") || p.startsWith(QLatin1String("wayland"));
}

}  // namespace

// Letters and digits need no table, as Qt's key values for them are the ASCII capitals and digits
// that virtual keys use too. With the keypad modifier, 5 gives VK_NUMPAD0 + 5 instead. These
// ranges are tested before the tables; a key found nowhere gives 0, which callers take as no key
// message.
std::uint32_t virtualKey(int cle, Qt::KeyboardModifiers m) {
    if (cle >= Qt::Key_A && cle <= Qt::Key_Z) return std::uint32_t(cle);
    if (cle >= Qt::Key_0 && cle <= Qt::Key_9)
        return (m & Qt::KeypadModifier) ? VK_NUMPAD0 + std::uint32_t(cle - Qt::Key_0) : std::uint32_t(cle);
    if (cle >= Qt::Key_F1 && cle <= Qt::Key_F24) return VK_F1 + std::uint32_t(cle - Qt::Key_F1);
    if (m & Qt::KeypadModifier)
        for (const Correspondance& c : touchesPave)
            if (c.cle == cle) return c.vk;
    for (const Correspondance& c : touches)
        if (c.cle == cle) return c.vk;
    return 0;
}

// Keycode 15 gives '1' + 5, so '6'. Keycode 19 is apart because '0' comes before '1' in ASCII: the
// same sum would give ':'. Outside the row, or when the symbol is a function key's, the Qt key
// decides.
std::uint32_t virtualKey(int cle, Qt::KeyboardModifiers m, std::uint32_t codeXkb, std::uint32_t symbole) {
    // The digit row gives its digits whatever the layout types there ('-' on the 6 of a French
    // keyboard), as the key tables expect; a key given a function there keeps it.
    if (codeXkb >= codeXkbChiffre1 && codeXkb <= codeXkbChiffre0 &&
        !(symbole >= premierSymboleDeFonction && symbole <= dernierSymboleDeFonction))
        return codeXkb == codeXkbChiffre0 ? std::uint32_t('0') : '1' + (codeXkb - codeXkbChiffre1);
    return virtualKey(cle, m);
}

std::uint32_t virtualKey(const QKeyEvent& e) {
    // Native codes are read under XKB alone: elsewhere a number from 10 to 19 may be a quite
    // different key. Presses and releases both come through here, so they agree on the virtual
    // key.
    if (!codesXkb()) return virtualKey(e.key(), e.modifiers());
    return virtualKey(e.key(), e.modifiers(), e.nativeScanCode(), e.nativeVirtualKey());
}

// The character for a WM_CHAR or WM_SYSCHAR message, in Windows-1252; empty when the key types
// none. The order matters: control codes first, then keys with a fixed character, then the event's
// text, and last the key's own letter or digit.
std::optional<std::uint8_t> typedCharacter(int cle, Qt::KeyboardModifiers m, const QString& texte) {
    const bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
    // Ctrl with Alt goes on to the text, so a euro sign typed with AltGr gives 128.
    if (ctrl && !alt) {
        // Ctrl+A to Ctrl+Z give 1 to 26: Ctrl+C is 67 - 65 + 1 = 3. Shift makes no difference.
        if (cle >= Qt::Key_A && cle <= Qt::Key_Z) return std::uint8_t(cle - Qt::Key_A + 1);
        if (cle == Qt::Key_Return || cle == Qt::Key_Enter) return std::uint8_t(10);
        if (cle == Qt::Key_Backspace) return std::uint8_t(127);
        if (cle == Qt::Key_Escape) return std::uint8_t(27);
        // Ctrl with another key, a digit for instance, types nothing, even if the event has a
        // text.
        return std::nullopt;
    }
    switch (cle) {
    case Qt::Key_Return: case Qt::Key_Enter: return std::uint8_t(13);
    case Qt::Key_Escape: return std::uint8_t(27);
    case Qt::Key_Tab: case Qt::Key_Backtab: return std::uint8_t(9);
    case Qt::Key_Backspace: return std::uint8_t(8);
    default: break;
    }
    if (touchesDeCommande(cle)) return std::nullopt;
    if (!texte.isEmpty()) {
        // The first code point alone counts; the rest of a longer text is dropped.
        const char32_t c = texte.toUcs4().value(0);
        std::uint8_t b = 0;
        if (c >= 32 && c != 127 && unicodeToCp1252(c, b)) return b;
        // A printable character outside Windows-1252, such as a Greek letter, gives nothing rather
        // than a wrong letter. Control codes below 32 go on to the fallback on the key.
        if (c >= 32) return std::nullopt;
    }
    // Some keyboards give no text with Alt: the letter or digit of the key.
    if (cle >= Qt::Key_A && cle <= Qt::Key_Z)
        return std::uint8_t((m & Qt::ShiftModifier) ? cle : cle - Qt::Key_A + 'a');
    if (cle >= Qt::Key_0 && cle <= Qt::Key_9) return std::uint8_t(cle);
    if (cle == Qt::Key_Space) return std::uint8_t(' ');
    return std::nullopt;
}

// The key message comes before its character, the order a window procedure expects, and both carry
// the same lParam. Either may be missing: an arrow gives no character, and a letter whose key has
// no virtual key gives its character alone.
std::vector<InputMessage> keyPressMessages(const QKeyEvent& e) {
    const bool sys = altSeul(e.key(), e.modifiers());
    const LParam l = parametreTouche(sys, e.isAutoRepeat(), false);
    std::vector<InputMessage> r;
    if (const std::uint32_t vk = virtualKey(e))
        r.push_back({sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, l});
    if (const auto c = typedCharacter(e.key(), e.modifiers(), e.text()))
        r.push_back({sys ? WM_SYSCHAR : WM_CHAR, *c, l});
    return r;
}

// A release has no character message. It passes no repetition, since the release sets that bit
// anyway.
std::vector<InputMessage> keyReleaseMessages(const QKeyEvent& e) {
    const bool sys = altSeul(e.key(), e.modifiers());
    const std::uint32_t vk = virtualKey(e);
    if (!vk) return {};
    return {{sys ? WM_SYSKEYUP : WM_KEYUP, vk, parametreTouche(sys, false, true)}};
}

// Passes all three modifiers each time, so one absent from m is noted as up. noteModifiers gives
// the same values to setAsyncKeyState instead.
void noteEventModifiers(Qt::KeyboardModifiers m) {
    noteAsyncKeyState(VK_SHIFT, m & Qt::ShiftModifier);
    noteAsyncKeyState(VK_CONTROL, m & Qt::ControlModifier);
    noteAsyncKeyState(VK_MENU, m & Qt::AltModifier);
}

void noteModifiers(Qt::KeyboardModifiers m) {
    setAsyncKeyState(VK_SHIFT, m & Qt::ShiftModifier);
    setAsyncKeyState(VK_CONTROL, m & Qt::ControlModifier);
    setAsyncKeyState(VK_MENU, m & Qt::AltModifier);
}

// The buttons and modifiers held, as the wParam of mouse messages. Alt has no flag here.
WParam mouseKeyFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
    WParam w = 0;
    if (b & Qt::LeftButton) w |= MK_LBUTTON;
    if (b & Qt::RightButton) w |= MK_RBUTTON;
    if (b & Qt::MiddleButton) w |= MK_MBUTTON;
    if (m & Qt::ShiftModifier) w |= MK_SHIFT;
    if (m & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

// Takes both the button that changed and the buttons held. The flags come from the held ones, so
// after Qt's own count a left release no longer carries MK_LBUTTON.
std::optional<InputMessage> mouseMessage(QEvent::Type type, Qt::MouseButton bouton, Qt::MouseButtons boutons,
                                         Qt::KeyboardModifiers m, Point p) {
    const WParam w = mouseKeyFlags(boutons, m);
    const LParam l = makeLParam(p.x, p.y);
    // Before the switch on the button, because Qt's move events name no button and would end in
    // its default.
    if (type == QEvent::MouseMove) return InputMessage{WM_MOUSEMOVE, w, l};
    // Down, up and double click of each button follow one another in the message numbers.
    std::uint32_t base;
    switch (bouton) {
    case Qt::LeftButton: base = WM_LBUTTONDOWN; break;
    case Qt::RightButton: base = WM_RBUTTONDOWN; break;
    case Qt::MiddleButton: base = WM_MBUTTONDOWN; break;
    // Other buttons, such as back and forward, give no message.
    default: return std::nullopt;
    }
    switch (type) {
    case QEvent::MouseButtonPress: return InputMessage{base, w, l};
    // For the right button, WM_RBUTTONDOWN + 1 is WM_RBUTTONUP.
    case QEvent::MouseButtonRelease: return InputMessage{base + 1, w, l};
    case QEvent::MouseButtonDblClick: return InputMessage{base + 2, w, l};
    default: return std::nullopt;
    }
}

}  // namespace plat
