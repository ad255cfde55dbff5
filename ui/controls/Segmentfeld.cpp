#include "ui/controls/Segmentfeld.h"

#include <algorithm>

#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/SegmentfeldPeer.h"
#include "ui/controls/ControlTemplate.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Kalenderregeln.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/Utf16.h"
#include "ui/elemente/StackPanel.h"
#include "ui/kern/Anwendung.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {

using plattform::Text;

Segmentfeld::Segmentfeld()
    : wert_(Kalenderdienst::Heute()), minimum_(Datum::AusTicks(0)), maximum_(Datum::AusTicks(Datum::HoechsteTicks)) {
    static const bool einmal = (RegistriereHandler(), true);
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
    Kalenderformat::FuegeAktuellGeaendertHinzu(leben_, MacheRueckruf<void()>([this] { FormatGeaendert(); }));
    aktivBeobachtung_ = Abonniere(IsEnabledProperty(), MacheRueckruf<void()>([this] { Faerbe(); }));
    BaueTeile();
}

Segmentfeld::~Segmentfeld() {
    for (auto& zelle : zellen_)
        if (zelle) zelle->feld_ = nullptr;
}

void Segmentfeld::SetzeWert(const ui::Datum& wert) {
    PruefeZugriff();
    wert_ = wert;
    Zeige();
}

void Segmentfeld::SetzeMuster(std::optional<std::string> muster) {
    PruefeZugriff();
    muster_ = std::move(muster);
    BaueTeile();
}

void Segmentfeld::SetzeFormat(std::shared_ptr<const Kalenderformat> format) {
    PruefeZugriff();
    format_ = std::move(format);
    BaueTeile();
}

void Segmentfeld::SetzeLeer(bool leer) {
    PruefeZugriff();
    leer_ = leer;
    Zeige();
    Faerbe();
}

void Segmentfeld::SetzeSchreibgeschuetzt(bool an) {
    PruefeZugriff();
    schreibgeschuetzt_ = an;
    Faerbe();
}

const Kalenderformat& Segmentfeld::formatInKraft() const {
    if (format_) return *format_;
    // The built-in formats live for the whole process, so the reference outlasts the call.
    return *Kalenderformat::Aktuell();
}

// ---- segments and cells -------------------------------------------------------------------------

void Segmentfeld::BaueTeile() {
    const std::optional<Segmentart> gemerkt = gueltig(aktiv_) ? std::optional(artVon(aktiv_)) : std::nullopt;
    const std::string& muster = muster_ ? *muster_ : formatInKraft().KurzesDatum();
    musterInGebrauch_ = std::string(Text::Anfang(muster, HoechstensMuster));
    const auto zerlegung = Segmente::Zerlege(musterInGebrauch_, teile_);
    teilzahl_ = zerlegung.Anzahl;

    aktiv_ = -1;
    if (gemerkt)
        for (int i = 0; i < teilzahl_ && aktiv_ < 0; ++i)
            if (artVon(i) == *gemerkt) aktiv_ = i;
    if (aktiv_ < 0) aktiv_ = Naechster(-1, 1);

    ziffern_ = ziffernzahl_ = 0;
    buchstabenzahl_ = 0;
    BaueZellen();
    Zeige();
    Faerbe();
    if (zerlegung.Uebrig)
        Kalenderregeln::MeldeUeberlauf("Das Muster hat mehr als " + std::to_string(HoechstensTeile) +
                                       " Teile; gezeigt werden die ersten " + std::to_string(HoechstensTeile) + ".");
}

void Segmentfeld::BaueZellen() {
    for (int i = 0; i < zellzahl_; ++i) {
        auto& zelle = zellen_[static_cast<std::size_t>(i)];
        if (zelle) zelle->feld_ = nullptr;
        zelle.reset();
    }
    zellzahl_ = 0;
    if (!tafel_) return;
    tafel_->Children().Clear();
    for (int i = 0; i < teilzahl_; ++i) {
        auto zelle = std::make_shared<Segmentzelle>(this, i, artVon(i));
        zellen_[static_cast<std::size_t>(i)] = zelle;
        zellzahl_ = i + 1;
        tafel_->FuegeHinzu(zelle);
    }
}

void Segmentfeld::OnApplyTemplate() {
    tafel_ = GetTemplateChild<Panel>("PART_Segmente");
    BaueZellen();
    Zeige();
    Faerbe();
}

void Segmentfeld::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    Control::OnThemeChanged(alt, neu);
    InvalidateMeasure();
    InvalidateVisual();
    Faerbe();
}

