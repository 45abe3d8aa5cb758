// Exposes this library's own copy of the base flags.
#include "base/etat.h"
#include "base/export.h"

VK_EXPORT bool* sondeModeSilencieux() { return &base::modeSilencieux; }
VK_EXPORT bool* sondeBoiteMessageOuverte() { return &base::boiteMessageOuverte; }
