#include "helfer/VerbrauchsLeser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "kunde/ClaudeSitzungen.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::DatumZeit;
using plattform::JsonWert;

namespace {

const DatumZeit Kleinste{};
const DatumZeit Groesste = DatumZeit::AusUtcTicks(3'155'378'975'999'999'999);

enum class Ki { Claude, Codex };

struct Summe {
    std::int64_t Eingabe = 0, CacheLesen = 0, CacheSchreiben = 0, Ausgabe = 0;
    std::int32_t Anfragen = 0;
    DatumZeit Erste = Groesste;
    DatumZeit Letzte = Kleinste;
};

struct Antwort {
    std::string Id{};
    std::int64_t Eingabe = 0, CacheLesen = 0, CacheSchreiben = 0, Ausgabe = 0;
    std::string Modell{};
    DatumZeit Zeit{};
    // Set when the answer becomes pending.
    std::string Aufgabe{}, Aufwand{};
};

struct Werkzeugruf {
    std::string Art;
    std::string Aufgabe;
};

using Schluessel = std::tuple<std::string, std::string, std::string>;

// glibc's memmem skips ahead far better than a search led by '"', which JSON is full of.
bool Enthaelt(std::string_view zeile, std::string_view teil) {
    return ::memmem(zeile.data(), zeile.size(), teil.data(), teil.size()) != nullptr;
}

std::int64_t Positiv(const JsonWert& objekt, const char* name) {
    auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_number()) return 0;
    if (it->is_number_float()) {
        double wert = it->get<double>();
        return wert > 0 && wert < 9.2e18 ? static_cast<std::int64_t>(wert) : 0;
    }
    if (it->is_number_unsigned()) {
        auto wert = it->get<std::uint64_t>();
        return wert > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? 0
                   : static_cast<std::int64_t>(wert);
    }
    auto wert = it->get<std::int64_t>();
    return wert > 0 ? wert : 0;
}

const JsonWert* Mitglied(const JsonWert& objekt, const char* name) {
    if (!objekt.is_object()) return nullptr;
    auto it = objekt.find(name);
    return it == objekt.end() ? nullptr : &*it;
}

std::optional<std::string> TextVon(const JsonWert& objekt, const char* name) {
    auto* wert = Mitglied(objekt, name);
    if (!wert || !wert->is_string()) return std::nullopt;
    return wert->get<std::string>();
}

DatumZeit ZeitVon(const JsonWert& wurzel) {
    auto text = TextVon(wurzel, "timestamp");
    if (!text) return Kleinste;
    return DatumZeit::VersucheIso(*text).value_or(Kleinste);
}

}  // namespace

struct VerbrauchsLeser::Datei {
    std::map<Schluessel, Summe> Summen;
    Ki Art = Ki::Claude;
    std::string Sitzung;
    std::string Aufgabe;
    std::optional<std::string> Aufwand;
    std::optional<std::string> Modell;
    std::unordered_map<std::string, Werkzeugruf> Offen;
    std::uint64_t Position = 0;
    bool Geaendert = false;
    std::optional<Antwort> Schwebend;
    std::uint64_t Zaehler = 0;

    void Zuruecksetzen() {
        Summen.clear();
        Offen.clear();
        Schwebend.reset();
        Position = 0;
        Aufgabe.clear();
        Geaendert = true;
    }

    std::string NeueId() { return "#" + std::to_string(++Zaehler); }

    static void Buche(std::map<Schluessel, Summe>& summen, const Antwort& antwort) {
        auto& summe = summen[{antwort.Aufgabe, antwort.Modell, antwort.Aufwand}];
        summe.Eingabe += antwort.Eingabe;
        summe.CacheLesen += antwort.CacheLesen;
        summe.CacheSchreiben += antwort.CacheSchreiben;
        summe.Ausgabe += antwort.Ausgabe;
        ++summe.Anfragen;
        if (antwort.Zeit < summe.Erste) summe.Erste = antwort.Zeit;
        if (antwort.Zeit > summe.Letzte) summe.Letzte = antwort.Zeit;
    }

