#pragma once

// Everything the date and time controls show about dates comes from one immutable calendar
// format: month and day names, the five patterns, the first day of the week, the week numbering
// and the AM/PM designators. Ten formats are built in; the one in force follows the framework's
// UI language. Formats never change after construction and are shared freely between threads.
//
// Patterns are written in the small language of `Musterzerleger`; formatting writes into a
// caller's buffer without allocating. Patterns are capped at 128 characters and names and
// designators at 32 (counted in UTF-16 units), so a format's output is bounded.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/Datum.h"
#include "ui/controls/Kalendertexte.h"
#include "ui/controls/Musterteil.h"
#include "ui/controls/Wochenzaehlung.h"
#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

class Kalenderformat {
public:
    static constexpr std::size_t HoechstensNamenzeichen = 32;
    static constexpr std::size_t HoechstensMusterzeichen = 128;

    // Validates in the order of the arguments' kinds: the lengths of name and language, the first
    // day and the week numbering, the six name lists, the five patterns and the designators.
    Kalenderformat(std::string name, std::string sprache, std::vector<std::string> monate,
                   std::vector<std::string> monateKurz, std::vector<std::string> wochentage,
                   std::vector<std::string> wochentageKurz, std::vector<std::string> wochentageKnapp,
                   std::vector<std::string> wochentageBuchstabe, int ersterWochentag, Wochenzaehlung wochenzaehlung,
                   std::string kurzesDatum, std::string langesDatum, std::string monatJahr, std::string kurzeZeit,
                   std::string langeZeit, std::string vormittag, std::string nachmittag);

    // A bounded writer into a character buffer: every call writes its whole text or nothing and
    // then marks the overflow.
    // Inline, with short ways for one-character texts and numbers of up to four digits, since
    // formatting calls them for every token.
    class Schreiber {
    public:
        explicit Schreiber(std::span<char> ziel) : ziel_(ziel) {}
        void Zeichen(char zeichen) {
            if (geschrieben_ >= ziel_.size()) uebergelaufen_ = true;
            else ziel_[geschrieben_++] = zeichen;
        }
        void Text(std::string_view text) {
            if (text.size() > ziel_.size() - geschrieben_) {
                uebergelaufen_ = true;
                return;
            }
            kopiere(ziel_.data() + geschrieben_, text.data(), text.size());
            geschrieben_ += text.size();
        }
        // A non-negative number in ASCII digits, filled with zeros to `stellen` digits.
        void Zahl(std::int64_t wert, int stellen) {
            if (wert >= 0 && wert < 100 && stellen <= 2) {
                const std::size_t breite = wert >= 10 || stellen == 2 ? 2 : 1;
                if (ziel_.size() - geschrieben_ < breite) {
                    uebergelaufen_ = true;
                    return;
                }
                if (breite == 2) ziel_[geschrieben_++] = static_cast<char>('0' + wert / 10);
                ziel_[geschrieben_++] = static_cast<char>('0' + wert % 10);
            } else if (wert >= 1000 && wert < 10'000 && stellen <= 4) {
                if (ziel_.size() - geschrieben_ < 4) {
                    uebergelaufen_ = true;
                    return;
                }
                const auto w = static_cast<unsigned>(wert);
                ziel_[geschrieben_++] = static_cast<char>('0' + w / 1000);
                ziel_[geschrieben_++] = static_cast<char>('0' + w / 100 % 10);
                ziel_[geschrieben_++] = static_cast<char>('0' + w / 10 % 10);
                ziel_[geschrieben_++] = static_cast<char>('0' + w % 10);
            } else {
                zahlLang(wert, stellen);
            }
        }
        int Geschrieben() const { return static_cast<int>(geschrieben_); }
        bool Uebergelaufen() const { return uebergelaufen_; }

    private:
        void zahlLang(std::int64_t wert, int stellen);
        // Names are short: up to 16 bytes move as two overlapping fixed-size copies, which the
        // compiler turns into plain loads and stores instead of a call.
        static void kopiere(char* ziel, const char* quelle, std::size_t n) {
            if (n >= 8 && n <= 16) {
                std::memcpy(ziel, quelle, 8);
                std::memcpy(ziel + n - 8, quelle + n - 8, 8);
            } else if (n >= 4 && n < 8) {
                std::memcpy(ziel, quelle, 4);
                std::memcpy(ziel + n - 4, quelle + n - 4, 4);
            } else if (n < 4) {
                for (std::size_t i = 0; i < n; ++i) ziel[i] = quelle[i];
            } else {
                std::memcpy(ziel, quelle, n);
            }
        }

        std::span<char> ziel_;
        std::size_t geschrieben_ = 0;
        bool uebergelaufen_ = false;
    };

