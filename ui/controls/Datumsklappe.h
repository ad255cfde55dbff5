#pragma once

// The drop-down of the date and time pickers: a popup below the picker that closes on a press
// elsewhere, its surface, the keys that open and close it and the tie between the picker's
// `IsDropDownOpen` and the popup. Each picker holds one `Datumsklappe` for the popup of its
// applied template.

#include <functional>
#include <memory>
#include <string_view>

#include "ui/controls/Popup.h"

namespace orvane::ui {

class Control;
class OrvaneObject;
struct Typ;
class FrameworkElement;
class KeyEventArgs;
class VorlagenKontext;

class Datumsklappe {
public:
    // Called when the popup closed on its own (a press elsewhere, the owner went away).
    explicit Datumsklappe(std::function<void()> geschlossen);
    ~Datumsklappe();
    Datumsklappe(const Datumsklappe&) = delete;
    Datumsklappe& operator=(const Datumsklappe&) = delete;

    // The templated control of `k` when it is of type `T`; a null context is an argument error
    // "k", any other control an invalid operation naming `typname`.
    template <class T>
    static T& Pruefe(VorlagenKontext* k, std::string_view typname);
    // "PART_Klappe": a popup below the control holding `flaeche`, a `Border` or a panel, with
    // `inhalt` inside; without a surface a new border in the control's background, border brush
    // and thickness.
    static std::shared_ptr<Popup> Baue(VorlagenKontext& k, std::shared_ptr<FrameworkElement> flaeche,
                                       std::shared_ptr<UIElement> inhalt);
    // F4 and Alt+Down or Alt+Up toggle, Escape closes an open drop-down; true when the key acted.
    static bool Taste(const KeyEventArgs& e, bool offen, const std::function<void(bool)>& setze);
    // The class handlers of a picker type: PreviewKeyDown (not for events already handled), and
    // GotFocus and LostFocus (also for handled ones) with the element the event started at and
    // whether the focus was gained.
    static void RegistriereHandler(const Typ& typ, std::function<void(OrvaneObject&, KeyEventArgs&)> taste,
                                   std::function<void(OrvaneObject&, UIElement*, bool)> fokus);
    // The coercion of `IsDropDownOpen`: never open while the control is disabled.
    static bool Begrenze(const Control& c, bool offen);

    void Setze(std::shared_ptr<Popup> popup);
    Popup* Teil() const { return popup_.get(); }
    void Zeige(bool offen);

private:
    static Control& KontrolleVon(VorlagenKontext* k);
    [[noreturn]] static void Falsch(std::string_view typname);

    std::shared_ptr<Popup> popup_;
    Popup::Handler zu_;
};

template <class T>
T& Datumsklappe::Pruefe(VorlagenKontext* k, std::string_view typname) {
    auto* c = dynamic_cast<T*>(&KontrolleVon(k));
    if (c == nullptr) Falsch(typname);
    return *c;
}

}  // namespace orvane::ui