    void Verzeichne(Antwort antwort) {
        if (Schwebend && Schwebend->Id == antwort.Id) {
            Schwebend->Eingabe = std::max(Schwebend->Eingabe, antwort.Eingabe);
            Schwebend->CacheLesen = std::max(Schwebend->CacheLesen, antwort.CacheLesen);
            Schwebend->CacheSchreiben = std::max(Schwebend->CacheSchreiben, antwort.CacheSchreiben);
            Schwebend->Ausgabe = std::max(Schwebend->Ausgabe, antwort.Ausgabe);
            Geaendert = true;
            return;
        }
        if (Schwebend) Buche(Summen, *Schwebend);
        antwort.Aufgabe = Aufgabe;
        antwort.Aufwand = Aufwand.value_or("");
        Schwebend = std::move(antwort);
        Geaendert = true;
    }

    void Zuordnen(const Werkzeugruf& ruf, const std::optional<std::string>& text) {
        if (!text) return;
        if (ruf.Art == "uebernehmen") {
            if (!ruf.Aufgabe.empty() && text->starts_with("Übernommen"))
                Aufgabe = std::string(plattform::Text::Getrimmt(ruf.Aufgabe));
        } else if (ruf.Art == "abgeben") {
            if (!text->starts_with("Fehler")) Aufgabe.clear();
        }
    }

    void Zeile(std::string_view zeile) {
        if (zeile.empty()) return;
        try {
            if (Art == Ki::Codex) {
                if (Enthaelt(zeile, "\"session_meta\"") || Enthaelt(zeile, "\"turn_context\"") ||
                    Enthaelt(zeile, "\"token_count\"") || Enthaelt(zeile, "\"function_call"))
                    CodexZeile(zeile);
            } else if (Enthaelt(zeile, "\"type\":\"api-request")) {
                Aufwandszeile(zeile);
            } else if (Enthaelt(zeile, "\"type\":\"assistant\"") || (!Offen.empty() && Enthaelt(zeile, "\"tool_result\""))) {
                ClaudeZeile(zeile);
            }
        } catch (const plattform::JsonFehler&) {
        } catch (const plattform::FormatFehler&) {
        } catch (const plattform::ArgumentFehler&) {
        } catch (const plattform::UngueltigeOperation&) {
        } catch (const nlohmann::json::exception&) {
        }
    }

    void Aufwandszeile(std::string_view zeile) {
        static constexpr std::string_view Marke = "\"output_config\":{\"effort\":\"";
        auto stelle = zeile.find(Marke);
        if (stelle == std::string_view::npos) return;
        auto anfang = stelle + Marke.size();
        auto ende = zeile.find('"', anfang);
        if (ende == std::string_view::npos) return;
        auto laenge = ende - anfang;
        if (laenge >= 1 && laenge <= 20) Aufwand = std::string(zeile.substr(anfang, laenge));
    }

