#pragma once
// Message boxes with the Windows button and return codes, and the input box. Each goes through
// a responder that tests replace, so that no test ever blocks; without a responder a real Qt
// dialog is shown when a QApplication exists, and the default answer is given otherwise.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

enum : std::uint32_t {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_TYPEMASK = 0xF,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    MB_DEFMASK = 0xF00,
    MB_APPLMODAL = 0x0000,
    MB_SYSTEMMODAL = 0x1000,
    MB_TASKMODAL = 0x2000,
};

enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Texts are Windows-1252.
struct MessageBoxRequest {
    Hwnd owner;
    std::string text;
    std::string caption;
    std::uint32_t style;
};
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;

// Installs a responder (empty: none) and gives back the former one.
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);
int messageBox(Hwnd owner, std::string_view text, std::string_view caption, std::uint32_t style);
// The return code of the style's default button.
int defaultButtonCode(std::uint32_t style);

struct InputBoxRequest {
    std::string caption;
    std::string prompt;
    std::string value;
};
// Gives the text entered, or nothing for Cancel.
using InputBoxResponder = std::function<std::optional<std::string>(const InputBoxRequest&)>;

InputBoxResponder setInputBoxResponder(InputBoxResponder responder);
// True on OK, with value replaced by the text entered; value stays as it was on Cancel.
bool inputBox(std::string_view caption, std::string_view prompt, std::string& value);

}  // namespace plat
