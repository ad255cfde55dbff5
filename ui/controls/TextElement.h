#pragma once

// The text properties every element can carry, as inherited attached properties, and the steps
// that turn them into what the text stack needs: the font library in effect, the face, the size
// and the foreground brush. Their fallbacks are the system-wide text defaults (theme resources
// "Schriftfamilie", "Schriftgroesse" and "Textfarbe", else size 14 and opaque black).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/FontStyle.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/OrvaneObject.h"
#include "ui/text/Schrift.h"

namespace orvane::ui {

class FrameworkElement;
class Schriftbibliothek;

class TextElement {
public:
    static const Typ& Klasse();

    static const OrvanePropertyVon<std::shared_ptr<Brush>>* ForegroundProperty();
    static const OrvanePropertyVon<std::string>* FontFamilyProperty();
    static const OrvanePropertyVon<double>* FontSizeProperty();
    static const OrvanePropertyVon<std::int32_t>* FontWeightProperty();
    static const OrvanePropertyVon<ui::FontStyle>* FontStyleProperty();
    static const OrvanePropertyVon<std::int32_t>* FontStretchProperty();
    static const OrvanePropertyVon<std::string>* FontVariationsProperty();
    static const OrvanePropertyVon<std::shared_ptr<ui::Schriftbibliothek>>* SchriftbibliothekProperty();

    // The shared library: created once, also when several threads ask at the same time.
    static const std::shared_ptr<ui::Schriftbibliothek>& StandardBibliothek();
    static const std::shared_ptr<Brush>& StandardVordergrund();

    static std::shared_ptr<ui::Schriftbibliothek> WirksameBibliothek(const FrameworkElement* element);
    static Schrift::Zeiger LoeseSchrift(const FrameworkElement* element);
    static Schrift::Zeiger LoeseSchrift(const FrameworkElement* kontext, const std::string& familie, std::int32_t gewicht,
                                        ui::FontStyle stil, std::int32_t breite, const std::string& variationen);
    static double WirksameGroesse(const FrameworkElement* element);
    static double WirksameGroesse(const FrameworkElement* kontext, double groesse);
    static std::shared_ptr<Brush> WirksamerVordergrund(const FrameworkElement* element);

    // The change rule of the measuring properties, one per value type: measure again.
    template <class T>
    static void Neumessen(OrvaneObject& o, const T&, const T&);
};

}  // namespace orvane::ui