std::shared_ptr<AutomationPeer> Segmentfeld::OnCreateAutomationPeer() { return std::make_shared<SegmentfeldPeer>(this); }

std::shared_ptr<const ControlTemplate> Segmentfeld::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<Segmentfeld>([](Segmentfeld&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto tafel = k.Teil("PART_Segmente", std::make_shared<StackPanel>());
            tafel->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
            return tafel;
        });
    return vorlage;
}

void Segmentfeld::FormatGeaendert() {
    if (format_) return;
    // The handler is the end of the road for a failure: left alone the field would show the old
    // culture's segments without anyone knowing, so the failure is reported and the field goes on.
    try {
        PruefeZugriff();
        BaueTeile();
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
    }
}

// ---- text and colours ----------------------------------------------------------------------------

int Segmentfeld::Schreibe(int index, std::span<char> ziel) const {
    if (!gueltig(index)) return 0;
    const Segmentteil& teil = teile_[static_cast<std::size_t>(index)];
    Kalenderformat::Schreiber aus(ziel);
    if (leer_ && teil.Art != Segmentart::Festtext) {
        aus.Text("--");
    } else if (index == aktiv_ && ziffernzahl_ > 0 && Segmente::IstJahr(teil.Art)) {
        const int breite = teil.Art == Segmentart::JahrZweistellig ? 2 : teil.Anzahl < 5 ? 4 : teil.Anzahl;
        aus.Zahl(ziffern_, std::max(ziffernzahl_, breite));
    } else {
        const auto stueck = std::string_view(musterInGebrauch_)
                                .substr(static_cast<std::size_t>(teil.MusterAnfang),
                                        static_cast<std::size_t>(teil.MusterEnde - teil.MusterAnfang));
        const int n = formatInKraft().Formatiere(wert_, stueck, ziel);
        return n < 0 || Text::Laenge(std::string_view(ziel.data(), static_cast<std::size_t>(n))) >
                            static_cast<std::size_t>(Textpuffer)
                   ? 0
                   : n;
    }
    return aus.Uebergelaufen() ? 0 : aus.Geschrieben();
}

// A UTF-16 unit never takes more than three bytes of UTF-8.
using Textbytes = std::array<char, Segmentfeld::Textpuffer * 3>;

std::string Segmentfeld::TextVon(int index) const {
    Textbytes puffer;
    const int n = Schreibe(index, puffer);
    return std::string(puffer.data(), static_cast<std::size_t>(n));
}

void Segmentfeld::Zeige() {
    Textbytes puffer;
    for (int i = 0; i < zellzahl_; ++i) {
        const int n = Schreibe(i, puffer);
        zellen_[static_cast<std::size_t>(i)]->Text().SetzeText(
            utf16::Aus(std::string_view(puffer.data(), static_cast<std::size_t>(n))));
    }
}

void Segmentfeld::Faerbe() {
    const auto finde = [this](const Pinselschluessel& schluessel) {
        std::shared_ptr<Brush> pinsel;
        if (!TryFindResource(schluessel, pinsel)) pinsel.reset();
        return pinsel;
    };
    const bool aktiviert = IsEnabled();
    const bool fokus = IsFocused();
    for (int i = 0; i < zellzahl_; ++i) {
        auto& zelle = *zellen_[static_cast<std::size_t>(i)];
        std::shared_ptr<Brush> flaeche, text;
        if (!aktiviert) {
            text = finde(ThemeFarben::TextAus());
        } else if (i == aktiv_ && fokus) {
            flaeche = finde(ThemeFarben::SegmentAuswahlFlaeche());
            text = finde(ThemeFarben::SegmentAuswahlText());
        } else if (leer_ && zelle.Art() != Segmentart::Festtext) {
            text = finde(ThemeFarben::SegmentPlatzhalterText());
        }
        if (zelle.GetValue(Border::BackgroundProperty()) != flaeche) zelle.SetValue(Border::BackgroundProperty(), flaeche);
        if (zelle.farbe_ != text) {
            zelle.farbe_ = text;
            if (text) zelle.SetValue(TextElement::ForegroundProperty(), text);
            else zelle.ClearValue(TextElement::ForegroundProperty());
        }
    }
}

// ---- the value -----------------------------------------------------------------------------------

Datum Segmentfeld::Begrenze(const Datum& neu) const {
    if (neu.Ticks() < minimum_.Ticks()) return Datum::AusTicks(minimum_.Ticks(), neu.Art());
    if (neu.Ticks() > maximum_.Ticks()) return Datum::AusTicks(maximum_.Ticks(), neu.Art());
    return neu;
}

