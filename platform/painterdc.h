#pragma once
// The painting backend on any QPainter: widgets in their paint events, printers. Pictures come
// out as on an image DC, through the same code.
#include <QPainter>

#include "platform/dc.h"

namespace plat {

class PainterDc final : public Dc {
public:
    // The painter must outlive the DC; its device coordinates are the DC's device coordinates.
    explicit PainterDc(QPainter& painter) : painter_(painter) {}

protected:
    void output(const DrawCall& call, const DcState& state) override;

private:
    QPainter& painter_;
};

}  // namespace plat
