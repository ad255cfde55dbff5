#pragma once

// The Fluent looks of item lists and item-like controls: list-box, combo-box and tree rows, the
// combo box field with its drop-down, tab items, the expander card, the group box, menu items
// with their submenu frame, and the plain styles of the lists, menus and separators around them.
// The seven templates and thirteen styles are built once and shared by every Fluent theme; their
// colours and sizes are resource lookups on the templated control, so a theme change recolours
// the same trees. State-dependent colours blend over the 83 ms brush transition.
//
// Sizes read here ("Theme.MarkeBreite", "Theme.MarkeHoehe", "Theme.ReiterStrich") follow the
// template size rule; the drop-down corners and padding take their defaults as a whole when any
// one value is unusable.

#include <memory>

#include "ui/controls/ControlTemplate.h"
#include "ui/elemente/Uebergang.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/CornerRadius.h"
#include "ui/kern/Thickness.h"
#include "ui/theme/GlyphenForm.h"
#include "ui/theme/Themeschluessel.h"

namespace orvane::ui {

class Border;
class Control;
class Expander;
class FrameworkElement;
class Style;
class Theme;
class VorlagenKontext;

class FluentListen {
public:
    // The seven templates, in the order they are created.
    enum class Vorlagenart : int { Listeneintrag = 0, Baumeintrag, Klappfeld, Reiter, Karte, Gruppe, Menueeintrag };
    static constexpr int Vorlagen = 7;

    // Registers the thirteen styles, lists first and the separator last.
    static void Trage(Theme& theme);
    static std::shared_ptr<const ControlTemplate> Vorlage(Vorlagenart art);

    // ---- template builders ----
    // The row chrome around a control's own row element: surface, selection marker, the row and
    // the focus frame.
    static std::shared_ptr<FrameworkElement> Eintrag(VorlagenKontext& k, std::shared_ptr<FrameworkElement> zeile);
    // The surface of drop-down and submenu popups.
    static std::shared_ptr<Border> Flyout(VorlagenKontext& k, double mindestbreite);
    static std::shared_ptr<FrameworkElement> Baumeintrag(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Klappfeld(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Reiter(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Karte(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> Gruppe(VorlagenKontext& k);
    static std::shared_ptr<FrameworkElement> MenueEintrag(VorlagenKontext& k);

    // ---- value rules ----
    // Corners or padding from the key, the four defaults when it is missing or any value is
    // negative, infinite or not a number; each value capped at 1000.
    static ui::CornerRadius Radius(const FrameworkElement& e, const Radiusschluessel& k, double a, double b, double c,
                                   double d);
    static Thickness Abstand(const FrameworkElement& e, const Dickeschluessel& k, double a, double b, double c,
                             double d);
    // At least 0 and finite.
    static bool Brauchbar(double x);
    // Selected in its selector, or a selected tree row.
    static bool Gewaehlt(const Control& c);
    // At least one pointer is over the control.
    static bool Hervorgehoben(const Control& c);
    // An enabled, selected row whose selected surface is the accent's own solid colour.
    static bool AufAkzent(const Control& c);
    // Row surface: none disabled; selected (under the pointer or not); under the pointer; else
    // the transparent item brush.
    static std::shared_ptr<Brush> Zeilenflaeche(const Control& c);
    static std::shared_ptr<Brush> Zeilentext(const Control& c);
    // The selection marker's width and height by the size rule (defaults 3 and 16).
    static double MarkeBreite(const FrameworkElement& e);
    static double MarkeHoehe(const FrameworkElement& e);
    // The combo box field's surface.
    static std::shared_ptr<Brush> Feldflaeche(const Control& c);
    // The tab stroke's thickness by the size rule (default 3).
    static double Strich(const FrameworkElement& e);
    static std::shared_ptr<Brush> Reiterflaeche(const Control& c);
    static std::shared_ptr<Brush> Reitertext(const Control& c);
    // The expander card's arrow for its direction and state.
    static GlyphenForm Kartenzeichen(const Expander& e);
    static std::shared_ptr<Brush> MenueTextFarbe(const Control& c);
    static std::shared_ptr<Brush> Menueflaeche(const Control& c);

    // The transparent item brush (#00FFFFFF): a row painted with it still takes pointer hits.
    static const std::shared_ptr<Brush>& Durchsichtig();
};

}  // namespace orvane::ui
