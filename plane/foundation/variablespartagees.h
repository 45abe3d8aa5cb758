#pragma once
// Life of the shared-variables table inside the plane library.
#include "base/tablepartagee.h"

namespace vr {

// The table; null before the library has loaded and after it has unloaded.
TtableDesVariablesPartagees* tablePartagee();

void initialiseTablePartagee();
void libereTablePartagee();

// Frees the picture prepared for printing, copying or saving; filled by the picture output,
// which owns the bitmap's type.
extern void (*libereImageImpressionCopie)(void* image);
// Frees the expression window when it exists; filled by the expression window.
extern void (*libereFenetreExpression)();

}  // namespace vr
