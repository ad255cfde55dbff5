#pragma once

// One raw input event as the host translates it from its native messages. Members a kind does not
// use are zero. The factories validate only the kind and clamp everything else, so the input
// manager never sees a pressure outside 0 … 1, a wheel delta outside ±100 or a composition cursor
// inside a surrogate pair.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ui/eingabe/DragDropEffects.h"
#include "ui/eingabe/EingabeArt.h"
#include "ui/eingabe/Key.h"
#include "ui/eingabe/ModifierKeys.h"
#include "ui/eingabe/ZeigerArt.h"
#include "ui/eingabe/ZeigerTasten.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class DataObject;

struct EingabeEreignis {
    EingabeArt Art = EingabeArt::ZeigerGedrueckt;
    std::int64_t Zeit = 0;
    std::uint32_t ZeigerId = 0;
    ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
    Point Position;
    ZeigerTasten Tasten = ZeigerTasten::Keine;
    ZeigerTasten GeaenderteTaste = ZeigerTasten::Keine;
    float Druck = 0;
    double RadX = 0;
    double RadY = 0;
    ui::Key Key = ui::Key::None;
    ModifierKeys Modifikatoren = ModifierKeys::None;
    bool Wiederholung = false;
    std::int32_t Scancode = 0;
    char32_t Zeichen = 0;
    std::optional<std::string> KompositionsText;
    std::int32_t KompositionsCursor = 0;
    std::shared_ptr<DataObject> Daten;
    DragDropEffects Erlaubt = DragDropEffects::None;

    bool IstZeiger() const { return static_cast<std::uint8_t>(Art) < 6; }

    static EingabeEreignis Zeiger(EingabeArt art, std::uint32_t zeigerId, ui::ZeigerArt zeigerArt, ZeigerTasten tasten,
                                  ZeigerTasten geaenderteTaste, ModifierKeys modifikatoren, std::int64_t zeit, double x,
                                  double y, float druck);
    static EingabeEreignis Rad(std::uint32_t zeigerId, ModifierKeys modifikatoren, std::int64_t zeit, double x, double y,
                               double radX, double radY);
    static EingabeEreignis Taste(bool gedrueckt, ui::Key key, ModifierKeys modifikatoren, bool wiederholung,
                                 std::int64_t zeit, std::int32_t scancode);
    static EingabeEreignis Text(char32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit);
    static EingabeEreignis Komposition(EingabeArt art, const std::optional<std::string>& text, std::int32_t cursor,
                                       std::int64_t zeit);
    static EingabeEreignis Ablage(EingabeArt art, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                  ModifierKeys modifikatoren, std::int64_t zeit, double x, double y);
    // A wheel delta as the host may store it: finite and within ±100.
    static double Begrenze(double wert);

    friend bool operator==(const EingabeEreignis& a, const EingabeEreignis& b);
    std::string ToString() const;
};

std::ostream& operator<<(std::ostream& aus, const EingabeEreignis& e);

// Member names of the input vocabularies, for text forms.
std::string Name(EingabeArt w);
std::string Name(ZeigerArt w);
std::string Name(ZeigerTasten w);
std::string Name(ModifierKeys w);
std::string Name(Key w);
std::string Name(DragDropEffects w);

}  // namespace orvane::ui
