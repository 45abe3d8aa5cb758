#pragma once
// The memo is the windows' own, shared by both libraries.
#include "fenetres/memo.h"

namespace vr {

using fen::finDeLigneMemo;
using fen::lignesDuMemo;
using fen::longueurAvecFinsDeLigne;
using fen::MemoLimite;
using fen::poseTexteDansPressePapiers;
using fen::texteAvecFinsDeLigne;

}  // namespace vr