    void ClaudeZeile(std::string_view zeile) {
        bool antwortzeile = zeile.starts_with("{\"type\":\"assistant\"") || Enthaelt(zeile, "\"type\":\"assistant\",");
        bool ergebniszeile = !Offen.empty() && Enthaelt(zeile, "\"tool_result\"");
        if (!antwortzeile && !ergebniszeile) return;
        auto wurzel = plattform::Json::Lies(zeile);
        auto typ = TextVon(wurzel, "type");
        auto* nachricht = Mitglied(wurzel, "message");
        if (!typ || !nachricht || !nachricht->is_object()) return;
        if (*typ == "user") {
            auto* inhalt = Mitglied(*nachricht, "content");
            if (!inhalt || !inhalt->is_array()) return;
            for (const auto& element : *inhalt) {
                if (!element.is_object() || TextVon(element, "type") != "tool_result") continue;
                auto id = TextVon(element, "tool_use_id");
                if (!id) continue;
                auto offen = Offen.find(*id);
                if (offen == Offen.end()) continue;
                auto ruf = std::move(offen->second);
                Offen.erase(offen);
                auto* fehler = Mitglied(element, "is_error");
                if (fehler && fehler->is_boolean() && fehler->get<bool>()) continue;
                Zuordnen(ruf, Ergebnistext(element));
            }
        } else if (*typ == "assistant") {
            auto modell = TextVon(*nachricht, "model");
            if (!modell || modell->empty() || modell->front() == '<') return;
            auto zeit = ZeitVon(wurzel);
            auto* verbrauch = Mitglied(*nachricht, "usage");
            if (verbrauch && verbrauch->is_object()) {
                Antwort antwort{.Id = TextVon(*nachricht, "id").value_or(""),
                                .Eingabe = Positiv(*verbrauch, "input_tokens"),
                                .CacheLesen = Positiv(*verbrauch, "cache_read_input_tokens"),
                                .CacheSchreiben = Positiv(*verbrauch, "cache_creation_input_tokens"),
                                .Ausgabe = Positiv(*verbrauch, "output_tokens"),
                                .Modell = *modell,
                                .Zeit = zeit};
                if (!Mitglied(*nachricht, "id") || !Mitglied(*nachricht, "id")->is_string()) antwort.Id = NeueId();
                Verzeichne(std::move(antwort));
            }
            auto* inhalt = Mitglied(*nachricht, "content");
            if (!inhalt || !inhalt->is_array()) return;
            for (const auto& element : *inhalt) {
                if (!element.is_object() || TextVon(element, "type") != "tool_use") continue;
                auto name = TextVon(element, "name");
                auto art = Werkzeugart(name.value_or(""));
                auto id = TextVon(element, "id");
                if (art.empty() || !id) continue;
                std::string aufgabe;
                if (auto* eingabe = Mitglied(element, "input"); eingabe && eingabe->is_object())
                    aufgabe = TextVon(*eingabe, "aufgabe").value_or("");
                Offen[*id] = {std::string(art), std::move(aufgabe)};
            }
        }
    }

    static std::optional<std::string> Ergebnistext(const JsonWert& element) {
        auto* inhalt = Mitglied(element, "content");
        if (!inhalt) return std::nullopt;
        if (inhalt->is_string()) return inhalt->get<std::string>();
        if (!inhalt->is_array()) return std::nullopt;
        std::string text;
        for (const auto& teil : *inhalt)
            if (teil.is_object() && TextVon(teil, "type") == "text")
                if (auto stueck = TextVon(teil, "text")) text += *stueck;
        return text;
    }

    void CodexZeile(std::string_view zeile) {
        auto wurzel = plattform::Json::Lies(zeile);
        auto* nutzlast = Mitglied(wurzel, "payload");
        if (!nutzlast || !nutzlast->is_object()) return;
        auto typ = TextVon(wurzel, "type").value_or("");
        auto art = TextVon(*nutzlast, "type").value_or("");
        if (typ == "session_meta") {
            if (Sitzung.empty())
                if (auto id = TextVon(*nutzlast, "id")) Sitzung = *id;
        } else if (typ == "turn_context") {
            if (auto modell = TextVon(*nutzlast, "model")) Modell = *modell;
            if (auto aufwand = TextVon(*nutzlast, "effort")) Aufwand = *aufwand;
        }
        if (art == "token_count") {
            auto* info = Mitglied(*nutzlast, "info");
            auto* letzte = info ? Mitglied(*info, "last_token_usage") : nullptr;
            if (!letzte || !letzte->is_object() || !Modell) return;
            auto eingabe = Positiv(*letzte, "input_tokens");
            auto zwischen = Positiv(*letzte, "cached_input_tokens");
            auto frisch = eingabe - zwischen;
            Verzeichne(Antwort{.Id = NeueId(),
                               .Eingabe = frisch < 1 ? 0 : frisch,
                               .CacheLesen = zwischen,
                               .CacheSchreiben = 0,
                               .Ausgabe = Positiv(*letzte, "output_tokens"),
                               .Modell = *Modell,
                               .Zeit = ZeitVon(wurzel)});
        } else if (art == "function_call") {
            auto werkzeug = Werkzeugart(TextVon(*nutzlast, "name").value_or(""));
            auto id = TextVon(*nutzlast, "call_id");
            if (werkzeug.empty() || !id) return;
            std::string aufgabe;
            if (auto argumente = TextVon(*nutzlast, "arguments")) {
                auto werte = plattform::Json::Lies(*argumente);
                if (werte.is_object()) aufgabe = TextVon(werte, "aufgabe").value_or("");
            }
            Offen[*id] = {std::string(werkzeug), std::move(aufgabe)};
        } else if (art == "function_call_output") {
            auto id = TextVon(*nutzlast, "call_id");
            if (!id) return;
            auto offen = Offen.find(*id);
            if (offen == Offen.end()) return;
            auto ruf = std::move(offen->second);
            Offen.erase(offen);
            std::optional<std::string> text;
            if (auto* ausgabe = Mitglied(*nutzlast, "output"))
                text = ausgabe->is_string() ? ausgabe->get<std::string>() : plattform::Json::Schreibe(*ausgabe);
            Zuordnen(ruf, text);
        }
    }

