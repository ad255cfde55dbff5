#pragma once

// A named set of resources plus one default style per element type. The light theme used where
// an element names none comes from a slot the theme layer fills; until then it is an empty theme
// named "Hell".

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
    ResourceDictionary& Ressourcen() { return ressourcen_; }
    const ResourceDictionary& Ressourcen() const { return ressourcen_; }

    void SetzeStil(const Typ* typ, std::shared_ptr<Style> stil);
    std::shared_ptr<Style> StilFuer(const Typ* typ) const;

    static const std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Brush>>>& Textfarbe();
    static const std::shared_ptr<const RessourcenSchluessel<std::string>>& Schriftfamilie();
    static const std::shared_ptr<const RessourcenSchluessel<double>>& Schriftgroesse();

    // The light built-in theme, built once by the slot's maker.
    static std::shared_ptr<Theme> Hell();
    static void SetzeHellQuelle(std::function<std::shared_ptr<Theme>()> quelle);

private:
    std::string name_;
    ResourceDictionary ressourcen_;
    std::map<const Typ*, std::shared_ptr<Style>> stile_;
};

}  // namespace orvane::ui
