/*
 * Walks the commands of a DrawingList once and turns each into cairo calls on the caller's pixel
 * buffer. Pfad translates geometry for fills, strokes, clips and images, and Quelle sets the
 * colour or gradient before something is painted. Pushes are mirrored on a small stack, because a
 * later Pop has to know whether it ends a saved state or an opacity group. The list must therefore
 * be balanced. Cairo empties the current path on fill, stroke and clip, so each of these steps
 * builds its path anew.
 */
#pragma once
// Replays a drawing list with cairo's image backend, from the same geometry, as the outside
// reference for the rasteriser. Only tests and benchmarks include this.
#include <cairo.h>

#include <cmath>
#include <vector>
#include "ui/grafik/DrawingList.h"

namespace orvane::ui::test {

// Holds no state of its own: each call of Zeichne creates and destroys its cairo objects, and the
// pixel buffer stays the caller's.
class CairoZeichner {
public:
    // Draws into premultiplied 0xAARRGGBB pixels with stride `breite` (cairo's ARGB32 layout).
    // Only the device rectangle (x, y, w, h) is drawn when one is given. Glyph runs are drawn
    // only with a face (the file the runs' typeface was read from); without one they are skipped.
    static void Zeichne(const DrawingList& liste, std::uint32_t* pixel, int breite, int hoehe, double skalierung,
                        int x = 0, int y = 0, int w = -1, int h = -1, cairo_font_face_t* schrift = nullptr) {
        // The surface works directly on `pixel` without a copy. The buffer is not cleared, so the
        // list is drawn over what it already contains.
        cairo_surface_t* f = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixel),
                                                                 CAIRO_FORMAT_ARGB32, breite, hoehe, breite * 4);
        cairo_t* cr = cairo_create(f);
        // Clipped before the scaling below, which keeps x, y, w and h in device pixels. A negative
        // `w` means no limit, while 0 gives an empty clip.
        if (w >= 0) {
            cairo_rectangle(cr, x, y, w, h);
            cairo_clip(cr);
        }
        cairo_scale(cr, skalierung, skalierung);
        // One entry per open Push: its kind and, for opacity, the value that Pop needs. The other
        // kinds store an unused 1.
        std::vector<std::pair<DrawingCommandKind, double>> stapel;
        // Shared by the glyph runs of the list, so its memory is reused from one run to the next.
        std::vector<cairo_glyph_t> glyphen;
        for (const DrawingCommand& b : liste.Commands()) {
            switch (b.Kind) {
                case DrawingCommandKind::DrawGeometry:
                    if (!b.Geometry) break;
                    if (b.Brush) {
                        Pfad(cr, *b.Geometry);
                        // The fill rule stays set in the cairo context, so it is set before each
                        // fill and each clip instead of relying on the last one.
                        cairo_set_fill_rule(cr, b.Geometry->Regel() == FillRule::Nonzero ? CAIRO_FILL_RULE_WINDING
                                                                                         : CAIRO_FILL_RULE_EVEN_ODD);
                        Quelle(cr, *b.Brush);
                        cairo_fill(cr);
                    }
                    if (b.Pen && b.Pen->Thickness > 0) Strich(cr, *b.Geometry, *b.Pen);
                    break;
                case DrawingCommandKind::PushTransform: {
                    cairo_save(cr);
                    cairo_matrix_t m;
                    // Cairo takes the x column first (xx, yx, xy, yy), which matches M11, M12,
                    // M21, M22 directly: x' = M11 * x + M21 * y + OffsetX.
                    cairo_matrix_init(&m, b.Transform.M11, b.Transform.M12, b.Transform.M21, b.Transform.M22,
                                      b.Transform.OffsetX, b.Transform.OffsetY);
                    cairo_transform(cr, &m);
                    stapel.emplace_back(b.Kind, 1);
                    break;
                }
                case DrawingCommandKind::PushClip:
                    // Saved even when there is no geometry, so that the matching Pop has a state
                    // to restore. A clip can only shrink the current one; restoring is what widens
                    // it again.
                    cairo_save(cr);
                    if (b.Geometry) {
                        Pfad(cr, *b.Geometry);
                        cairo_set_fill_rule(cr, b.Geometry->Regel() == FillRule::Nonzero ? CAIRO_FILL_RULE_WINDING
                                                                                         : CAIRO_FILL_RULE_EVEN_ODD);
                        cairo_clip(cr);
                    }
                    stapel.emplace_back(b.Kind, 1);
                    break;
                case DrawingCommandKind::PushOpacity:
                    // What follows is drawn into a separate layer and blended once as a whole. Two
                    // overlapping opaque shapes at opacity 0.5 thus do not show through each
                    // other, as they would if each were faded on its own.
                    cairo_push_group(cr);
                    stapel.emplace_back(b.Kind, b.Opacity);
                    break;
                case DrawingCommandKind::Pop: {
                    auto [art, deckkraft] = stapel.back();
                    stapel.pop_back();
                    // cairo_push_group saves the state itself and popping the group restores it,
                    // so an extra cairo_restore here would undo a state that belongs to an outer
                    // Push.
                    if (art == DrawingCommandKind::PushOpacity) {
                        cairo_pop_group_to_source(cr);
                        cairo_paint_with_alpha(cr, deckkraft);
                    } else {
                        cairo_restore(cr);
                    }
                    break;
                }
                case DrawingCommandKind::DrawImage: Bild(cr, b); break;
                case DrawingCommandKind::DrawGlyphRun:
                    if (schrift != nullptr && b.GlyphRun && b.Brush) Glyphen(cr, *b.GlyphRun, *b.Brush, schrift, glyphen);
                    break;
                // The markers around a referenced list draw nothing; the commands between them are
                // part of this list and are drawn as usual.
                default: break;
            }
        }
        cairo_destroy(cr);
        // Makes sure that all drawing has reached `pixel` before the caller reads it.
        cairo_surface_flush(f);
        cairo_surface_destroy(f);
    }

