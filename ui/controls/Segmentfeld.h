#pragma once

// The keyboard-driven entry inside the date and time pickers. It shows one date-time value
// split into segments after a pattern (day, month, year, hours, minutes, seconds, AM/PM and the
// literal text between them), one `Segmentzelle` per segment in the template part
// "PART_Segmente". The pointer or the arrow keys pick the active segment; Up/Down, the wheel,
// Home/End, typed digits and typed letters (month names, AM/PM) change it, and every change of
// the value is reported through `WertGeaendert`.
//
// Typed digits collect per segment: a number segment takes each digit at once and moves on when
// no further digit could stay in its range; a year segment shows the digits with leading zeros
// and takes them as a whole (one or two digits through the two-digit-year rule) when four are
// typed or the input is closed (navigation, stepping, Enter, focus loss).
//
// The owning picker sets the state through the setters below; the pattern follows the current
// calendar format while neither `Muster` nor `Format` is set.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ui/controls/Control.h"
#include "ui/controls/Datum.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Segmente.h"
#include "ui/controls/Segmentzelle.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

class Panel;

class Segmentfeld : public Control {
    ORVANE_UI_TYP(Segmentfeld, Control)

public:
    static constexpr int HoechstensTeile = 32;
    static constexpr int HoechstensMuster = 128;
    // Texts are written through a buffer of this many UTF-16 units.
    static constexpr int Textpuffer = 192;
    static constexpr int HoechsteMeldetiefe = 8;

    using WertHandler = std::function<void(Segmentfeld&)>;

    Segmentfeld();
    // Cells that outlive the field (held by a peer's reader, say) lose their owner.
    ~Segmentfeld() override;

    const ui::Datum& Wert() const { return wert_; }
    const ui::Datum& Minimum() const { return minimum_; }
    const ui::Datum& Maximum() const { return maximum_; }
    const std::optional<std::string>& Muster() const { return muster_; }
    const std::shared_ptr<const Kalenderformat>& Format() const { return format_; }
    bool Leer() const { return leer_; }
    bool IstSchreibgeschuetzt() const { return schreibgeschuetzt_; }

    // The owner's writes: the value is shown as it is (no report, no clamping), a new pattern
    // or format rebuilds the segments.
    void SetzeWert(const ui::Datum& wert);
    void SetzeMinimum(const ui::Datum& wert) { minimum_ = wert; }
    void SetzeMaximum(const ui::Datum& wert) { maximum_ = wert; }
    void SetzeMuster(std::optional<std::string> muster);
    void SetzeFormat(std::shared_ptr<const Kalenderformat> format);
    void SetzeLeer(bool leer);
    void SetzeSchreibgeschuetzt(bool an);
    // Called after every change of the value from the field's own input.
    void SetzeWertGeaendert(WertHandler handler) { wertGeaendert_ = std::move(handler); }

    std::span<const Segmentteil> Teile() const { return {teile_.data(), static_cast<std::size_t>(teilzahl_)}; }
    int Teilzahl() const { return teilzahl_; }
    std::span<const std::shared_ptr<Segmentzelle>> Zellen() const {
        return {zellen_.data(), static_cast<std::size_t>(zellzahl_)};
    }
    int Zellzahl() const { return zellzahl_; }
    const std::string& MusterInGebrauch() const { return musterInGebrauch_; }
    // -1 when no segment is active.
    int Aktiv() const { return aktiv_; }
    int Ziffernzahl() const { return ziffernzahl_; }
    int Meldetiefe() const { return meldetiefe_; }
    Panel* Segmenttafel() const { return tafel_.get(); }

    // The text segment `index` shows; "" outside the segments.
    std::string TextVon(int index) const;
    // The 1-based place of the segment among the editable ones (0 when it is not editable), and
    // in `anzahl` the number of editable segments.
    int Position(int index, int& anzahl) const;
    int Zahl(int index) const;
    // The segment's range; years narrowed to the years of `Minimum` and `Maximum`.
    Segmente::Spanne Bereich(int index) const;
    void SetzeSegment(int index, int zahl);
    // Decimal digits, or a month name (full or abbreviated), or an AM/PM designator, ignoring case.
    void SetzeSegmentText(int index, const std::optional<std::string>& text);
    // Makes an editable segment active, then takes the keyboard focus.
    void Aktiviere(int index);

    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;
    void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
    struct Handler;
    static void RegistriereHandler();

    const Kalenderformat& formatInKraft() const;
    Segmentart artVon(int index) const { return teile_[static_cast<std::size_t>(index)].Art; }
    bool gueltig(int index) const { return index >= 0 && index < teilzahl_; }

    void BaueTeile();
    void BaueZellen();
    int Schreibe(int index, std::span<char> ziel) const;
    void Zeige();
    void Faerbe();
    ui::Datum Begrenze(const ui::Datum& neu) const;
    void Aenderung(const ui::Datum& neu);
    void MeldeWert();
    int Naechster(int von, int schritt) const;
    void SetzeAktiv(int index);
    void FormatGeaendert();

    void Taste(KeyEventArgs& e);
    void Zeichen(TextInputEventArgs& e);
    void Ziffer(int ziffer);
    bool Buchstabe(char32_t zeichen);
    bool SucheMonat(char32_t zeichen);
    bool WaehleTageszeit(char32_t zeichen);
    void Drehe(int schritt);
    void Rand(bool bisMax);
    void WeiterNach(int index, Segmentart art);
    void Uebernimm(Segmentart art, int jahr);
    void SchliessePuffer();
    void ZeigerGedrueckt(PointerEventArgs& e);
    void RadGedreht(PointerWheelEventArgs& e);
    void FokusGeaendert();

    ui::Datum wert_;
    ui::Datum minimum_;
    ui::Datum maximum_;
    std::optional<std::string> muster_;
    std::shared_ptr<const Kalenderformat> format_;
    bool leer_ = false;
    bool schreibgeschuetzt_ = false;
    WertHandler wertGeaendert_;

    std::array<Segmentteil, HoechstensTeile> teile_{};
    int teilzahl_ = 0;
    std::array<std::shared_ptr<Segmentzelle>, HoechstensTeile> zellen_{};
    int zellzahl_ = 0;
    std::string musterInGebrauch_;
    int aktiv_ = -1;
    int ziffern_ = 0;
    int ziffernzahl_ = 0;
    std::array<char16_t, HoechstensTeile> buchstaben_{};
    int buchstabenzahl_ = 0;
    int meldetiefe_ = 0;
    std::shared_ptr<Panel> tafel_;

    // The weak target of the format subscription: it lives exactly as long as the field.
    std::shared_ptr<const int> leben_ = std::make_shared<const int>(0);
    Abmeldung aktivBeobachtung_;
};

}  // namespace orvane::ui
