/*
 * Turns drawing calls into a flat command list. The draw and push methods check their arguments
 * and append to befehle_, and Close hands the result out, either into the reusable list given to
 * Open or as a new list. Open is optional: without it ziel_ stays null and the recording is a
 * plain one. tiefe_ and spiegel_ follow the pushes and pops, so that Close can refuse an
 * unbalanced recording and DrawImage can tell whether it has to undo a mirroring.
 */
#include "ui/grafik/DrawingContext.h"

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

using K = DrawingCommandKind;

DrawingContext& DrawingContext::Open(const std::shared_ptr<DrawingList>& reusable) {
    if (!reusable) FehltArgument("reusable");
    if (!reusable->Wiederverwendbar())
        throw plattform::ArgumentFehler("Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar.",
                                        "reusable");
    // Checked before the pool is reset, so a refused Open leaves the list as it was. ziel_ is
    // tested as well because a recording that was opened may still have no commands.
    if (ziel_ || !befehle_.empty() || tiefe_ != 0)
        throw plattform::UngueltigeOperation("Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
    reusable->SetzePoolZurueck();
    ziel_ = reusable;
    return *this;
}

std::shared_ptr<DrawingList> DrawingContext::Close() {
    // Throws before anything is handed over, so the recording stays intact and can still be
    // balanced and closed. At depth 0 spiegel_ is empty too.
    if (tiefe_ != 0) throw plattform::UngueltigeOperation(std::to_string(tiefe_) + " Push ohne passendes Pop.");
    std::shared_ptr<DrawingList> ergebnis;
    if (ziel_) {
        ziel_->Uebernimm(befehle_);
        ergebnis = std::move(ziel_);
        ziel_ = nullptr;
    } else {
        std::vector<DrawingCommand> kopie = befehle_;
        for (auto& b : kopie) {
            if (b.Geometry && b.Geometry->IstPuffer()) b.Geometry = b.Geometry->Kopie();
            // The cast gives null for a missing brush as well as for other kinds. Each command
            // gets its own copy, so commands that shared such a brush no longer compare equal by
            // identity.
            if (auto* s = dynamic_cast<SolidColorBrush*>(b.Brush.get()); s && s->Veraenderlich)
                b.Brush = std::make_shared<SolidColorBrush>(s->Color);
        }
        ergebnis = std::make_shared<DrawingList>(std::move(kopie));
    }
    befehle_.clear();
    // Applies to one recording only and has to be set again for the next, whereas Bildwahl and
    // Verweismodus stay as they are.
    Gespiegelt = false;
    return ergebnis;
}

void DrawingContext::Schiebe(DrawingCommand befehl) { befehle_.push_back(std::move(befehl)); }

std::shared_ptr<PathGeometry> DrawingContext::Rechteck(double x, double y, double width, double height) {
    if (!ziel_) return PathGeometry::Rectangle(x, y, width, height);
    auto g = ziel_->EigeneGeometrie(0);
    g->AlsRechteck(x, y, width, height);
    return g;
}

void DrawingContext::DrawGeometry(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                                  const std::shared_ptr<PathGeometry>& geometry) {
    if (!geometry) FehltArgument("geometry");
    if (!brush && !pen) return;
    DrawingCommand b;
    b.Kind = K::DrawGeometry;
    b.Geometry = geometry;
    b.Brush = brush;
    b.Pen = pen;
    Schiebe(std::move(b));
}

void DrawingContext::DrawRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen, double x,
                                   double y, double width, double height) {
    // Tested before Rechteck, so that a call that paints nothing takes no geometry from the pool.
    if (!brush && !pen) return;
    DrawGeometry(brush, pen, Rechteck(x, y, width, height));
}

void DrawingContext::DrawRoundedRectangle(const std::shared_ptr<Brush>& brush, const std::shared_ptr<Pen>& pen,
                                          double x, double y, double width, double height, double radiusX,
                                          double radiusY) {
    if (!brush && !pen) return;
    if (!ziel_) {
        DrawGeometry(brush, pen, PathGeometry::RoundedRectangle(x, y, width, height, radiusX, radiusY));
        return;
    }
    double rx, ry;
    PathGeometry::Radien(width, height, radiusX, radiusY, rx, ry);
    // If either radius comes out as zero the corners are square, and a plain rectangle is recorded
    // instead.
    if (rx > 0 && ry > 0) {
        auto g = ziel_->EigeneGeometrie(1);
        g->AlsRundesRechteck(x, y, width, height, rx, ry);
        DrawGeometry(brush, pen, g);
    } else {
        DrawGeometry(brush, pen, Rechteck(x, y, width, height));
    }
}

void DrawingContext::DrawLine(const std::shared_ptr<Pen>& pen, double x1, double y1, double x2, double y2) {
    if (!pen) return;
    std::shared_ptr<PathGeometry> g;
    if (ziel_) {
        g = ziel_->EigeneGeometrie(3);
        g->AlsLinie(x1, y1, x2, y2);
    } else {
        g = PathGeometry::Linie(x1, y1, x2, y2);
    }
    DrawGeometry(nullptr, pen, g);
}

void DrawingContext::DrawGlyphRun(const std::shared_ptr<Brush>& brush, const std::shared_ptr<GlyphRun>& glyphRun) {
    // Unlike the shapes, where a call without brush and pen is ignored, text without a brush is an
    // error.
    if (!brush) FehltArgument("brush");
    if (!glyphRun) FehltArgument("glyphRun");
    DrawingCommand b;
    b.Kind = K::DrawGlyphRun;
    b.GlyphRun = glyphRun;
    b.Brush = brush;
    Schiebe(std::move(b));
}

