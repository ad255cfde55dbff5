/*
 * Works out from a chat's transcript which folder the chat is in and how large its context has
 * grown. Verlauf finds the file for a session id, and ZeilenVonHinten turns its end into lines,
 * newest first, which LetzterOrdner, ZuletztGenannt and Kontext scan until one gives an answer.
 * Waehle builds on ZuletztGenannt and leaves the last decision to Arbeitswurzel::Bevorzugt.
 * Nothing is kept between calls, so each scan reads the file again. Read failures leave
 * ZeilenVonHinten as exceptions; ZuletztGenannt and LetzterKontext turn them into none, the other
 * two scans pass them on.
 */
#include "mcp/Arbeitsordner.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "mcp/Arbeitswurzel.h"
#include "mcp/Guid.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
using plattform::Text;

namespace {

// The quotation marks are part of the marker. Inside a JSON string they are escaped, so a quoted
// \"cwd\" in a message does not match, while the real key does.
constexpr std::string_view Cwd = "\"cwd\"";
constexpr std::string_view ToolUse = "\"tool_use\"";
constexpr std::string_view Usage = "\"usage\"";
constexpr std::string_view Assistant = "\"assistant\"";

// A transcript line as a JSON object; none for a line that is not one, which is skipped.
std::optional<JsonWert> Objekt(const std::string& zeile) {
    try {
        auto wert = plattform::Json::Lies(zeile);
        if (wert.is_object()) return wert;
    } catch (const plattform::JsonFehler&) {
    }
    return std::nullopt;
}

// Transcript folders of the /c/... form become drive paths only on Windows.
constexpr bool AufWindows = false;

// A path made of separators alone, such as "/", becomes empty here, and Enthaelt finds nothing for
// an empty form.
std::string_view OhneEndtrenner(std::string_view ordner) {
    while (!ordner.empty() && (ordner.back() == '/' || ordner.back() == '\\')) ordner.remove_suffix(1);
    return ordner;
}

bool IstAsciiBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The error number is a parameter because a call made in between, such as close, may change errno.
[[noreturn]] void Lesefehler(const std::filesystem::path& datei, int fehler) {
    const std::string meldung =
        "Der Verlauf \"" + datei.string() + "\" lässt sich nicht lesen: " + std::strerror(fehler);
    if (fehler == EACCES || fehler == EPERM) throw plattform::ZugriffVerweigert(meldung);
    throw plattform::EinAusgabeFehler(meldung);
}

// The search goes on behind the inserted text, so a replacement is not replaced again. `alt` must
// not be empty: an empty text is found everywhere and the loop would not end.
void Ersetze(std::string& text, std::string_view alt, std::string_view neu) {
    std::size_t pos = 0;
    while ((pos = text.find(alt, pos)) != std::string::npos) {
        text.replace(pos, alt.size(), neu);
        pos += neu.size();
    }
}

// With the error_code overload, a folder that cannot be examined counts as missing instead of
// throwing.
bool IstOrdner(const std::string& pfad) {
    std::error_code fehler;
    return !pfad.empty() && std::filesystem::is_directory(pfad, fehler);
}

}  // namespace

std::filesystem::path Arbeitsordner::ClaudeOrdner() {
    const char* wert = std::getenv("CLAUDE_CONFIG_DIR");
    if (wert != nullptr && *wert != '\0') return wert;
    return plattform::Ordner::Profil() / ".claude";
}

std::optional<std::filesystem::path> Arbeitsordner::Verlauf(const std::optional<std::string>& sitzung,
                                                            const std::filesystem::path& claudeOrdner) {
    // The id becomes part of a file name below, so its form is checked before any path is built
    // from it.
    if (!sitzung || !Guid::IstGuid(*sitzung)) return std::nullopt;
    const auto projekte = claudeOrdner / "projects";
    std::error_code fehler;
    if (!std::filesystem::is_directory(projekte, fehler)) return std::nullopt;
    std::filesystem::directory_iterator eintrag(projekte, fehler), ende;
    // increment sets `fehler` anew, so an error left by the two checks in the body, for instance
    // for a folder without this session's file, does not end the loop. Only a failure of the
    // listing itself does.
    for (; !fehler && eintrag != ende; eintrag.increment(fehler)) {
        if (!eintrag->is_directory(fehler)) continue;
        auto datei = eintrag->path() / (*sitzung + ".jsonl");
        if (std::filesystem::is_regular_file(datei, fehler)) return datei;
    }
    return std::nullopt;
}

