#pragma once
// The rendering's side of the model's hooks: at library load.

namespace vr {

void installeRendu();

}  // namespace vr
