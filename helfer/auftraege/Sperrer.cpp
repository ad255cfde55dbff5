/*
 * Names the processes that hold given files, or that work in or below a folder, as lines of name
 * and process number. WerAsync narrows its input to existing files and then asks either the passed
 * Restart Manager through Windows, or /proc through Linux. Linux and ImOrdner share one walk over
 * the process list and differ in the test they hand to it. WerAsync turns errors other than a
 * cancellation into one message and an empty list; ImOrdner has no such net, so an error raised
 * there reaches its caller.
 */
#include "helfer/auftraege/Sperrer.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using plattform::windows::Neustartverwalter;

namespace {

// The linear search keeps the order of discovery. Two processes of the same name both stay,
// because their numbers make the texts differ.
void Einmal(std::vector<std::string>& liste, std::string text) {
    if (std::find(liste.begin(), liste.end(), text) == liste.end()) liste.push_back(std::move(text));
}

// A process without a readable name still gets a line: number 412 becomes "? (412)".
std::string Halter(pid_t pid, const std::string& name) {
    return (name.empty() ? std::string("?") : name) + " (" + std::to_string(pid) + ")";
}

// Calls `besuche` with every path a process names through its working folder and its open file
// descriptors; true from `besuche` marks the process as a holder. Processes that end meanwhile or
// belong to another user are skipped.
std::vector<std::string> Halter(const std::function<bool(const fs::path&, bool arbeitsordner)>& besuche) {
    std::vector<std::string> halter;
    const auto selbst = ::getpid();
    for (const auto& prozess : plattform::ProzessListe::Alle()) {
        if (prozess.Pid == selbst) continue;
        const fs::path proc = fs::path("/proc") / std::to_string(prozess.Pid);
        std::error_code fehler;
        bool haelt = false;
        auto ort = fs::read_symlink(proc / "cwd", fehler);
        // The working folder is asked first; when it already settles the matter, the descriptors
        // are not walked at all.
        if (!fehler) haelt = besuche(ort, true);
        // The constructor sets `fehler` anew, so a failed read of the working folder does not stop
        // this part. If the folder cannot be listed, the loop ends at once and the process counts
        // as no holder.
        fs::directory_iterator it(proc / "fd", fehler), ende;
        for (; !haelt && !fehler && it != ende; it.increment(fehler)) {
            // An error variable of its own: a descriptor closed between listing and reading skips
            // this one entry, whereas setting `fehler` would end the loop.
            std::error_code lesefehler;
            auto ziel = fs::read_symlink(it->path(), lesefehler);
            if (!lesefehler) haelt = besuche(ziel, false);
        }
        if (haelt) Einmal(halter, Halter(prozess.Pid, prozess.Name));
    }
    return halter;
}

std::string Kanonisch(const fs::path& pfad) {
    std::error_code fehler;
    // /proc shows paths with their links resolved, so the searched path has to be resolved as well
    // or the texts would never match. A part that does not exist is kept as written, and on an
    // error the given path is used.
    auto voll = fs::weakly_canonical(pfad, fehler);
    return (fehler ? pfad : voll).lexically_normal().string();
}

}  // namespace

std::vector<std::string> Sperrer::WerAsync(const std::vector<std::string>& dateien, std::stop_token stop,
                                           Neustartverwalter* verwalter, const Fehlerzeile& fehler) {
    std::vector<std::string> vorhanden;
    for (const auto& datei : dateien) {
        std::error_code egal;
        if (!fs::is_regular_file(datei, egal)) continue;
        vorhanden.push_back(datei);
        // The limit counts files that exist, not names given: of 70 names whose first 30 are
        // missing, the other 40 are all asked about.
        if (vorhanden.size() == HoechstensDateien) break;
    }
    if (vorhanden.empty()) return {};
    try {
        // The one place where a stop request is looked at; a query that has begun runs to its end.
        // With no existing file the method has already returned, stop or not.
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        return verwalter ? Windows(vorhanden, *verwalter) : Linux(vorhanden);
    } catch (const plattform::AbbruchFehler&) {
        // Caught ahead of the general handler, which would otherwise turn a cancellation into an
        // empty list.
        throw;
    } catch (...) {
        auto zeile = "Sperrer: " + Fehlerausgabe::Meldung(std::current_exception());
        if (fehler)
            fehler(zeile);
        else
            Fehlerausgabe::Schreibe(zeile);
        return {};
    }
}

