#pragma once

// Window messages to raw input records, and the scale and pixel arithmetic of the Windows host.
// Positions come out in device-independent client units, times are the tick count the window
// procedure read for the message.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "plattform/windows/Win32Typen.h"
#include "ui/eingabe/EingabeEreignis.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Size.h"
#include "ui/hosts/windows/IImeLeser.h"

namespace orvane::ui {

class Uebersetzer {
public:
    using WPARAM = plattform::w32::WPARAM;
    using LPARAM = plattform::w32::LPARAM;
    using UINT = plattform::w32::UINT;
    using DWORD = plattform::w32::DWORD;

    static constexpr int HoechsteKomposition = 4096;

    // 0 → 1.0; otherwise dpi / 96 limited to 0.25 … 16.
    static double SkalierungAusDpi(std::uint32_t dpi);
    // The scale when finite and above 0, else 1.
    static double Teiler(double skalierung);
    static Point InEinheiten(double x, double y, double skalierung);
    static Size GroesseAusWmSize(LPARAM lParam, double skalierung);
    static std::pair<int, int> LageAusLParam(LPARAM lParam);
    // Rounded to the nearest (ties to even), limited to 1 … 32,767; not finite → 1.
    static std::int32_t Pixel(double wert);
    static std::pair<std::int32_t, std::int32_t> InPixel(double breite, double hoehe, double skalierung);

    static Key Taste(std::uint32_t vk, LPARAM lParam);
    static std::optional<EingabeEreignis> Tastatur(UINT msg, WPARAM w, LPARAM l, ModifierKeys mods, std::int64_t zeit);
    static std::optional<EingabeEreignis> Maus(UINT msg, WPARAM w, LPARAM l, ModifierKeys mods, std::int64_t zeit,
                                               double skalierung);
    static std::optional<EingabeEreignis> Zeiger(UINT msg, std::uint32_t id, DWORD typ, DWORD flags, DWORD wechsel,
                                                 ModifierKeys mods, std::int64_t zeit, double x, double y,
                                                 double skalierung, float druck);
    static std::optional<EingabeEreignis> Rad(UINT msg, WPARAM w, ModifierKeys mods, std::int64_t zeit, double x,
                                              double y, double skalierung);
    // A drop record at a point in client pixels.
    static EingabeEreignis Ablage(EingabeArt art, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                  ModifierKeys mods, std::int64_t zeit, double x, double y, double skalierung);
    static float Stiftdruck(DWORD maske, std::uint32_t druck, bool beruehrt);
    // Writes up to three composition records into `plaetze`; returns how many.
    static int Ime(UINT msg, LPARAM l, IImeLeser& leser, bool& komponiert, std::int64_t zeit, EingabeEreignis* plaetze,
                   int anzahl);
    // At most `grenze` of the units read, never ending in a cut pair.
    static std::string KompositionsText(const char16_t* einheiten, int anzahl, int gelesen, int grenze);
};

}  // namespace orvane::ui
