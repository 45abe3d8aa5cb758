#pragma once
// The space figure's interface units, installed when the library loads.
namespace kr {

void installeInterfaceEspace();

}  // namespace kr
