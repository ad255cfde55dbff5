#pragma once

// The Fluent look of the data grid's header and rows: the column header template, built in code,
// and the default styles of the column header and the row. The header's surface and text follow
// the pointer and the press with the 83 ms brush transition; a sorted column shows its direction
// as a chevron at the right and keeps room for it beside the content.

#include <memory>

#include "ui/controls/ControlTemplate.h"
#include "ui/elemente/Uebergang.h"
#include "ui/grafik/Brush.h"

namespace orvane::ui {

class Control;
class FrameworkElement;
class Theme;
class VorlagenKontext;

class FluentGitter {
public:
    // Registers the column header style, then the row style.
    static void Trage(Theme& theme);
    static const std::shared_ptr<const ControlTemplate>& Kopfvorlage();
    // The column header template: surface, content, sort chevron and column separator.
    static std::shared_ptr<FrameworkElement> Kopf(VorlagenKontext& k);
    // Enabled, and under a pointer or a pressed button.
    static bool Aktiv(const Control& c);
    // The header surface: pressed, then under the pointer, else the transparent item brush;
    // always transparent while disabled.
    static std::shared_ptr<Brush> Kopfflaeche(const Control& c);
    static std::shared_ptr<Brush> Kopftext(const Control& c);
};

}  // namespace orvane::ui
