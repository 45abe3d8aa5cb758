#pragma once
// Test sentences of space figures: "Teste point C sur [AB]" and its families, answered by a code.
#include <cstdint>

#include "base/export.h"
#include "space/foundation/figure.h"

namespace kr {

// Library load: the reader's property hook.
void installeVerification();

}  // namespace kr

VK_EXPORT std::int16_t KRTestParTexte(std::int16_t numero, const char* phrase);
