// Results of a build: the files a rule's patterns match in the worktree, named by their path
// relative to it with "/", and uploaded one after another with their SHA-256 digest. A file whose
// name breaks the result-name rule is moved once to a clean name, or skipped and reported.

#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/auftraege/Dateimuster.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;

std::string Relativ(const fs::path& pfad, const fs::path& wurzel) {
    return pfad.lexically_relative(wurzel).generic_string();
}

bool Sauber(char32_t zeichen) {
    return (zeichen >= 'A' && zeichen <= 'Z') || (zeichen >= 'a' && zeichen <= 'z') ||
           (zeichen >= '0' && zeichen <= '9') || zeichen == '-' || zeichen == '.' || zeichen == '_';
}

// Every character but ASCII letters, digits, "-", "." and "_" becomes "_" (one per UTF-16 code
// unit, as the names are counted).
std::string Bereinigt(std::string_view name) {
    std::string sauber;
    for (std::size_t pos = 0; pos < name.size();) {
        auto zeichen = plattform::Text::NaechstesZeichen(name, pos);
        if (Sauber(zeichen))
            sauber.push_back(static_cast<char>(zeichen));
        else
            sauber.append(zeichen >= 0x10000 ? "__" : "_");
    }
    return sauber;
}

std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner, std::size_t hoechstens) {
    std::string text;
    for (std::size_t i = 0; i < teile.size() && i < hoechstens; ++i) {
        if (i > 0) text += trenner;
        text += teile[i];
    }
    return text;
}

}  // namespace

Gesammelt Bauausfuehrer::Sammeln(const fs::path& ordner, const modell::Liste<std::string>& muster, bool flach) {
    std::error_code fehler;
    auto wurzel = fs::absolute(ordner, fehler).lexically_normal();
    if (fehler) throw plattform::EinAusgabeFehler("Ordner " + ordner.string() + ": " + fehler.message());
    // A trailing separator would make every prefix test below fail.
    if (!wurzel.has_filename()) wurzel = wurzel.parent_path();

    std::vector<Dateimuster> muster_;
    if (muster)
        for (const auto& m : *muster) muster_.emplace_back(m);

    // Collected first, renamed afterwards: moving files while the folder is walked would confuse
    // the walk.
    std::vector<fs::path> treffer;
    auto vorsatz = wurzel.string() + "/";
    fs::recursive_directory_iterator gang(wurzel, fs::directory_options::skip_permission_denied, fehler);
    if (fehler) throw plattform::EinAusgabeFehler("Ordner " + wurzel.string() + ": " + fehler.message());
    for (auto ende = fs::recursive_directory_iterator(); gang != ende; gang.increment(fehler)) {
        if (fehler) throw plattform::EinAusgabeFehler("Ordner " + wurzel.string() + ": " + fehler.message());
        std::error_code art;
        if (gang->is_directory(art) && !gang->is_symlink(art)) continue;
        auto pfad = gang->path().lexically_normal();
        auto name = Relativ(pfad, wurzel);
        if (!std::any_of(muster_.begin(), muster_.end(), [&](const Dateimuster& m) { return m.Passt(name); })) continue;
        if (pfad.string().rfind(vorsatz, 0) != 0) continue;
        if (HatVerweis(wurzel, pfad)) continue;
        if (!gang->is_regular_file(art)) continue;
        treffer.push_back(std::move(pfad));
    }

    Gesammelt gesammelt;
    for (const auto& pfad : treffer) {
        auto name = Relativ(pfad, wurzel);
        if (!modell::Bauvorschriften::GueltigerErgebnisname(name)) {
            auto neu = Umbenannt(wurzel, pfad);
            if (!neu) {
                gesammelt.Uebergangen.push_back(std::move(name));
                continue;
            }
            name = std::move(*neu);
        }
        gesammelt.Namen.push_back(std::move(name));
    }
    std::sort(gesammelt.Namen.begin(), gesammelt.Namen.end());

    if (flach) {
        std::set<std::string> gesehen;
        for (const auto& name : gesammelt.Namen) {
            auto letzter = name.substr(name.rfind('/') + 1);
            if (!gesehen.insert(letzter).second)
                throw plattform::UngueltigeDaten("Zwei Ergebnisse heissen " + letzter + " – Name doppelt.");
        }
    }
    return gesammelt;
}

