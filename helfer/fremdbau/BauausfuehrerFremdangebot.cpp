// What this computer offers for foreign builds and how it learns whether it builds foreign sources
// isolated: the operator can decide that per computer at the service ("ja", "nein", "offen"), and
// the settings' "fremd_isoliert" decide while the service leaves it open. Also the small helpers
// the foreign-build road shares.

#include <algorithm>
#include <cstdlib>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Fremdisolation.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {
// The kinds the macOS sandbox builds.
constexpr std::string_view MacosArten[] = {"dotnet", "cmake", "cargo", "npm"};
}  // namespace

// Never reports a miss: a program that is not found comes back under the name asked for. Gibt and
// OrvaneSignieren rely on this and compare the result with the name. A set finder_ replaces the
// search entirely.
std::string Bauausfuehrer::Finde(std::string_view programm) const {
    if (finder_) return finder_(programm);
    auto datei = plattform::Prozess::FindeProgramm(programm);
    return datei ? datei->string() : std::string(programm);
}

// A set system_ takes precedence over the system this helper runs on.
std::string Bauausfuehrer::System() const {
    return system_.empty() ? std::string(modell::Bauvorschriften::EigenesSystem()) : system_;
}

// Without an answer from the service the values of the last answer stay in force.
void Bauausfuehrer::IsolationLesenAsync(std::stop_token stop) {
    auto antwort = baukunde_->FremdIsoliertAsync(einstellungen_.RechnerName(), stop);
    if (!antwort.Beantwortet) return;
    isolationBekannt_.store(antwort.Entschieden, std::memory_order_relaxed);
    isolationWert_.store(antwort.Isoliert, std::memory_order_relaxed);
    // Stored last and with release: a reader that sees true through its acquire load also sees the
    // two values written before it.
    isolationGelesen_.store(true, std::memory_order_release);
}

// "ja" and "nein" from the service win over the settings; with "offen", or before the first
// answer, the settings decide.
bool Bauausfuehrer::BautIsoliert() const {
    if (isolationGelesen_.load(std::memory_order_acquire) && isolationBekannt_.load(std::memory_order_relaxed))
        return isolationWert_.load(std::memory_order_relaxed);
    return einstellungen_.BautFremdIsoliert();
}

// The service's decision counts here as in BautIsoliert, but the fallback is a setting of its own.
// The decision comes first: a set macosVerfuegbar_ is asked only when isolation is on.
bool Bauausfuehrer::MacosIsoliert() const {
    bool an;
    if (isolationGelesen_.load(std::memory_order_acquire) && isolationBekannt_.load(std::memory_order_relaxed))
        an = isolationWert_.load(std::memory_order_relaxed);
    else
        an = einstellungen_.BautFremdMacos();
    if (!an) return false;
    if (macosVerfuegbar_) return macosVerfuegbar_();
    // The sandbox tool exists on macOS only.
    return System() == "osx" && fs::exists("/usr/bin/sandbox-exec");
}

// A result that differs from the name means found, as when "git" becomes "/usr/bin/git". An
// unchanged name may still be a full path that was given as such, so it is checked as a file.
bool Bauausfuehrer::Gibt(std::string_view programm) const {
    auto gefunden = Finde(programm);
    if (gefunden != programm) return true;
    std::error_code fehler;
    return fs::is_regular_file(fs::path(std::string(programm)), fehler);
}

std::vector<std::string> Bauausfuehrer::FremdbauAngebot() const {
    std::vector<std::string> angebot;
    if (!fremdquelle_) return angebot;
    const bool docker = BautIsoliert() && Gibt("docker");
    for (const auto& art : modell::Fremdbau::Arten()) {
        const auto name = "fremdbau-" + art;
        if (!einstellungen_.DarfBauen(name)) continue;
        auto programm = modell::Fremdbau::Programm(art);
        // A kind is offered if it needs no program, if its program is here, or if docker can build
        // it from a configured image. So "cargo" can be offered on a computer without cargo.
        if (!programm || Gibt(*programm) ||
            (docker && modell::Fremdisolation::Abbild(art, einstellungen_.FremdAbbilder)))
            angebot.push_back(name);
    }
    // Stands for isolation in containers and is added only when at least one kind is on offer.
    if (docker && !angebot.empty()) angebot.emplace_back("fremdbau-isoliert");
    if (MacosIsoliert())
        for (auto art : MacosArten) {
            const auto name = "fremdbau-" + std::string(art);
            // The sandbox uses this computer's own tools, so a kind that is offered only through
            // its docker image does not count. One hit is enough, and the break keeps the entry
            // single.
            if (std::find(angebot.begin(), angebot.end(), name) != angebot.end() && Gibt(art)) {
                angebot.emplace_back("fremdbau-isoliert-macos");
                break;
            }
        }
    return angebot;
}

// A remark means that something stayed and turns the line into the failure report; without one the
// line claims full removal. With "gpg" the GPG folder is named even on macOS, not the keychain.
std::string Bauausfuehrer::SchluesselZeile(const std::optional<std::string>& bemerkung,
                                           const modell::FremdbauEingabe& e) const {
    const auto rechner = einstellungen_.RechnerName();
    if (bemerkung) return "[Fremdbau] Schlüssel NICHT entfernt auf " + rechner + ": " + *bemerkung + ".\n";
    std::string extra;
    if (e.SchluesselArt == "gpg")
        extra = ", GPG-Heimordner und gpg-agent";
    else if (System() == "osx")
        extra = ", flüchtiger Schlüsselbund";
    return "[Fremdbau] Schlüssel entfernt: auf " + rechner + " überschrieben und gelöscht (Schlüsselordner" + extra +
           ", Chiffrat in der Ablage).\n";
}

std::string Bauausfuehrer::OrvaneSignieren() const {
    std::error_code fehler;
    // An empty variable, or one that names no regular file, is passed over and the search goes on.
    if (const char* umgebung = std::getenv("ORVANE_SIGNIEREN"); umgebung && *umgebung &&
                                                               fs::is_regular_file(umgebung, fehler))
        return umgebung;
    if (auto gefunden = Finde("orvane-signieren"); gefunden != "orvane-signieren") return gefunden;
    auto beiDaten = plattform::Ordner::Anwendungsdaten() / "Orvane" / "Signieren" / "orvane-signieren.exe";
    if (fs::is_regular_file(beiDaten, fehler)) return beiDaten.string();
    // The bare name is the last resort, so the caller always gets something to start.
    return "orvane-signieren";
}

// Only the end of a long text is kept, since the reason for a failure tends to stand there; the
// leading "…" shows that something was cut and comes on top of n.
std::string Bauausfuehrer::Kurz(std::string_view text, std::size_t n) {
    if (plattform::Text::Laenge(text) <= n) return std::string(plattform::Text::EndeGetrimmt(text));
    return "…" + std::string(plattform::Text::EndeGetrimmt(Mitschrift::Letzte(text, n)));
}

// The filter runs before the cut, so that it sees the whole output and the 3000 characters are
// spent on what it leaves.
std::string Bauausfuehrer::Schrittende(std::string_view text) {
    return Kurz(modell::Fremdbau::OhneQuelltext(text), 3000);
}

}  // namespace orvane::helfer