void Segmentfeld::Aenderung(const Datum& neu) {
    const Datum begrenzt = Begrenze(neu);
    if (begrenzt.Ticks() == wert_.Ticks() && !leer_) return;
    const bool warLeer = leer_;
    leer_ = false;
    wert_ = begrenzt;
    Zeige();
    if (warLeer) Faerbe();
    MeldeWert();
}

void Segmentfeld::MeldeWert() {
    if (meldetiefe_ >= HoechsteMeldetiefe) {
        Kalenderregeln::MeldeUeberlauf("WertGeaendert wurde " + std::to_string(HoechsteMeldetiefe) +
                                       "-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen.");
        return;
    }
    if (!wertGeaendert_) return;
    // A copy: the handler may replace itself while it runs.
    const WertHandler handler = wertGeaendert_;
    ++meldetiefe_;
    try {
        handler(*this);
    } catch (...) {
        Anwendung::MeldeAusnahme(std::current_exception());
    }
    --meldetiefe_;
}

// ---- segment access for the pickers and the accessibility peers ----------------------------------

int Segmentfeld::Position(int index, int& anzahl) const {
    anzahl = 0;
    int position = 0;
    for (int i = 0; i < teilzahl_; ++i) {
        if (!Segmente::IstBearbeitbar(artVon(i))) continue;
        ++anzahl;
        if (i == index) position = anzahl;
    }
    return position;
}

int Segmentfeld::Zahl(int index) const { return gueltig(index) ? Segmente::Lies(artVon(index), wert_) : 0; }

Segmente::Spanne Segmentfeld::Bereich(int index) const {
    if (!gueltig(index)) return {};
    const Segmentart art = artVon(index);
    auto b = Segmente::Bereich(art, wert_);
    if (Segmente::IstJahr(art)) {
        b.Min = std::max(b.Min, minimum_.Jahr());
        b.Max = std::min(b.Max, maximum_.Jahr());
    }
    return b;
}

void Segmentfeld::SetzeSegment(int index, int zahl) {
    PruefeZugriff();
    if (!gueltig(index) || !Segmente::IstBearbeitbar(artVon(index))) return;
    SchliessePuffer();
    Aenderung(Segmente::Setze(artVon(index), wert_, zahl));
}

void Segmentfeld::SetzeSegmentText(int index, const std::optional<std::string>& text) {
    PruefeZugriff();
    if (!text || !gueltig(index) || !Segmente::IstBearbeitbar(artVon(index))) return;
    const std::string_view t = Text::Getrimmt(*text);
    if (t.empty()) return;
    if (std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // More digits than an int holds are beyond every range anyway.
        const auto zahl = t.size() > 9 ? std::optional<std::int64_t>(1'000'000'000) : Text::LiesGanzzahl(t);
        if (zahl) SetzeSegment(index, static_cast<int>(*zahl));
        return;
    }
    const Kalenderformat& format = formatInKraft();
    const Segmentart art = artVon(index);
    if (art == Segmentart::Monat || art == Segmentart::Monatsname) {
        for (int m = 1; m <= 12; ++m) {
            const auto i = static_cast<std::size_t>(m - 1);
            if (Text::GleichOhneFall(t, format.Monate()[i]) || Text::GleichOhneFall(t, format.MonateKurz()[i])) {
                SetzeSegment(index, m);
                return;
            }
        }
    } else if (art == Segmentart::Tageszeit) {
        if (Text::GleichOhneFall(t, format.Vormittag())) SetzeSegment(index, 0);
        else if (Text::GleichOhneFall(t, format.Nachmittag())) SetzeSegment(index, 1);
    }
}

void Segmentfeld::Aktiviere(int index) {
    PruefeZugriff();
    if (gueltig(index) && Segmente::IstBearbeitbar(artVon(index))) {
        SchliessePuffer();
        SetzeAktiv(index);
    }
    Focus();
}

int Segmentfeld::Naechster(int von, int schritt) const {
    for (int i = von + schritt; i >= 0 && i < teilzahl_; i += schritt)
        if (Segmente::IstBearbeitbar(artVon(i))) return i;
    return -1;
}

void Segmentfeld::SetzeAktiv(int index) {
    if (index == aktiv_ || !gueltig(index)) return;
    aktiv_ = index;
    buchstabenzahl_ = 0;
    Faerbe();
}

}  // namespace orvane::ui