std::vector<std::string> Arbeitsordner::ZeilenVonHinten(const std::filesystem::path& datei) {
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Lesefehler(datei, errno);
    std::string inhalt;
    std::uint64_t start = 0;
    {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            const int fehler = errno;
            ::close(fd);
            Lesefehler(datei, fehler);
        }
        const auto laenge = static_cast<std::uint64_t>(info.st_size);
        // A file of 300,000 bytes is read from offset 37,856 (300,000 − 262,144), a file of 1,000
        // bytes from 0.
        start = laenge > Fenster ? laenge - Fenster : 0;
        char puffer[65536];
        auto pos = static_cast<off_t>(start);
        while (true) {
            const auto gelesen = ::pread(fd, puffer, sizeof puffer, pos);
            if (gelesen < 0) {
                // A read interrupted by a signal has failed without data and is repeated at the
                // same position.
                if (errno == EINTR) continue;
                const int fehler = errno;
                ::close(fd);
                Lesefehler(datei, fehler);
            }
            if (gelesen == 0) break;
            inhalt.append(puffer, static_cast<std::size_t>(gelesen));
            pos += gelesen;
            // A file that grows while it is read is read up to the window's size only.
            if (inhalt.size() >= Fenster) break;
        }
        ::close(fd);
    }
    inhalt = Text::Bereinigt(inhalt);

    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    while (true) {
        const auto ende = inhalt.find('\n', anfang);
        if (ende == std::string::npos) {
            // What follows the last line break is a line too, even when it is empty. The list
            // therefore has at least one entry, which the erase below relies on.
            zeilen.emplace_back(inhalt.substr(anfang));
            break;
        }
        zeilen.emplace_back(inhalt.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    // The first line of a window that starts inside the file is incomplete.
    if (start != 0) zeilen.erase(zeilen.begin());
    std::reverse(zeilen.begin(), zeilen.end());
    return zeilen;
}

std::optional<std::string> Arbeitsordner::LetzterOrdner(const std::filesystem::path& verlauf) {
    for (const auto& zeile : ZeilenVonHinten(verlauf)) {
        // The text search is cheap and spares the JSON parser the many lines without the marker.
        if (zeile.find(Cwd) == std::string::npos) continue;
        const auto wert = Objekt(zeile);
        if (!wert) continue;
        const auto cwd = wert->find("cwd");
        if (cwd == wert->end() || !cwd->is_string() || cwd->get_ref<const std::string&>().empty()) continue;
        auto ordner = WindowsPfad(cwd->get_ref<const std::string&>(), AufWindows);
        // A folder deleted since, such as a removed worktree, is passed over, and the search goes
        // on with older lines.
        if (IstOrdner(ordner)) return ordner;
    }
    return std::nullopt;
}

std::string Arbeitsordner::Waehle(const std::string& wurzel, const std::vector<std::string>& worktrees,
                                  const std::optional<std::filesystem::path>& verlauf) {
    if (!verlauf) return wurzel;
    std::vector<std::string> kandidaten{wurzel};
    for (const auto& w : worktrees) {
        // git's worktree list can contain the root itself, which is already the first candidate.
        if (!Gleich(w, wurzel)) kandidaten.push_back(w);
    }
    auto genannt = ZuletztGenannt(*verlauf, kandidaten);
    // The transcript may name a worktree that is gone by now; without a candidate, Bevorzugt
    // answers the root.
    if (genannt && !IstOrdner(*genannt)) genannt.reset();
    return Arbeitswurzel::Bevorzugt(wurzel, genannt);
}

std::optional<std::string> Arbeitsordner::ZuletztGenannt(const std::filesystem::path& verlauf,
                                                         const std::vector<std::string>& kandidaten) {
    if (kandidaten.empty()) return std::nullopt;
    struct Paar {
        const std::string* Kandidat;
        std::vector<std::string> Formen;
    };
    std::vector<Paar> paare;
    // Each pair points into `kandidaten` and does not copy the folder, so sorting changes only the
    // order of the tests, and the answer is the candidate in its original spelling.
    for (const auto& k : kandidaten) paare.push_back({&k, Formen(k)});
    // Longest first, so that a worktree nested in the root wins for a path inside it.
    std::stable_sort(paare.begin(), paare.end(),
                     [](const Paar& a, const Paar& b) { return Text::Laenge(*a.Kandidat) > Text::Laenge(*b.Kandidat); });
    try {
        for (const auto& zeile : ZeilenVonHinten(verlauf)) {
            if (zeile.find(ToolUse) == std::string::npos) continue;
            std::string normal = zeile;
            Ersetze(normal, "\\\\", "/");
            std::replace(normal.begin(), normal.end(), '\\', '/');
            normal = Text::Klein(normal);
            // Within one line the order of the candidates decides, not the place of the mention: a
            // line naming both the root and a longer worktree path gives the worktree.
            for (const auto& paar : paare) {
                for (const auto& form : paar.Formen) {
                    if (Enthaelt(normal, form)) return *paar.Kandidat;
                }
            }
        }
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    }
    return std::nullopt;
}

std::optional<std::int64_t> Arbeitsordner::Kontext(const std::filesystem::path& verlauf) {
    for (const auto& zeile : ZeilenVonHinten(verlauf)) {
        if (zeile.find(Usage) == std::string::npos || zeile.find(Assistant) == std::string::npos) continue;
        const auto wert = Objekt(zeile);
        if (!wert) continue;
        const auto nachricht = wert->find("message");
        if (nachricht == wert->end() || !nachricht->is_object()) continue;
        const auto verbrauch = nachricht->find("usage");
        if (verbrauch == nachricht->end() || !verbrauch->is_object()) continue;
        std::int64_t summe = 0;
        // The three counts together make up the input of one answer: 12 new, 90,000 read from the
        // cache and 1,500 written to it give 91,512. A missing field counts as nothing, and output
        // tokens are left out.
        for (const char* feld : {"input_tokens", "cache_read_input_tokens", "cache_creation_input_tokens"}) {
            const auto zahl = verbrauch->find(feld);
            if (zahl == verbrauch->end()) continue;
            // Unsigned is asked first because is_number_integer is true for unsigned numbers as
            // well. A value beyond the signed 64-bit range is left out of the sum.
            if (zahl->is_number_unsigned()) {
                const auto u = zahl->get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    summe += static_cast<std::int64_t>(u);
            } else if (zahl->is_number_integer()) {
                summe += zahl->get<std::int64_t>();
            }
        }
        // An answer whose counts add up to zero says nothing about the context, so an older one is
        // tried.
        if (summe > 0) return summe;
    }
    return std::nullopt;
}

std::optional<std::int64_t> Arbeitsordner::LetzterKontext(const std::filesystem::path& verlauf) {
    // Just the two read errors become none; any other exception still reaches the caller.
    try {
        return Kontext(verlauf);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    }
    return std::nullopt;
}

// "C:\Dev\Repo\" gives "c:/dev/repo" and "/c/dev/repo"; "/home/x/Repo" gives only "/home/x/repo".
// The text searched must be normalised the same way, as ZuletztGenannt does.
std::vector<std::string> Arbeitsordner::Formen(std::string_view ordner) {
    std::string form(OhneEndtrenner(ordner));
    std::replace(form.begin(), form.end(), '\\', '/');
    form = Text::Klein(form);
    std::vector<std::string> formen{form};
    if (form.size() >= 2 && IstAsciiBuchstabe(form[0]) && form[1] == ':') {
        formen.push_back("/" + form.substr(0, 1) + form.substr(2));
    }
    return formen;
}

bool Arbeitsordner::Enthaelt(std::string_view zeile, std::string_view form) {
    if (form.empty()) return false;
    // A hit with the wrong character behind it does not settle the matter. In "c:/dev/repo2
    // c:/dev/repo" the first hit fails on the "2" and the second succeeds at the end of the line.
    for (auto pos = zeile.find(form); pos != std::string_view::npos; pos = zeile.find(form, pos + 1)) {
        const auto danach = pos + form.size();
        if (danach == zeile.size()) return true;
        const char c = zeile[danach];
        if (c == ' ' || c == '"' || c == '&' || c == '\'' || c == '/' || c == ';') return true;
    }
    return false;
}

bool Arbeitsordner::Gleich(std::string_view a, std::string_view b) {
    return Text::GleichOhneFall(OhneEndtrenner(a), OhneEndtrenner(b));
}

std::string Arbeitsordner::WindowsPfad(std::string_view pfad, bool windows) {
    if (!windows || pfad.size() < 2 || pfad[0] != '/') return std::string(pfad);
    // The single letter must be a whole path segment: "/c" and "/c/Dev" are converted, "/code/x"
    // stays as it is.
    if (!IstAsciiBuchstabe(pfad[1]) || (pfad.size() >= 3 && pfad[2] != '/')) return std::string(pfad);
    std::string aus;
    aus.push_back(static_cast<char>(pfad[1] >= 'a' && pfad[1] <= 'z' ? pfad[1] - 'a' + 'A' : pfad[1]));
    aus += ":\\";
    // "/c" and "/c/" have nothing behind the drive and end as "C:\"; from the fourth character on,
    // the rest is appended.
    if (pfad.size() >= 4) {
        std::string rest(pfad.substr(3));
        std::replace(rest.begin(), rest.end(), '/', '\\');
        aus += rest;
    }
    return aus;
}

}  // namespace orvane::mcp
