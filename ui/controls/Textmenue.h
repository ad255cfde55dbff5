#pragma once

// The standard edit menu of text and password boxes: Cut, Copy, Paste and Select All, led,
// when the caret stands in a misspelt word and a dictionary is in force, by up to five
// suggestions and the dictionary's ignore and add commands. It talks to its box only through
// `ITextmenueZiel` and rebuilds its entries at every opening, so their states are current.
// One exists per box, kept on the box after the first request.

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/ITextmenueZiel.h"
#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/kern/OrvanePropertyVon.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class ContextMenu;
class MenuItem;
class TextBoxBase;

class Textmenue {
public:
    static const Typ& Klasse() {
        static const Typ typ{"Textmenue", "orvane::ui::Textmenue", nullptr};
        return typ;
    }
    static constexpr int HoechstVorschlaege = 5;

    explicit Textmenue(TextBoxBase& box);
    ~Textmenue();
    Textmenue(const Textmenue&) = delete;
    Textmenue& operator=(const Textmenue&) = delete;

    // The box's menu, created on the first call.
    static std::shared_ptr<ContextMenu> Von(TextBoxBase* box);
    static const OrvanePropertyVon<std::shared_ptr<Textmenue>>* TextmenueProperty();

    const std::shared_ptr<ContextMenu>& Menu() const { return menu_; }
    void Baue();
    static std::shared_ptr<MenuItem> Eintrag(const std::string& text, bool aktiv, std::function<void()> aktion);

private:
    TextBoxBase& box_;
    std::shared_ptr<ContextMenu> menu_;
    Rueckruf<void(ContextMenu&, const EventArgs&)> geoeffnet_;
};

}  // namespace orvane::ui
