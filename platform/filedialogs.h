#pragma once
// Open, save and folder dialogs. Filters come in the form "description|pattern|description|
// pattern" (patterns separated by ';'). Each dialog goes through a responder that tests
// replace; without one a real Qt dialog is shown when a QApplication exists, and the dialog
// counts as cancelled otherwise. The request's names are the program's (Windows-1252); the answer,
// the responder's as the real dialog's, is the system's name (UTF-8), which comes back as the
// program's: a choice that the code page cannot hold is refused (told through the file names'
// notice) and counts as cancelled.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind;
    std::string title;          // empty: the platform's own title
    std::string filter;
    std::string initialFolder;  // empty: where the platform chooses
    std::string initialName;
    std::string defaultExtension;
    bool mustExist;             // open: only an existing file is accepted
};

// The chosen name as the system has it, or nothing when cancelled.
using FileDialogResponder = std::function<std::optional<std::string>(const FileDialogRequest&)>;

FileDialogResponder setFileDialogResponder(FileDialogResponder responder);
// The chosen name as the program holds it; nothing when cancelled or refused.
std::optional<std::string> fileDialog(const FileDialogRequest& request);

// "Text files|*.txt;*.text|All|*.*" -> "Text files (*.txt *.text);;All (*.*)"
std::string qtFilter(std::string_view filter);

// The extension a name gets under the filter's entry `index` (from 0): that of its first pattern
// when it is one plain "*.ext"; empty for "*.*", a pattern with wildcards or no such entry.
std::string filterExtension(std::string_view filter, std::size_t index);

}  // namespace plat