std::vector<std::string> Sperrer::Windows(const std::vector<std::string>& dateien, Neustartverwalter& verwalter) {
    std::uint32_t sitzung = 0;
    std::u16string schluessel;
    if (verwalter.RmStartSession(sitzung, schluessel) != Neustartverwalter::ErfolgCode) return {};
    // Ends the session on each way out, exceptions included. It is set up after the start has
    // succeeded, so a session that never began is not ended.
    struct Ende {
        Neustartverwalter& V;
        std::uint32_t S;
        ~Ende() { V.RmEndSession(S); }
    } ende{verwalter, sitzung};

    std::vector<std::u16string> namen;
    for (const auto& datei : dateien) namen.push_back(Utf16(datei));
    if (verwalter.RmRegisterResources(sitzung, namen) != Neustartverwalter::ErfolgCode) return {};

    std::uint32_t benoetigt = 0, gefuellt = 0, gruende = 0;
    std::vector<std::uint8_t> puffer;
    // Asked with room for 0 entries, the call reports through `benoetigt` how many there are; the
    // second call then fetches them into a buffer of that size, within the upper limit.
    auto code = verwalter.RmGetList(sitzung, benoetigt, 0, gefuellt, puffer, gruende);
    if (code == Neustartverwalter::MehrDaten && benoetigt > 0) {
        auto platz = std::min(benoetigt, HoechstensHalter);
        puffer.assign(std::size_t{platz} * Neustartverwalter::EintragGroesse, 0);
        code = verwalter.RmGetList(sitzung, benoetigt, platz, gefuellt, puffer, gruende);
        // Keeps the loop below inside the buffer, whatever count comes back.
        gefuellt = std::min(gefuellt, platz);
    }
    if (code != Neustartverwalter::ErfolgCode) return {};

    std::vector<std::string> halter;
    for (std::uint32_t i = 0; i < gefuellt; ++i) {
        const auto* eintrag = puffer.data() + std::size_t{i} * Neustartverwalter::EintragGroesse;
        std::uint32_t pid = 0;
        // Puts the number together from its lowest byte upwards, without regard to alignment or
        // the machine's byte order: 34 12 00 00 (hex) gives 0x1234, which is 4660.
        for (int b = 0; b < 4; ++b) pid |= std::uint32_t{eintrag[Neustartverwalter::PidStelle + b]} << (8 * b);
        std::u16string name;
        for (std::size_t z = 0; z < Neustartverwalter::NameLaenge; ++z) {
            auto einheit = static_cast<char16_t>(eintrag[Neustartverwalter::NameStelle + 2 * z] |
                                                 (eintrag[Neustartverwalter::NameStelle + 2 * z + 1] << 8));
            // The name ends at the first zero unit, or at the end of its field when it fills that
            // completely.
            if (einheit == 0) break;
            name.push_back(einheit);
        }
        Einmal(halter, (name.empty() ? std::string("?") : Utf8(name)) + " (" + std::to_string(pid) + ")");
    }
    return halter;
}

std::vector<std::string> Sperrer::Linux(const std::vector<std::string>& dateien) {
    std::vector<std::string> gesucht;
    for (const auto& datei : dateien) gesucht.push_back(Kanonisch(datei));
    return Halter([&](const fs::path& ziel, bool arbeitsordner) {
        // Working in a folder does not hold a file, so this test looks at open descriptors alone.
        if (arbeitsordner) return false;
        return std::find(gesucht.begin(), gesucht.end(), ziel.lexically_normal().string()) != gesucht.end();
    });
}

std::vector<std::string> Sperrer::ImOrdner(const fs::path& ordner) {
    const auto wurzel = Kanonisch(ordner);
    // The closing slash keeps neighbours apart: for "/a/bau", the path "/a/bau/x" matches and
    // "/a/bau2/x" does not. The root already ends in one.
    const auto praefix = wurzel == "/" ? wurzel : wurzel + "/";
    return Halter([&](const fs::path& ziel, bool) {
        auto pfad = ziel.lexically_normal().string();
        return pfad == wurzel || pfad.rfind(praefix, 0) == 0;
    });
}

std::u16string Sperrer::Utf16(std::string_view text) {
    std::u16string aus;
    for (std::size_t i = 0; i < text.size();) {
        // Moves `i` past the character it read; the loop has no step of its own.
        auto z = plattform::Text::NaechstesZeichen(text, i);
        if (z >= 0x10000) {
            // Characters from 0x10000 on need two units: 0x1F600 leaves 0xF600, whose upper bits
            // give 0xD83D and whose lower ten give 0xDE00.
            z -= 0x10000;
            aus.push_back(static_cast<char16_t>(0xD800 + (z >> 10)));
            aus.push_back(static_cast<char16_t>(0xDC00 + (z & 0x3FF)));
        } else {
            aus.push_back(static_cast<char16_t>(z));
        }
    }
    return aus;
}

std::string Sperrer::Utf8(std::u16string_view text) {
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t z = text[i];
        // The inverse of the split in Utf16: 0xD83D and 0xDE00 become 0x1F600 again, and the extra
        // step skips the second unit. Half a pair on its own becomes the replacement character,
        // and the unit after it is read normally.
        if (z >= 0xD800 && z < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            z = 0x10000 + ((z - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (z >= 0xD800 && z < 0xE000) {
            z = plattform::Text::Ersatzzeichen;
        }
        plattform::Text::HaengeAn(aus, z);
    }
    return aus;
}

}  // namespace orvane::helfer
