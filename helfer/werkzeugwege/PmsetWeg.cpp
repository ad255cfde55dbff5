#include "helfer/werkzeugwege/PmsetWeg.h"

#include <unistd.h>

#include <algorithm>

#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::werkzeugwege {

namespace fs = std::filesystem;
using plattform::Text;

namespace {

constexpr std::string_view Vorher = "vorher.txt";

// Digits only, within 32 bits.
std::optional<std::int64_t> Zahl(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::int64_t wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    if (wert > 0x7FFFFFFF) return std::nullopt;
    return wert;
}

std::vector<std::string_view> Woerter(std::string_view zeile) {
    std::vector<std::string_view> woerter;
    for (auto stueck : Text::Teile(zeile, ' '))
        for (auto wort : Text::Teile(stueck, '\t'))
            if (!wort.empty()) woerter.push_back(wort);
    return woerter;
}

}  // namespace

PmsetWeg::PmsetWeg(fs::path ordner, Laeufer laeufer, std::optional<bool> root, std::optional<bool> macos)
    : ordner_(std::move(ordner)),
      laeufer_(laeufer ? std::move(laeufer) : Laeufer(&PmsetWeg::Laufe)),
      root_(root.value_or(::geteuid() == 0)),
      macos_(macos.value_or(Werkzeugplattform::System() == "macos")) {}

void PmsetWeg::Pruefe() const {
    if (!macos_) throw plattform::UngueltigeOperation("Mac am Netzteil wach halten gibt es nur auf macOS.");
    if (!root_)
        throw plattform::UngueltigeOperation(
            "Mac am Netzteil wach halten braucht root: nur über den Installierer im Adminmodus (Reiter Geräte, "
            "„Adminmodus einrichten“).");
}

std::vector<modell::WerkzeugFassung> PmsetWeg::Installiert() const {
    if (!macos_) return {};
    Ausgabe aus;
    try {
        aus = laeufer_({"-g", "custom"});
    } catch (const plattform::UngueltigeOperation&) {
        return {};
    } catch (const plattform::EinAusgabeFehler&) {
        return {};
    }
    if (aus.Code != 0) return {};
    auto werte = Netzteil(aus.Text);
    if (!werte || werte->Schlaf != 0) return {};
    std::error_code fehler;
    return {modell::WerkzeugFassung{.Fassung = werte->PowerNap == 0 ? "2" : "1",
                                    .Steuerhof = fs::exists(ordner_ / Vorher, fehler),
                                    .Pfad = Programm,
                                    .Aktiv = true}};
}

std::string PmsetWeg::InstallierenAsync(std::string_view fassung, std::stop_token) const {
    Pruefe();
    std::string f = fassung == "neueste" ? "1" : std::string(fassung);
    if (f != "1" && f != "2")
        throw plattform::UngueltigeOperation(
            "Mac am Netzteil wach halten: Fassung 1 (wach) oder 2 (wach, ohne Power Nap).");
    auto aus = laeufer_({"-g", "custom"});
    Netzteilwerte jetzt;
    if (aus.Code == 0)
        if (auto werte = Netzteil(aus.Text)) jetzt = *werte;
    fs::create_directories(ordner_);
    if (!fs::exists(ordner_ / Vorher))
        plattform::Datei::Ersetze(ordner_ / Vorher, "sleep " + std::to_string(jetzt.Schlaf.value_or(10)) +
                                                        "\npowernap " + std::to_string(jetzt.PowerNap.value_or(1)) +
                                                        "\n");
    auto [schlaf, nap] = LiesVorher();
    (void)schlaf;
    auto eins = Setze("sleep", 0);
    auto zwei = Setze("powernap", f == "2" ? 0 : nap);
    return eins + "\n" + zwei + "\nMac am Netzteil wach halten (" +
           (f == "2" ? "ohne Power Nap" : "mit Power Nap wie bisher") + ").";
}

