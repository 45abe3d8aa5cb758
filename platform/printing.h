#pragma once
// Printing a plain text on the default printer under a document title, as a text control
// prints its contents. Tests replace the printer by a responder, so that no test ever prints.
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// Texts are Windows-1252; lines end with CR LF, LF or CR.
struct TextPrintRequest {
    std::string title;
    std::string text;
};
// True when the text went to the printer.
using TextPrinter = std::function<bool(const TextPrintRequest&)>;

// Installs a responder (empty: none) and gives back the former one.
TextPrinter setTextPrinter(TextPrinter printer);
// Without a responder the default printer prints it when a GUI application and a printer exist;
// false otherwise.
bool printText(std::string_view title, std::string_view text);

}  // namespace plat
