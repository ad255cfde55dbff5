#pragma once

#include <memory>

#include "plattform/Datensatz.h"
#include "ui/grafik/BitmapScalingMode.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/BlendMode.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/DrawingCommandKind.h"
#include "ui/grafik/GlyphRun.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/OpacityMask.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {

class DrawingList;

// One recorded drawing step: the contract between recording and replay. Members a kind does not
// use keep their defaults. References are held, not owned, and compare by identity.
struct DrawingCommand {
    DrawingCommandKind Kind = DrawingCommandKind::DrawGeometry;
    std::shared_ptr<PathGeometry> Geometry{};
    std::shared_ptr<ui::Brush> Brush{};
    std::shared_ptr<ui::Pen> Pen{};
    Matrix Transform = Matrix::Identity();
    double Opacity = 1;
    std::shared_ptr<ui::GlyphRun> GlyphRun{};
    std::shared_ptr<BitmapSource> Image{};
    BitmapScalingMode Scaling = BitmapScalingMode::Unspecified;
    BlendMode Blend = BlendMode::Normal;
    std::shared_ptr<OpacityMask> Mask{};
    std::shared_ptr<DrawingList> Verweis{};
    ORVANE_DATENSATZ(DrawingCommand, Kind, Geometry, Brush, Pen, Transform, Opacity, GlyphRun, Image, Scaling, Blend,
                     Mask, Verweis)
    ORVANE_UNGEDRUCKT(Verweis)
};

}  // namespace orvane::ui
