#pragma once
// The mouse in a space figure: grabbing and dragging free objects on their supports, turning and
// shifting the view, dragging displays and limits, restyling by a click.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

void mouvementSouris(TfigureKorimble& figure, const TmessageFigure& message);
void pressionSourisGauche(TfigureKorimble& figure, const TmessageFigure& message);
void relachementSourisGauche(TfigureKorimble& figure, const TmessageFigure& message);
void pressionSourisDroite(TfigureKorimble& figure, const TmessageFigure& message);
// Also ends any drag; called when a figure is freed.
void relachementSourisDroite(TfigureKorimble& figure, const TmessageFigure& message);

// Library load: the dispatcher's mouse hooks.
void installeSouris();

}  // namespace kr
