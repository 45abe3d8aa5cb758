#pragma once
// A space figure's comment as its editor applies it.
#include <string>

#include "space/foundation/figure.h"

namespace kr {

// The comment editor's text becomes the figure's comment: an empty text is no comment. A comment
// that would make the figure's text too long to write is refused with 535, the former kept.
bool appliqueCommentaire(TfigureKorimble& figure, const std::string& texte);

}  // namespace kr
