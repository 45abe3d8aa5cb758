#pragma once
// Opening a document (a help file) in the desktop's viewer. Tests replace the opener.
#include <functional>
#include <string>

namespace plat {

using DocumentOpener = std::function<bool(const std::string& path)>;

DocumentOpener setDocumentOpener(DocumentOpener opener);
// False when nothing could open it.
bool openDocument(const std::string& path);

}  // namespace plat
