#pragma once

// Arguments of the pointer events. The input manager fills them from an `EingabeEreignis` and
// reuses instances, so the members are writable.

#include <cstdint>

#include "ui/eingabe/EingabeEreignis.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

class Visual;

class PointerEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;

    ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
    ZeigerTasten Tasten = ZeigerTasten::Keine;
    ZeigerTasten GeaenderteTaste = ZeigerTasten::Keine;
    std::uint32_t ZeigerId = 0;
    std::int64_t Zeit = 0;
    float Druck = 0;
    ModifierKeys Modifikatoren = ModifierKeys::None;
    Point Position;

    PointerEventArgs& Uebernimm(const EingabeEreignis& ereignis);
    // `Position` in the element's own coordinates; (NaN, NaN) when its transform to the root
    // cannot be inverted.
    Point PositionIn(const Visual* element) const;
};

// Maps a root position into an element through the inverse of its local-to-root matrix (at most
// 1024 factors); shared by pointer and drag arguments.
Point InsElement(const Visual& element, const Point& position);

class PointerWheelEventArgs : public PointerEventArgs {
public:
    using PointerEventArgs::PointerEventArgs;
    double RadX = 0;
    double RadY = 0;
};

class KeyEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ui::Key Key = ui::Key::None;
    ModifierKeys Modifikatoren = ModifierKeys::None;
    bool Wiederholung = false;
    std::int32_t Scancode = 0;
    std::int64_t Zeit = 0;
};

class TextInputEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    ModifierKeys Modifikatoren = ModifierKeys::None;
    std::int64_t Zeit = 0;
    char32_t Zeichen = 0;
};

class TextCompositionEventArgs : public RoutedEventArgs {
public:
    using RoutedEventArgs::RoutedEventArgs;
    std::uint8_t Phase = 0;  // 0 begin, 1 change, 2 end
    std::string KompositionsText;
    std::int64_t Zeit = 0;
    std::int32_t KompositionsCursor = 0;
};

}  // namespace orvane::ui
