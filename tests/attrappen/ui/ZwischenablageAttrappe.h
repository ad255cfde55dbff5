#pragma once

// In-memory clipboards as the host windows will offer them: plain text, and one that also
// knows formats. A test may make the next writes fail or throw.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/IZwischenablageFormate.h"

namespace orvane::ui::test {

class ZwischenablageAttrappe : public IZwischenablage {
public:
    std::optional<std::string> LeseText() override { return Inhalt; }
    bool SchreibeText(std::string_view text) override {
        ++Schreibvorgaenge;
        if (Wirft) throw std::runtime_error("Die Zwischenablage ist belegt.");
        if (Verweigert) return false;
        Inhalt = std::string(text);
        return true;
    }
    std::optional<std::string> Inhalt;
    bool Verweigert = false;
    bool Wirft = false;
    int Schreibvorgaenge = 0;
};

class FormatZwischenablageAttrappe : public ZwischenablageAttrappe, public IZwischenablageFormate {
public:
    std::shared_ptr<DataObject> LeseDaten() override { return Daten; }
    bool SchreibeDaten(const std::shared_ptr<DataObject>& daten) override {
        Daten = daten;
        return true;
    }
    std::shared_ptr<DataObject> Daten;
};

}  // namespace orvane::ui::test
