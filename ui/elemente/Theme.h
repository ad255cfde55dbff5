#pragma once

// A named set of resources plus one default style per element type, with the family kind its
// resource groups choose their values by and the dark flag the window frame follows. The light
// theme used where an element names none is the built-in light Fluent theme, unless a source was
// put into the slot.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ui/elemente/ResourceDictionary.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class Style;

class Theme {
public:
    explicit Theme(std::string name);

    const std::string& Name() const { return name_; }
    std::string Text() const { return name_; }
    // 1 is the Fluent family, the only kind built here.
    std::uint8_t Art() const { return art_; }
    void SetzeArt(std::uint8_t art);
    bool Dunkel() const { return dunkel_; }
    void SetzeDunkel(bool dunkel);
    ResourceDictionary& Ressourcen() { return ressourcen_; }
    const ResourceDictionary& Ressourcen() const { return ressourcen_; }

    void SetzeStil(const Typ* typ, std::shared_ptr<Style> stil);
    std::shared_ptr<Style> StilFuer(const Typ* typ) const;

    static const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Brush>>>& Textfarbe();
    static const std::shared_ptr<const RessourcenSchluessel<std::string>>& Schriftfamilie();
    static const std::shared_ptr<const RessourcenSchluessel<double>>& Schriftgroesse();

    // The light built-in theme. A source put into the slot is called outside the slot's lock (it
    // may itself ask for a theme) and its first result is kept.
    static std::shared_ptr<Theme> Hell();
    static void SetzeHellQuelle(std::function<std::shared_ptr<Theme>()> quelle);

private:
    std::string name_;
    std::uint8_t art_ = 0;
    bool dunkel_ = false;
    ResourceDictionary ressourcen_;
    std::map<const Typ*, std::shared_ptr<Style>> stile_;
};

}  // namespace orvane::ui