    // Reads from the read position to the last complete line. False when the file cannot be read.
    bool LiesWeiter(const fs::path& pfad) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei(std::fopen(pfad.c_str(), "rbe"), &std::fclose);
        if (!datei) return false;
        if (::fseeko(datei.get(), static_cast<off_t>(Position), SEEK_SET) != 0) return false;
        // Not zeroed: fread fills what is looked at, and the reader runs for every session file on
        // every round.
        const auto block = std::make_unique_for_overwrite<char[]>(Blockgroesse);
        std::string rest;
        while (true) {
            auto gelesen = std::fread(block.get(), 1, Blockgroesse, datei.get());
            if (gelesen == 0) break;
            std::string_view daten(block.get(), gelesen);
            std::size_t anfang = 0;
            while (true) {
                auto* ende = static_cast<const char*>(std::memchr(daten.data() + anfang, '\n', daten.size() - anfang));
                if (!ende) break;
                auto stelle = static_cast<std::size_t>(ende - daten.data());
                std::string_view stueck = daten.substr(anfang, stelle - anfang);
                std::string_view zeile = stueck;
                std::uint64_t laenge = stueck.size();
                if (!rest.empty()) {
                    rest.append(stueck);
                    zeile = rest;
                    laenge = rest.size();
                }
                if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
                Zeile(zeile);
                Position += laenge + 1;
                rest.clear();
                anfang = stelle + 1;
            }
            rest.append(daten.substr(anfang));
        }
        return !std::ferror(datei.get());
    }

    modell::SitzungsVerbrauch Bericht(const std::string& rechner) const {
        auto summen = Summen;
        if (Schwebend) Buche(summen, *Schwebend);
        std::vector<std::pair<const Schluessel*, const Summe*>> eintraege;
        for (const auto& [schluessel, summe] : summen) eintraege.emplace_back(&schluessel, &summe);
        std::stable_sort(eintraege.begin(), eintraege.end(),
                         [](const auto& a, const auto& b) { return a.second->Letzte > b.second->Letzte; });
        if (eintraege.size() > HoechstensPosten) eintraege.resize(HoechstensPosten);
        std::vector<modell::Verbrauchsposten> posten;
        for (const auto& [schluessel, summe] : eintraege)
            posten.push_back({.Aufgabe = std::string(plattform::Text::Anfang(std::get<0>(*schluessel), TextHoechstens)),
                              .Modell = std::string(plattform::Text::Anfang(std::get<1>(*schluessel), TextHoechstens)),
                              .Aufwand = std::get<2>(*schluessel),
                              .Eingabe = summe->Eingabe,
                              .CacheLesen = summe->CacheLesen,
                              .CacheSchreiben = summe->CacheSchreiben,
                              .Ausgabe = summe->Ausgabe,
                              .Anfragen = summe->Anfragen,
                              .Erste = summe->Erste,
                              .Letzte = summe->Letzte});
        return {.SitzungsId = Sitzung,
                .Rechner = rechner,
                .Ki = Art == Ki::Claude ? "claude" : "codex",
                .Posten = modell::ListeVon(std::move(posten))};
    }
};

