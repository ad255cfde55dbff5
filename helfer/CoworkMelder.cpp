#include "helfer/CoworkMelder.h"

#include <system_error>

#include "helfer/Folgestempel.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::DatumZeit;

namespace {
constexpr std::int64_t UnixNullTicks = 621'355'968'000'000'000;
constexpr std::int64_t GroessteTicks = 3'155'378'975'999'999'999;

std::optional<std::int64_t> Ganzzahl(const plattform::JsonWert& wert) {
    if (wert.is_number_integer()) {
        if (wert.is_number_unsigned() && wert.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return wert.get<std::int64_t>();
    }
    if (wert.is_number_float()) {
        double zahl = wert.get<double>();
        if (!(zahl >= -9.2e18 && zahl <= 9.2e18) || zahl != static_cast<double>(static_cast<std::int64_t>(zahl)))
            return std::nullopt;
        return static_cast<std::int64_t>(zahl);
    }
    return std::nullopt;
}

// Files "local_*.json" below root/<folder>/<folder>/.
void Sammle(const fs::path& wurzel, std::vector<fs::path>& dateien) {
    std::error_code fehler;
    if (!fs::is_directory(wurzel, fehler)) return;
    fs::directory_iterator ende;
    for (fs::directory_iterator a(wurzel, fehler); !fehler && a != ende; a.increment(fehler)) {
        std::error_code f2;
        if (!a->is_directory(f2)) continue;
        for (fs::directory_iterator b(a->path(), f2); !f2 && b != ende; b.increment(f2)) {
            std::error_code f3;
            if (!b->is_directory(f3)) continue;
            for (fs::directory_iterator c(b->path(), f3); !f3 && c != ende; c.increment(f3)) {
                auto name = c->path().filename().string();
                if (name.starts_with("local_") && name.ends_with(".json")) dateien.push_back(c->path());
            }
        }
    }
}
}  // namespace

CoworkMelder::CoworkMelder(std::vector<fs::path> wurzeln, std::shared_ptr<kunde::DienstKunde> kunde,
                           std::string rechner, std::string gruppe, plattform::Uhr* uhr)
    : wurzeln_(std::move(wurzeln)),
      kunde_(std::move(kunde)),
      rechner_(std::move(rechner)),
      gruppe_(std::move(gruppe)),
      uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

std::vector<fs::path> CoworkMelder::Standardordner() {
    std::vector<fs::path> wurzeln{plattform::Ordner::Anwendungsdaten() / "Claude" / "local-agent-mode-sessions"};
    auto pakete = plattform::Ordner::LokaleDaten() / "Packages";
    std::error_code fehler;
    if (!fs::is_directory(pakete, fehler)) return wurzeln;
    for (fs::directory_iterator it(pakete, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        std::error_code f2;
        if (it->is_directory(f2) && it->path().filename().string().starts_with("Claude_"))
            wurzeln.push_back(it->path() / "LocalCache" / "Roaming" / "Claude" / "local-agent-mode-sessions");
    }
    return wurzeln;
}

std::optional<CoworkSitzung> CoworkMelder::AusText(std::string_view inhalt) {
    try {
        auto wurzel = plattform::Json::Lies(inhalt);
        if (!wurzel.is_object()) return std::nullopt;
        auto id = wurzel.find("sessionId");
        auto zeit = wurzel.find("lastActivityAt");
        if (id == wurzel.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return std::nullopt;
        if (zeit == wurzel.end()) return std::nullopt;
        auto ms = Ganzzahl(*zeit);
        // The instant must be one the service can hold (years 1 to 9999).
        if (!ms || *ms > (GroessteTicks - UnixNullTicks) / 10'000 || *ms < -UnixNullTicks / 10'000) return std::nullopt;
        std::string kennung = id->get<std::string>();
        if (kennung.starts_with("local_")) kennung.erase(0, 6);
        auto titel = wurzel.find("title");
        auto archiv = wurzel.find("isArchived");
        return CoworkSitzung{.Kennung = std::move(kennung),
                             .Titel = titel != wurzel.end() && titel->is_string() ? titel->get<std::string>() : "",
                             .Letzte = DatumZeit::AusUtcTicks(UnixNullTicks + *ms * 10'000),
                             .Archiviert = archiv != wurzel.end() && archiv->is_boolean() && archiv->get<bool>()};
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

std::optional<CoworkSitzung> CoworkMelder::Lies(const fs::path& datei) {
    try {
        return AusText(plattform::Datei::LiesText(datei));
    } catch (const plattform::EinAusgabeFehler&) {
        return std::nullopt;
    }
}

std::vector<CoworkSitzung> CoworkMelder::LiesGeaendert() {
    std::vector<fs::path> dateien;
    for (const auto& wurzel : wurzeln_) Sammle(wurzel, dateien);
    std::vector<CoworkSitzung> sitzungen;
    for (const auto& datei : dateien) {
        std::error_code fehler;
        auto geaendert = fs::last_write_time(datei, fehler);
        if (fehler) continue;
        auto it = dateien_.find(datei.string());
        if (it == dateien_.end() || it->second.Geaendert != geaendert)
            it = dateien_.insert_or_assign(datei.string(), Zwischenstand{geaendert, Lies(datei)}).first;
        if (it->second.Sitzung) sitzungen.push_back(*it->second.Sitzung);
    }
    return sitzungen;
}

void CoworkMelder::RundeAsync(std::stop_token halt) {
    const auto jetzt = uhr_.Jetzt().Utc();
    for (const auto& sitzung : LiesGeaendert()) {
        bool frisch = jetzt - sitzung.Letzte < plattform::Dauer(std::chrono::seconds(FrischSekunden));
        auto it = staende_.find(sitzung.Kennung);
        if (it == staende_.end())
            it = staende_
                     .emplace(sitzung.Kennung,
                              Stand{.Letzte = frisch ? DatumZeit{} : sitzung.Letzte, .Arbeitet = false, .Beendet = true})
                     .first;
        auto& stand = it->second;
        if (sitzung.Archiviert) {
            if (!stand.Beendet && SendeAsync(sitzung, "ende", halt))
                stand = Stand{.Letzte = stand.Letzte, .Arbeitet = false, .Beendet = true};
        } else if (frisch && sitzung.Letzte > stand.Letzte) {
            if (SendeAsync(sitzung, "start", halt)) stand = Stand{.Letzte = sitzung.Letzte, .Arbeitet = true, .Beendet = false};
        } else if (stand.Arbeitet && !frisch) {
            if (SendeAsync(sitzung, "zug_ende", halt))
                stand = Stand{.Letzte = sitzung.Letzte, .Arbeitet = false, .Beendet = stand.Beendet};
        }
    }
}

bool CoworkMelder::SendeAsync(const CoworkSitzung& sitzung, std::string_view ereignis, std::stop_token halt) {
    const auto folge = Folgestempel::Naechster(letzteFolge_, uhr_.Jetzt().UtcTicks());
    std::string titel = sitzung.Titel.empty() ? "Cowork" : std::string(plattform::Text::Anfang(sitzung.Titel, TitelHoechstens));
    kunde::StapelAus stapel{.Rechner = rechner_,
                            .Projekt = gruppe_,
                            .Ordner = std::move(titel),
                            .Zweig = std::nullopt,
                            .Art = "gespraech",
                            .Zeichen = modell::ListeVon(std::vector<kunde::ZeichenAus>{
                                {.Sitzung = sitzung.Kennung, .Folge = folge, .Art = std::string(ereignis), .Daten = nullptr}})};
    // Every attempt takes its number, so a retry after a refusal never repeats one.
    letzteFolge_ = folge;
    return kunde_->SendeAsync(stapel, halt) == 0;
}

}  // namespace orvane::helfer
