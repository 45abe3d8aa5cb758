#pragma once
// Opening a document (a help file) in the desktop's viewer. Tests replace the opener.
#include <functional>
#include <string>

#include "platform/filenames.h"

namespace plat {

// The opener is given the system's name of the document (UTF-8).
using DocumentOpener = std::function<bool(const std::string& path)>;

DocumentOpener setDocumentOpener(DocumentOpener opener);
// False when nothing could open it.
bool openDocument(const SystemName& path);

}  // namespace plat