VerbrauchsLeser::Ordnerlisten VerbrauchsLeser::Standardordner() {
    fs::path codex;
    const char* heim = std::getenv("CODEX_HOME");
    if (heim && *heim) codex = fs::path(heim) / "sessions";
    else codex = plattform::Ordner::Profil() / ".codex" / "sessions";
    return {.Claude = {kunde::ClaudeSitzungen::Standardordner().parent_path() / "projects"}, .Codex = {codex}};
}

VerbrauchsLeser::VerbrauchsLeser(std::string rechner, Ordnerlisten ordner, plattform::Uhr* uhr)
    : rechner_(std::move(rechner)), ordner_(std::move(ordner)), uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

VerbrauchsLeser::~VerbrauchsLeser() = default;

std::string_view VerbrauchsLeser::Werkzeugart(std::string_view name) {
    if (name == "uebernehmen" || name.ends_with("__uebernehmen")) return "uebernehmen";
    for (std::string_view ende : {"fertig", "freigeben", "blockiert"})
        if (name == ende || (name.ends_with(ende) && name.substr(0, name.size() - ende.size()).ends_with("__")))
            return "abgeben";
    return {};
}

std::vector<modell::SitzungsVerbrauch> VerbrauchsLeser::Lies() {
    std::vector<std::pair<fs::path, Ki>> gefunden;
    for (const auto& ordner : ordner_.Claude) {
        std::error_code fehler;
        if (!fs::is_directory(ordner, fehler)) continue;
        for (fs::directory_iterator unter(ordner, fehler), ende; !fehler && unter != ende; unter.increment(fehler)) {
            std::error_code f2;
            if (!unter->is_directory(f2)) continue;
            for (fs::directory_iterator it(unter->path(), f2); !f2 && it != ende; it.increment(f2))
                if (it->path().extension() == ".jsonl") gefunden.emplace_back(it->path(), Ki::Claude);
        }
    }
    for (const auto& ordner : ordner_.Codex) {
        std::error_code fehler;
        if (!fs::is_directory(ordner, fehler)) continue;
        for (fs::recursive_directory_iterator it(ordner, fs::directory_options::skip_permission_denied, fehler), ende;
             !fehler && it != ende; it.increment(fehler)) {
            auto name = it->path().filename().string();
            if (name.starts_with("rollout-") && name.ends_with(".jsonl")) gefunden.emplace_back(it->path(), Ki::Codex);
        }
    }

    const auto grenze = (uhr_.Jetzt() - plattform::Dauer(std::chrono::hours(24 * AlterTage))).Zeitpunkt();
    for (const auto& [pfad, art] : gefunden) {
        std::error_code fehler;
        auto geaendert = fs::last_write_time(pfad, fehler);
        if (fehler) continue;
        auto groesse = fs::file_size(pfad, fehler);
        if (fehler) continue;
        if (std::chrono::file_clock::to_sys(geaendert) < grenze) continue;
        auto& zustand = dateien_[pfad.string()];
        if (!zustand) {
            zustand = std::make_unique<Datei>();
            zustand->Art = art;
            if (art == Ki::Claude) zustand->Sitzung = pfad.stem().string();
        }
        if (groesse < zustand->Position) zustand->Zuruecksetzen();
        if (groesse > zustand->Position) zustand->LiesWeiter(pfad);
    }

    std::vector<modell::SitzungsVerbrauch> berichte;
    for (const auto& [pfad, zustand] : dateien_)
        if (zustand->Geaendert && !zustand->Sitzung.empty()) berichte.push_back(zustand->Bericht(rechner_));
    return berichte;
}

void VerbrauchsLeser::Gemeldet(std::string_view sitzung) {
    for (auto& [pfad, zustand] : dateien_)
        if (zustand->Sitzung == sitzung) zustand->Geaendert = false;
}

}  // namespace orvane::helfer