std::string PmsetWeg::Entfernen(std::string_view) const {
    Pruefe();
    auto [schlaf, nap] = LiesVorher();
    auto eins = Setze("sleep", schlaf);
    auto zwei = Setze("powernap", nap);
    std::error_code fehler;
    fs::remove(ordner_ / Vorher, fehler);
    return eins + "\n" + zwei + "\nMac am Netzteil schläft wieder wie vorher.";
}

std::string PmsetWeg::Setze(const std::string& name, std::int64_t wert) const {
    const std::string zahl = std::to_string(wert);
    auto aus = laeufer_({"-c", name, zahl});
    const std::string zeile = "pmset -c " + name + " " + zahl;
    if (aus.Code != 0)
        throw plattform::UngueltigeOperation(zeile + " endete mit " + std::to_string(aus.Code) + ": " +
                                             std::string(Text::Getrimmt(aus.Text)));
    return zeile;
}

std::pair<std::int64_t, std::int64_t> PmsetWeg::LiesVorher() const {
    std::int64_t schlaf = 10;
    std::int64_t nap = 1;
    std::string text;
    try {
        if (!fs::exists(ordner_ / Vorher)) return {schlaf, nap};
        text = plattform::Datei::LiesText(ordner_ / Vorher);
    } catch (const plattform::EinAusgabeFehler&) {
        return {schlaf, nap};
    } catch (const fs::filesystem_error&) {
        return {schlaf, nap};
    }
    for (auto zeile : Text::Teile(text, '\n')) {
        auto woerter = Woerter(Text::Getrimmt(zeile));
        if (woerter.size() != 2) continue;
        auto wert = Zahl(woerter[1]);
        if (!wert || *wert > 1000) continue;
        if (woerter[0] == "sleep") schlaf = *wert;
        if (woerter[0] == "powernap") nap = std::min<std::int64_t>(*wert, 1);
    }
    return {schlaf, nap};
}

std::optional<PmsetWeg::Netzteilwerte> PmsetWeg::Netzteil(std::string_view ausgabe) {
    std::string text;
    for (std::size_t i = 0; i < ausgabe.size(); ++i) {
        if (ausgabe[i] == '\r') {
            text += '\n';
            if (i + 1 < ausgabe.size() && ausgabe[i + 1] == '\n') ++i;
        } else {
            text += ausgabe[i];
        }
    }
    bool gesehen = false;
    bool drin = false;
    Netzteilwerte werte;
    for (auto roh : Text::Teile(text, '\n')) {
        auto zeile = Text::Getrimmt(roh);
        if (zeile.ends_with(':')) {
            drin = zeile == "AC Power:";
            gesehen = gesehen || drin;
            continue;
        }
        if (!drin) continue;
        auto woerter = Woerter(zeile);
        if (woerter.size() < 2) continue;
        auto wert = Zahl(woerter[1]);
        if (!wert) continue;
        if (woerter[0] == "sleep") werte.Schlaf = wert;
        if (woerter[0] == "powernap") werte.PowerNap = wert;
    }
    if (!gesehen) return std::nullopt;
    return werte;
}

PmsetWeg::Ausgabe PmsetWeg::Laufe(const std::vector<std::string>& argumente) {
    plattform::ProzessErgebnis e;
    try {
        e = plattform::Prozess::Laufe({.Programm = Programm,
                                       .Argumente = argumente,
                                       .Zeitlimit = std::chrono::seconds(10),
                                       .Gnadenfrist = std::chrono::milliseconds(200)});
    } catch (const plattform::EinAusgabeFehler&) {
        throw plattform::UngueltigeOperation("pmset liess sich nicht starten.");
    }
    if (e.ZeitUeberschritten) throw plattform::UngueltigeOperation("pmset antwortete nicht innert 10 s.");
    return {.Text = e.Ausgabe + e.Fehler, .Code = e.Code};
}

}  // namespace orvane::werkzeugwege
