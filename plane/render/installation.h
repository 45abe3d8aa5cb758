#pragma once
// The rendering's side of the model's hooks: at library load.

namespace vr {

void installeRendu();
// Only the menu tree's side: what reading and writing figure texts needs of the menus.
void installeMenus();

}  // namespace vr
