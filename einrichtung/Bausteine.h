#pragma once

// The small building blocks every page of the setup program is made of: headings, hints, labelled
// fields, rows of elements and left-aligned buttons, plus the word for a key's right on a project.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "modell/austausch/Recht.h"

namespace orvane::ui {
class Button;
class StackPanel;
class TextBlock;
class UIElement;
}  // namespace orvane::ui

namespace orvane::einrichtung {

class Bausteine {
public:
    // Font size 18, margin 0, 12, 0, 4.
    static std::shared_ptr<ui::TextBlock> Ueberschrift(const std::string& text);
    // Opacity 0.75, wrapping at word boundaries.
    static std::shared_ptr<ui::TextBlock> Hinweis(const std::string& text);
    // A vertical stack with spacing 2: the label above the element, whose accessible name is the
    // label's text unless it has one of its own.
    static std::shared_ptr<ui::StackPanel> Feld(const std::string& text, const std::shared_ptr<ui::UIElement>& element);
    // A horizontal stack with spacing 8, the elements in the order given.
    static std::shared_ptr<ui::StackPanel> Reihe(std::initializer_list<std::shared_ptr<ui::UIElement>> elemente);
    // 1 "lesen", 2 "lesen + schreiben", any other value "steuern".
    static std::string Wort(modell::Recht recht);

    // A button with the text, aligned left, whose click runs `klick`.
    static std::shared_ptr<ui::Button> Knopf(const std::string& text, std::function<void()> klick);
    // A text block that wraps at word boundaries.
    static std::shared_ptr<ui::TextBlock> Text(const std::string& text);
};

}  // namespace orvane::einrichtung
