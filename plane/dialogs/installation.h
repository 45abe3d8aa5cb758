#pragma once
// The tool windows' side of the library: at load, each registers its kind and fills its hooks.

namespace vr {

void installeDialogues();

}  // namespace vr