std::optional<std::string> Bauausfuehrer::Umbenannt(const fs::path& ordner, const fs::path& datei) {
    auto sauber = Bereinigt(datei.filename().string());
    auto punkt = sauber.rfind('.');
    auto stamm = punkt == std::string::npos ? sauber : sauber.substr(0, punkt);
    auto endung = punkt == std::string::npos ? std::string() : sauber.substr(punkt);

    auto ziel = datei.parent_path() / sauber;
    std::error_code fehler;
    for (int zaehler = 2; fs::exists(fs::symlink_status(ziel, fehler)); ++zaehler)
        ziel = datei.parent_path() / (stamm + "_" + std::to_string(zaehler) + endung);

    auto wurzel = ordner.lexically_normal();
    auto name = Relativ(ziel.lexically_normal(), wurzel);
    if (!modell::Bauvorschriften::GueltigerErgebnisname(name)) return std::nullopt;
    // Never over an existing file, also when one appeared since the check.
    if (::renameat2(AT_FDCWD, datei.c_str(), AT_FDCWD, ziel.c_str(), RENAME_NOREPLACE) != 0)
        throw plattform::EinAusgabeFehler(datei.string() + " liess sich nicht umbenennen: " +
                                          std::error_code(errno, std::generic_category()).message());
    return name;
}

void Bauausfuehrer::HochladenAsync(std::int64_t nr, const fs::path& ordner, const std::vector<std::string>& namen,
                                   std::stop_token stop) {
    std::vector<std::string> fehlgeschlagen;
    for (const auto& name : namen) {
        auto pfad = ordner / name;
        try {
            auto hash = plattform::DateiHashHex(pfad);
            std::optional<std::string> antwort;
            for (int versuch = 0; versuch < 3; ++versuch) {
                auto ergebnis = baukunde_->ErgebnisHochladenAsync(nr, name, pfad, hash, stop);
                if (ergebnis.Ok) {
                    antwort.reset();
                    break;
                }
                antwort = ergebnis.Fehler.value_or("");
                // The service refuses results while the order still stands at "picked up".
                if (antwort->rfind("409", 0) == 0 && antwort->find("Abgeholt") != std::string::npos)
                    Melde(nr, modell::BauZustand::Laeuft, std::nullopt, std::nullopt, stop);
            }
            if (antwort) fehlgeschlagen.push_back(name + ": " + *antwort);
        } catch (const plattform::EinAusgabeFehler& e) {
            fehlgeschlagen.push_back(name + ": " + e.Meldung());
        } catch (const plattform::ZugriffVerweigert& e) {
            fehlgeschlagen.push_back(name + ": " + e.Meldung());
        } catch (const plattform::HttpFehler& e) {
            fehlgeschlagen.push_back(name + ": " + e.Meldung());
        }
    }
    if (fehlgeschlagen.empty()) return;
    auto text = std::to_string(namen.size() - fehlgeschlagen.size()) + " von " + std::to_string(namen.size()) +
                " Ergebnis(sen) hochgeladen; nicht hochgeladen: " + Verbunden(fehlgeschlagen, "; ", 10);
    if (fehlgeschlagen.size() > 10) text += "; … (" + std::to_string(fehlgeschlagen.size() - 10) + " weitere)";
    throw plattform::UngueltigeOperation(text + ".");
}

std::string Bauausfuehrer::TrotzdemHochladenAsync(std::int64_t nr, const fs::path& ordner,
                                                  const modell::Bauvorschrift& regel, std::stop_token stop) {
    try {
        auto gesammelt = Sammeln(ordner, regel.Ergebnisse, regel.Ziel.has_value());
        if (gesammelt.Namen.empty()) return Uebergangen(gesammelt.Uebergangen);
        HochladenAsync(nr, ordner, gesammelt.Namen, stop);
        return " " + std::to_string(gesammelt.Namen.size()) +
               " Ergebnis(se) trotzdem hochgeladen: " + Verbunden(gesammelt.Namen, ", ", gesammelt.Namen.size()) + "." +
               Uebergangen(gesammelt.Uebergangen);
    } catch (const plattform::UngueltigeOperation& e) {
        return std::string(" Ergebnisse nicht hochgeladen: ") + e.Meldung();
    } catch (const plattform::UngueltigeDaten& e) {
        return std::string(" Ergebnisse nicht hochgeladen: ") + e.Meldung();
    } catch (const plattform::EinAusgabeFehler& e) {
        return std::string(" Ergebnisse nicht hochgeladen: ") + e.Meldung();
    } catch (const plattform::ZugriffVerweigert& e) {
        return std::string(" Ergebnisse nicht hochgeladen: ") + e.Meldung();
    }
}

std::string Bauausfuehrer::Uebergangen(const std::vector<std::string>& uebergangen) {
    if (uebergangen.empty()) return {};
    return " " + std::to_string(uebergangen.size()) +
           " Datei(en) mit ungültigem Namen (zu tief oder zu lang) nicht hochgeladen: " +
           Verbunden(uebergangen, ", ", 5) + (uebergangen.size() > 5 ? " …" : "") + ".";
}

}  // namespace orvane::helfer
