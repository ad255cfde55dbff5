#include "einrichtung/Orte.h"

#include "einrichtung/Systemart.h"
#include "kunde/HelferEinstellungen.h"
#include "plattform/Ordner.h"

namespace orvane::einrichtung {

namespace {

constexpr std::string_view kTrenner = "/\\";

}  // namespace

std::string Orte::Datei() const { return (std::filesystem::path(Einstellungen) / "steuerhof.json").string(); }

std::string Orte::Pfad(char trenner, std::initializer_list<std::string_view> teile) {
    std::string aus;
    bool erstes = true;
    for (std::string_view teil : teile) {
        if (!erstes) {
            const auto anfang = teil.find_first_not_of(kTrenner);
            teil = anfang == std::string_view::npos ? std::string_view() : teil.substr(anfang);
            aus.push_back(trenner);
        }
        const auto ende = teil.find_last_not_of(kTrenner);
        teil = ende == std::string_view::npos ? std::string_view() : teil.substr(0, ende + 1);
        aus.append(teil);
        erstes = false;
    }
    return aus;
}

Orte Orte::Fuer(int systemart, std::string_view heim, const std::optional<std::string>& roaming,
                const std::optional<std::string>& lokal) {
    if (systemart == Systemart::Windows) {
        const std::string lokalOrdner = lokal ? *lokal : Pfad('\\', {heim, "AppData", "Local"});
        const std::string roamingOrdner = roaming ? *roaming : Pfad('\\', {heim, "AppData", "Roaming"});
        const std::string programme = Pfad('\\', {lokalOrdner, "Orvane", "Steuerhof"});
        return Orte{
            .Programme = programme,
            .Einstellungen = Pfad('\\', {roamingOrdner, "Orvane", "Steuerhof"}),
            .Verweise = programme,
            .Plugin = Pfad('\\', {programme, "plugin"}),
            .Startpunkt = Pfad('\\', {roamingOrdner, "Microsoft", "Windows", "Start Menu", "Programs",
                                      "Steuerhof-Einrichtung.lnk"}),
            .Heim = std::string(heim),
        };
    }
    const std::string programme = Pfad('/', {heim, ".local", "share", "orvane", "steuerhof"});
    const bool mac = systemart == Systemart::MacOs;
    return Orte{
        .Programme = programme,
        .Einstellungen = mac ? Pfad('/', {heim, "Library", "Application Support", "Orvane", "Steuerhof"})
                             : Pfad('/', {heim, ".config", "orvane", "steuerhof"}),
        .Verweise = Pfad('/', {heim, ".local", "bin"}),
        .Plugin = Pfad('/', {programme, "plugin"}),
        .Startpunkt = mac ? Pfad('/', {heim, "Applications", "Steuerhof-Einrichtung.app"})
                          : Pfad('/', {heim, ".local", "share", "applications", "orvane-steuerhof-einrichtung.desktop"}),
        .Heim = std::string(heim),
    };
}

Orte Orte::Aktuell() {
    Orte orte = Fuer(Systemart::Aktuell, plattform::Ordner::Profil().string(),
                     plattform::Ordner::Anwendungsdaten().string(), plattform::Ordner::LokaleDaten().string());
    orte.Einstellungen = kunde::HelferEinstellungen::Ordner().string();
    return orte;
}

}  // namespace orvane::einrichtung
