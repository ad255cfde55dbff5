// Member names of the drawing model's enumerations for the printed form of records.

#include <string>

#include "ui/grafik/BitmapScalingMode.h"
#include "ui/grafik/BlendMode.h"
#include "ui/grafik/DrawingCommandKind.h"
#include "ui/grafik/FillRule.h"
#include "ui/grafik/PathVerb.h"
#include "ui/grafik/PenLineCap.h"
#include "ui/grafik/PenLineJoin.h"

namespace orvane::ui {

namespace {
// Uses the enumerator's numeric value as index into the names and falls back to the number itself
// past the end, so a value of 9 with nine names prints as "9". N is deduced from the array, so no
// separate count has to be kept in step when a name is added.
template <class E, std::size_t N>
std::string NameAus(E wert, const char* const (&namen)[N]) {
    auto i = static_cast<std::size_t>(wert);
    return i < N ? namen[i] : std::to_string(i);
}
}  // namespace

std::string WertName(PathVerb verb) {
    // The order has to follow the numeric values of the enumerators, since NameAus looks up by
    // value; a verb inserted in the middle of the enumeration needs its name at the same position
    // here. The same holds for the lists below.
    static const char* const namen[] = {"MoveTo", "LineTo", "QuadraticTo", "CubicTo", "Close"};
    return NameAus(verb, namen);
}

std::string WertName(FillRule regel) {
    static const char* const namen[] = {"EvenOdd", "Nonzero"};
    return NameAus(regel, namen);
}

std::string WertName(PenLineJoin art) {
    static const char* const namen[] = {"Miter", "Bevel", "Round"};
    return NameAus(art, namen);
}

std::string WertName(PenLineCap art) {
    static const char* const namen[] = {"Flat", "Square", "Round"};
    return NameAus(art, namen);
}

std::string WertName(BitmapScalingMode art) {
    static const char* const namen[] = {"Unspecified", "NearestNeighbor", "Linear", "HighQuality"};
    return NameAus(art, namen);
}

std::string WertName(BlendMode art) {
    // Positions 0 to 15 have names, read row by row; a value of 16 would print as its number.
    static const char* const namen[] = {"Normal",     "Multiply",   "Screen",     "Overlay",
                                        "Darken",     "Lighten",    "ColorDodge", "ColorBurn",
                                        "HardLight",  "SoftLight",  "Difference", "Exclusion",
                                        "Hue",        "Saturation", "Color",      "Luminosity"};
    return NameAus(art, namen);
}

std::string WertName(DrawingCommandKind art) {
    // Kinds above 8 (the reference brackets) print as their number.
    static const char* const namen[] = {"DrawGeometry", "PushTransform", "PushClip",
                                        "PushOpacity",  "Pop",           "DrawGlyphRun",
                                        "DrawImage",    "PushBlendMode", "PushOpacityMask"};
    return NameAus(art, namen);
}

}  // namespace orvane::ui
