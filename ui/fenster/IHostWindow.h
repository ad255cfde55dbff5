#pragma once

// One native window of a platform host. The UI stack above reaches it only through this contract
// and the capability interfaces beside it (a window offers those it can do; callers test for
// them). All members are called on the UI thread that created the window. After `Dispose` frame
// requests and state changes are ignored, and `Geaendert` with `Geschlossen` is the last thing
// the window raises.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/eingabe/EingabeEreignis.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/fenster/FensterAenderung.h"
#include "ui/fenster/SchliessenArgs.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Size.h"

namespace orvane::ui {

class IHostWindow {
public:
    virtual ~IHostWindow() = default;

    // Presents the first `anzahl` (≥ 1) rectangles of the frame surface; the rectangles lie inside
    // it and do not touch one another. The surface stays valid until the next call. A null
    // surface is an argument error naming "flaeche".
    virtual void ZeigeBereiche(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) = 0;
    Ereignisliste<void(const EingabeEreignis&)> Eingabe;
    Ereignisliste<void(const FensterAenderung&)> Geaendert;
    // The frame time in monotonic milliseconds; at most once per frame request before it.
    Ereignisliste<void(std::int64_t)> BildTakt;
    // Client size in device-independent units, limited like the initial size and not below the
    // minimum size.
    virtual void SetzeGroesse(double breite, double hoehe) = 0;

    Ereignisliste<void(SchliessenArgs&)> SchliessenAngefragt;
    // Repeated requests before the frame collapse into one.
    virtual void FordereBildAn() = 0;
    virtual void SetzeTitel(std::string_view titel) = 0;
    virtual void Zeige() = 0;
    // 0 normal, 1 minimised, 2 maximised, 3 full screen; other values are ignored.
    virtual void SetzeZustand(std::uint8_t zustand) = 0;
    virtual void Aktiviere() = 0;
    // Another window of the same host, or none.
    virtual void SetzeBesitzer(IHostWindow* besitzer) = 0;
    // Disabled while a modal dialog it owns is open.
    virtual void SetzeGesperrt(bool gesperrt) = 0;
    // Zero or negative sides mean there is no drawable area.
    virtual Size Groesse() const = 0;
    // Device-independent units to pixels, 1.0 at 96 dots per inch.
    virtual double Skalierung() const = 0;
    // The client area's top-left on the screen, when the platform knows it.
    virtual std::optional<Point> Lage() const = 0;
    // Closes and destroys the window; idempotent.
    virtual void Dispose() = 0;
};

}  // namespace orvane::ui