private:
    // Verbs and points are separate lists, and `i` moves on by as many points as the verb uses:
    // one for a move or line, two for a quadratic curve, three for a cubic one, none for Close.
    static void Pfad(cairo_t* cr, const PathGeometry& g) {
        cairo_new_path(cr);
        const auto& p = g.Punkte();
        std::size_t i = 0;
        double cx = 0, cy = 0;
        for (PathVerb v : g.Verbliste()) {
            switch (v) {
                case PathVerb::MoveTo:
                    cx = p[i].X;
                    cy = p[i].Y;
                    cairo_move_to(cr, cx, cy);
                    ++i;
                    break;
                case PathVerb::LineTo:
                    cx = p[i].X, cy = p[i].Y;
                    cairo_line_to(cr, cx, cy);
                    ++i;
                    break;
                case PathVerb::QuadraticTo: {
                    const Point &c = p[i], &e = p[i + 1];
                    // Cairo only knows cubic curves. Both control points lie two thirds of the way
                    // from an end point to the quadratic control point: from (0,0) over (3,3) to
                    // (6,0) they become (2,2) and (4,2), and the curve stays the same. This is why
                    // `cx` and `cy` track the last point.
                    cairo_curve_to(cr, cx + 2.0 / 3 * (c.X - cx), cy + 2.0 / 3 * (c.Y - cy), e.X + 2.0 / 3 * (c.X - e.X),
                                   e.Y + 2.0 / 3 * (c.Y - e.Y), e.X, e.Y);
                    cx = e.X, cy = e.Y;
                    i += 2;
                    break;
                }
                case PathVerb::CubicTo:
                    cairo_curve_to(cr, p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
                    cx = p[i + 2].X, cy = p[i + 2].Y;
                    i += 3;
                    break;
                case PathVerb::Close: cairo_close_path(cr); break;
            }
        }
    }

    static void Glyphen(cairo_t* cr, const GlyphRun& lauf, const Brush& pinsel, cairo_font_face_t* schrift,
                        std::vector<cairo_glyph_t>& glyphen) {
        glyphen.clear();
        const Point o = lauf.Origin();
        for (std::int32_t i = 0; i < lauf.Count(); ++i) {
            const Point& p = lauf.Positions()[static_cast<std::size_t>(i)];
            // Positions are relative to the run's origin, while cairo wants each glyph at its full
            // coordinates.
            glyphen.push_back(cairo_glyph_t{lauf.Glyphs()[static_cast<std::size_t>(i)], o.X + p.X, o.Y + p.Y});
        }
        cairo_set_font_face(cr, schrift);
        cairo_set_font_size(cr, lauf.EmSize());
        Quelle(cr, pinsel);
        cairo_show_glyphs(cr, glyphen.data(), static_cast<int>(glyphen.size()));
    }

    // Colours go to cairo without premultiplying, as it does that itself. Beyond the first and
    // last stop the edge colour continues.
    static void Stopps(cairo_pattern_t* m, const GradientBrush& g) {
        for (const auto& s : g.GradientStops())
            cairo_pattern_add_color_stop_rgba(m, s.Offset, s.Color.R / 255.0, s.Color.G / 255.0, s.Color.B / 255.0,
                                              s.Color.A / 255.0);
        cairo_pattern_set_extend(m, CAIRO_EXTEND_PAD);
    }

    static void Quelle(cairo_t* cr, const Brush& b) {
        if (auto* s = dynamic_cast<const SolidColorBrush*>(&b)) {
            cairo_set_source_rgba(cr, s->Color.R / 255.0, s->Color.G / 255.0, s->Color.B / 255.0, s->Color.A / 255.0);
        } else if (auto* l = dynamic_cast<const LinearGradientBrush*>(&b)) {
            cairo_pattern_t* m = cairo_pattern_create_linear(l->StartPoint.X, l->StartPoint.Y, l->EndPoint.X, l->EndPoint.Y);
            Stopps(m, *l);
            cairo_set_source(cr, m);
            // The context holds its own reference to the pattern, so ours can be released at once.
            cairo_pattern_destroy(m);
        } else if (auto* r = dynamic_cast<const RadialGradientBrush*>(&b)) {
            cairo_pattern_t* m = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_matrix_t mm;
            // Pattern space is the unit circle scaled to the radii.
            cairo_matrix_init(&mm, 1 / r->RadiusX, 0, 0, 1 / r->RadiusY, -r->Center.X / r->RadiusX,
                              -r->Center.Y / r->RadiusY);
            cairo_pattern_set_matrix(m, &mm);
            Stopps(m, *r);
            cairo_set_source(cr, m);
            cairo_pattern_destroy(m);
        }
    }

    static void Strich(cairo_t* cr, const PathGeometry& g, const Pen& p) {
        Pfad(cr, g);
        cairo_set_line_width(cr, p.Thickness);
        cairo_set_line_join(cr, p.LineJoin == PenLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                : p.LineJoin == PenLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                   : CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr, p.LineCap == PenLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                               : p.LineCap == PenLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                                 : CAIRO_LINE_CAP_BUTT);
        cairo_set_miter_limit(cr, p.MiterLimit);
        std::vector<double> striche;
        // Dash lengths and offset are multiples of the line width: a dash of 2 at thickness 3 is 6
        // units long. With an empty array cairo draws a solid line.
        for (double d : p.DashArray) striche.push_back(d * p.Thickness);
        cairo_set_dash(cr, striche.data(), static_cast<int>(striche.size()), p.DashOffset * p.Thickness);
        if (p.Brush) Quelle(cr, *p.Brush);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }

    static void Bild(cairo_t* cr, const DrawingCommand& b) {
        if (!b.Image || !b.Geometry) return;
        const BitmapSource& bild = *b.Image;
        cairo_surface_t* q = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bild.Pixel()->data())), CAIRO_FORMAT_ARGB32,
            bild.Breite(), bild.Hoehe(), bild.Breite() * 4);
        cairo_save(cr);
        // The clip comes before the image transform because the geometry is given in the
        // coordinates of the surrounding drawing.
        Pfad(cr, *b.Geometry);
        cairo_clip(cr);
        cairo_matrix_t m;
        cairo_matrix_init(&m, b.Transform.M11, b.Transform.M12, b.Transform.M21, b.Transform.M22, b.Transform.OffsetX,
                          b.Transform.OffsetY);
        cairo_transform(cr, &m);
        // Image pixels are first scaled to the unit square, which `Transform` then places: for a
        // picture 2 pixels wide with M11 = 4 and OffsetX = 2, its right edge lands at 2/2 * 4 + 2
        // = 6.
        cairo_scale(cr, 1.0 / bild.Breite(), 1.0 / bild.Hoehe());
        cairo_set_source_surface(cr, q, 0, 0);
        cairo_pattern_t* muster = cairo_get_source(cr);
        // Without padding, bilinear filtering would mix transparent black into the border pixels.
        // The clip above stops the padded colour from spreading over the rest of the surface.
        cairo_pattern_set_extend(muster, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(muster, b.Scaling == BitmapScalingMode::NearestNeighbor ? CAIRO_FILTER_NEAREST
                                                                                          : CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(q);
    }
};

}  // namespace orvane::ui::test
