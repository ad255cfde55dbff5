#pragma once

// The value of a `Content` or `Header`: none, an element, or any other value. Strings and
// numbers compare by value, elements and other values by identity.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::ui {

class UIElement;

class Inhalt {
public:
    Inhalt() = default;
    Inhalt(std::shared_ptr<UIElement> element) : element_(std::move(element)) {}
    Inhalt(std::string text) : wert_(std::make_shared<const std::any>(std::move(text))) {}
    Inhalt(const char* text) : Inhalt(std::string(text)) {}
    Inhalt(int zahl) : wert_(std::make_shared<const std::any>(zahl)) {}
    Inhalt(double zahl) : wert_(std::make_shared<const std::any>(zahl)) {}
    template <class T>
    static Inhalt Von(T wert) {
        Inhalt i;
        i.wert_ = std::make_shared<const std::any>(std::move(wert));
        return i;
    }

    bool Leer() const { return !element_ && !wert_; }
    const std::shared_ptr<UIElement>& Element() const { return element_; }
    const std::any& Wert() const;
    const std::string* AlsText() const { return wert_ ? std::any_cast<std::string>(wert_.get()) : nullptr; }

    bool operator==(const Inhalt& o) const;

private:
    std::shared_ptr<UIElement> element_;
    std::shared_ptr<const std::any> wert_;
};

}  // namespace orvane::ui