void DrawingContext::DrawImage(const std::shared_ptr<BitmapSource>& imageSource, BitmapScalingMode scalingMode,
                               double x, double y, double width, double height) {
    if (!imageSource) FehltArgument("imageSource");
    if (static_cast<int>(scalingMode) > 3) AusserhalbBereich("scalingMode");
    std::shared_ptr<BitmapSource> bild = imageSource;
    // Without a Bildwahl the animation itself is recorded, and its own pixels are those of its
    // first frame.
    if (imageSource->Frames().size() > 1 && Bildwahl) bild = Bildwahl->Waehle(imageSource);
    // An empty or non-finite box draws nothing and is no error; NaN fails the comparisons and ends
    // here too.
    if (!(width > 0 && height > 0 && std::isfinite(x) && std::isfinite(y) && std::isfinite(width) &&
          std::isfinite(height)))
        return;
    auto g = Rechteck(x, y, width, height);
    bool spiegeln = IstGespiegelt();
    // Mirrors the box onto itself to cancel the mirroring in force: x becomes 2 * x + width - x.
    // For a box from 10 to 40 the offset is 50, so 10 and 40 change places. The Pop below restores
    // depth and mirror state.
    if (spiegeln) PushTransform(Matrix{-1, 0, 0, 1, 2 * x + width, 0});
    DrawingCommand b;
    b.Kind = K::DrawImage;
    b.Geometry = g;
    b.Image = bild;
    b.Scaling = scalingMode;
    // Maps the unit square to the target box: with x = 10 and width = 30, 0 lands on 10 and 1 on
    // 40.
    b.Transform = Matrix{width, 0, 0, height, x, y};
    Schiebe(std::move(b));
    if (spiegeln) Pop();
}

void DrawingContext::PruefeNichtSelbst(const std::shared_ptr<DrawingList>& drawing) const {
    if (!drawing) FehltArgument("drawing");
    // In a plain recording ziel_ is null, so no list matches.
    if (drawing == ziel_)
        throw plattform::ArgumentFehler("Eine Liste kann nicht in sich selbst gezeichnet werden.", "drawing");
}

void DrawingContext::DrawDrawing(const std::shared_ptr<DrawingList>& drawing) {
    PruefeNichtSelbst(drawing);
    auto befehle = drawing->Commands();
    // The commands are copied as they stand, sharing their geometries and brushes; images keep the
    // mirroring decided when they were recorded. tiefe_ and spiegel_ are not touched, so the
    // copied commands must be balanced among themselves, as those from Close are.
    befehle_.insert(befehle_.end(), befehle.begin(), befehle.end());
}

void DrawingContext::DrawVerweis(const std::shared_ptr<DrawingList>& drawing) {
    PruefeNichtSelbst(drawing);
    // An empty list gets no brackets. Otherwise a list of three commands is recorded as five, and
    // the brackets don't count in tiefe_.
    if (!Verweismodus || drawing->Commands().empty()) {
        DrawDrawing(drawing);
        return;
    }
    DrawingCommand anfang;
    anfang.Kind = K::VerweisAnfang;
    anfang.Verweis = drawing;
    Schiebe(std::move(anfang));
    DrawDrawing(drawing);
    DrawingCommand ende;
    ende.Kind = K::VerweisEnde;
    Schiebe(std::move(ende));
}

void DrawingContext::PushTransform(const Matrix& matrix) {
    DrawingCommand b;
    b.Kind = K::PushTransform;
    b.Transform = matrix;
    Schiebe(std::move(b));
    ++tiefe_;
    // A negative determinant means the matrix mirrors. The depth is noted after the increment, so
    // Pop can recognise the level. Two open mirrorings cancel, which is why IstGespiegelt asks for
    // an odd count.
    if (matrix.Determinant() < 0) spiegel_.push_back(tiefe_);
}

void DrawingContext::PushClip(const std::shared_ptr<PathGeometry>& clip) {
    if (!clip) FehltArgument("clip");
    DrawingCommand b;
    b.Kind = K::PushClip;
    b.Geometry = clip;
    Schiebe(std::move(b));
    ++tiefe_;
}

void DrawingContext::PushClip(double x, double y, double width, double height) {
    PushClip(Rechteck(x, y, width, height));
}

void DrawingContext::PushOpacity(double opacity) {
    // NaN becomes 0, fully transparent; it would pass both comparisons unchanged.
    if (std::isnan(opacity) || opacity < 0) opacity = 0;
    if (opacity > 1) opacity = 1;
    DrawingCommand b;
    b.Kind = K::PushOpacity;
    b.Opacity = opacity;
    Schiebe(std::move(b));
    ++tiefe_;
}

void DrawingContext::Pop() {
    if (tiefe_ == 0) throw plattform::UngueltigeOperation("Pop ohne vorheriges Push.");
    DrawingCommand b;
    b.Kind = K::Pop;
    Schiebe(std::move(b));
    // Compared before the decrement, to match the depth PushTransform noted. With a mirroring at
    // level 1 and a clip at level 2, the first Pop compares 1 with 2 and keeps the entry; the
    // second removes it.
    if (!spiegel_.empty() && spiegel_.back() == tiefe_) spiegel_.pop_back();
    --tiefe_;
}

}  // namespace orvane::ui