    // The built-in formats, made once on first use.
    class Vorlagen {
    public:
        static std::shared_ptr<const Kalenderformat> Baue(std::string name, const Kalendertexte& texte,
                                                          std::string kurzesDatum, std::string langesDatum,
                                                          std::string kurzeZeit, std::string langeZeit,
                                                          int ersterWochentag, Wochenzaehlung wochenzaehlung);
        // "de-CH", "de-DE", "de-AT", "fr-CH", "fr-FR", "it-CH", "it-IT", "en-CH", "en-GB", "en-US".
        static std::span<const std::shared_ptr<const Kalenderformat>> Alle();
        // Null for a name that is not built in.
        static std::shared_ptr<const Kalenderformat> Finde(std::string_view name);
    };

    // The standard format of the current UI language.
    static std::shared_ptr<const Kalenderformat> Aktuell();
    // "de" gives "de-CH", "fr" "fr-CH", "it" "it-CH", everything else "en-CH" (exact comparison).
    static std::shared_ptr<const Kalenderformat> StandardFuer(std::string_view sprache);

    // `AktuellGeaendert`: raised after the UI language changed. A handler bound to a target is
    // held only while the target lives and never holds it alive; it runs on the dispatcher of the
    // thread that subscribed (its target's UI thread), so the target's thread checks pass. A
    // failing handler is reported through `Anwendung::MeldeAusnahme` on the thread it ran on and
    // the others still run. Adding a handler twice runs it twice; there is no unsubscribe.
    using AenderungsHandler = Rueckruf<void()>;
    static void FuegeAktuellGeaendertHinzu(const std::shared_ptr<const void>& ziel, const AenderungsHandler& handler);
    // A handler without target, held strongly.
    static void FuegeAktuellGeaendertHinzu(const AenderungsHandler& handler);
    // Raises the event; the framework calls it when `Standardtexte::SpracheGeaendert` fires.
    static void MeldeAenderung();

    // The number of characters written, or -1 when `ziel` is too small (its contents are then
    // unspecified). Only the first 128 characters of the pattern count.
    int Formatiere(const Datum& datum, std::string_view muster, std::span<char> ziel, bool langeJahre = false) const;
    // A plain character array would otherwise turn into the flag of the text overload.
    template <std::size_t N>
    int Formatiere(const Datum& datum, std::string_view muster, char (&ziel)[N], bool langeJahre = false) const {
        return Formatiere(datum, muster, std::span<char>(ziel), langeJahre);
    }
    // The empty text for an empty pattern or an output of more than 4096 characters.
    std::string Formatiere(const Datum& datum, std::string_view muster, bool langeJahre = false) const;

    // The week number under the format's numbering; `ersterTag` outside 0 to 6 selects the
    // format's own first day of the week.
    int Woche(const Datum& datum, int ersterTag = -1) const;

    const std::string& Name() const { return name_; }
    const std::string& Sprache() const { return sprache_; }
    std::span<const std::string> Monate() const { return monate_; }
    std::span<const std::string> MonateKurz() const { return monateKurz_; }
    std::span<const std::string> Wochentage() const { return wochentage_; }
    std::span<const std::string> WochentageKurz() const { return wochentageKurz_; }
    std::span<const std::string> WochentageKnapp() const { return wochentageKnapp_; }
    std::span<const std::string> WochentageBuchstabe() const { return wochentageBuchstabe_; }
    int ErsterWochentag() const { return ersterWochentag_; }
    Wochenzaehlung Zaehlung() const { return wochenzaehlung_; }
    const std::string& KurzesDatum() const { return kurzesDatum_; }
    const std::string& LangesDatum() const { return langesDatum_; }
    const std::string& MonatJahr() const { return monatJahr_; }
    const std::string& KurzeZeit() const { return kurzeZeit_; }
    const std::string& LangeZeit() const { return langeZeit_; }
    const std::string& Vormittag() const { return vormittag_; }
    const std::string& Nachmittag() const { return nachmittag_; }
    // The date separator of the short date: one character or empty.
    const std::string& Trenner() const { return trenner_; }
    // The short time uses the 12-hour clock.
    bool ZwoelfStunden() const { return zwoelfStunden_; }
    const std::string& WocheKurz() const { return Kalendertexte::Fuer(sprache_).WocheKurz; }

private:
    // The parts of a date that fields write, taken apart once per call.
    struct Zerlegt {
        Datum::Tagesangabe Tag;
        int Wochentag;
        int Stunde;
        int Minute;
        int Sekunde;
    };
    void teil(Schreiber& aus, const Musterteil& feld, const Zerlegt& z, bool langeJahre) const;

    std::string name_;
    std::string sprache_;
    std::vector<std::string> monate_;
    std::vector<std::string> monateKurz_;
    std::vector<std::string> wochentage_;
    std::vector<std::string> wochentageKurz_;
    std::vector<std::string> wochentageKnapp_;
    std::vector<std::string> wochentageBuchstabe_;
    int ersterWochentag_;
    Wochenzaehlung wochenzaehlung_;
    std::string kurzesDatum_;
    std::string langesDatum_;
    std::string monatJahr_;
    std::string kurzeZeit_;
    std::string langeZeit_;
    std::string vormittag_;
    std::string nachmittag_;
    std::string trenner_;
    bool zwoelfStunden_ = false;
};

}  // namespace orvane::ui
