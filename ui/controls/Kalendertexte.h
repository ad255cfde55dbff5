#pragma once

// One fixed set of the language texts a calendar format is made of. Five sets exist for the life
// of the process: German, German with the Austrian month names, English, French and Italian.
// Day lists start with Sunday.

#include <array>
#include <string>
#include <string_view>

namespace orvane::ui {

class Kalendertexte {
public:
    std::string Sprache;
    std::array<std::string, 12> Monate;
    std::array<std::string, 12> MonateKurz;
    std::array<std::string, 7> Wochentage;
    std::array<std::string, 7> WochentageKurz;
    std::array<std::string, 7> WochentageKnapp;
    std::array<std::string, 7> WochentageBuchstabe;
    std::string WocheKurz;

    static const Kalendertexte& Deutsch();
    static const Kalendertexte& Oesterreichisch();
    static const Kalendertexte& Englisch();
    static const Kalendertexte& Franzoesisch();
    static const Kalendertexte& Italienisch();

    // "de", "fr" and "it" (exactly, case-sensitive) give their sets, everything else English.
    static const Kalendertexte& Fuer(std::string_view sprache);
};

}  // namespace orvane::ui
