#pragma once

// The recording interface of the drawing model: every call appends commands, Close hands the
// recording out as a DrawingList. Recording into a reusable list (Open) takes shape geometries
// from that list's pool; a plain recording freezes buffer geometries and changing brushes at Close
// so that its list never shares anything that is rewritten later. The context keeps the number of
// open pushes and which of them mirror the drawing, so that images stay unmirrored in
// right-to-left layout.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/grafik/DrawingList.h"
#include "ui/grafik/IBildfolgenWahl.h"

namespace orvane::ui {

class DrawingContext {
public:
    DrawingContext& Open(const std::shared_ptr<DrawingList>& reusable);
    std::shared_ptr<DrawingList> Close();

    bool IstGespiegelt() const { return (spiegel_.size() % 2 == 1) != Gespiegelt; }

    void DrawGeometry(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                      const std::shared_ptr<PathGeometry>& geometry);
    void DrawRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen, double x, double y,
                       double width, double height);
    void DrawRoundedRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen, double x,
                              double y, double width, double height, double radiusX, double radiusY);
    void DrawLine(const std::shared_ptr<Pen>& pen, double x1, double y1, double x2, double y2);
    void DrawGlyphRun(const std::shared_ptr<Brush>& brush, const std::shared_ptr<GlyphRun>& glyphRun);
    void DrawImage(const std::shared_ptr<BitmapSource>& imageSource, BitmapScalingMode scalingMode, double x,
                   double y, double width, double height);
    void DrawDrawing(const std::shared_ptr<DrawingList>& drawing);
    void DrawVerweis(const std::shared_ptr<DrawingList>& drawing);

    void PushTransform(const Matrix& matrix);
    void PushClip(const std::shared_ptr<PathGeometry>& clip);
    void PushClip(double x, double y, double width, double height);
    void PushOpacity(double opacity);
    void Pop();

    IBildfolgenWahl* Bildwahl = nullptr;
    bool Gespiegelt = false;
    bool Verweismodus = false;

private:
    std::shared_ptr<PathGeometry> Rechteck(double x, double y, double width, double height);
    void Schiebe(DrawingCommand befehl);
    void PruefeNichtSelbst(const std::shared_ptr<DrawingList>& drawing) const;

    std::vector<DrawingCommand> befehle_;
    std::shared_ptr<DrawingList> ziel_;
    std::vector<std::int32_t> spiegel_;
    std::int32_t tiefe_ = 0;
};

}  // namespace orvane::ui
