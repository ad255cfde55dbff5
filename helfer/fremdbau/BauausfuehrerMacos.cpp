// Foreign builds of external sources under the macOS sandbox: every step runs under sandbox-exec
// with a profile made for the order (no network but local sockets in the work folder, writing only
// in the work folder, the users' folders, keychains and the product's support folder hidden, the
// system services that lead to secrets blocked, reading only the installation folders of the
// tools the steps start). What the build leaves running in the sandbox is ended afterwards, and a
// build that leaves anything alive is not packaged.
//
// Also the path checks the sandbox needs; the search for links out of the output serves container
// builds too.

#include <algorithm>
#include <cstdlib>
#include <set>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "helfer/fremdbau/Sandboxfalle.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Fremdisolation.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/macos/SandboxExec.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// Variables of the build's environment, not of the helper's own, whose folders Lesepfade offers as
// further read paths.
constexpr std::string_view Lesevariablen[] = {"DOTNET_ROOT", "DOTNET_ROOT_ARM64", "DOTNET_ROOT_X64", "RUSTUP_HOME"};
// If one of these names lies in the folder above a program's own folder, Lesepfade opens only the
// program's folder and not the installation around it.
constexpr std::string_view Zugangsdateien[] = {"credentials.toml", "credentials", "config.toml"};

// Accepts "/opt", "\\opt" and drive forms such as "C:\\Bau" or "C:Bau". An empty text is not
// rooted.
bool Verwurzelt(std::string_view pfad) {
    return !pfad.empty() && (pfad.front() == '/' || pfad.front() == '\\' ||
                             (pfad.size() >= 2 && pfad[1] == ':' && std::isalpha(static_cast<unsigned char>(pfad[0]))));
}

// A lone "/" survives the trimming, so the root never becomes an empty text.
std::string OhneSchluss(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// Works on the slash form that ProfilPfad yields: "/opt/werkzeug/bin" gives "/opt/werkzeug", while
// "/opt" and a text without any slash give "/".
std::string Eltern(std::string_view pfad) {
    auto schnitt = pfad.find_last_of('/');
    if (schnitt == std::string_view::npos || schnitt == 0) return "/";
    return std::string(pfad.substr(0, schnitt));
}

std::string Letzter(std::string_view pfad) {
    auto schnitt = pfad.find_last_of('/');
    return std::string(schnitt == std::string_view::npos ? pfad : pfad.substr(schnitt + 1));
}

}  // namespace

// Brings a path into the one text form that Innen can compare: rooted, forward slashes, no colon,
// no slash at the end. "C:\\Bau\\x\\" becomes "/C/Bau/x". It works on the text alone and resolves
// no links. Paths starting with "/" and relative ones also lose their "." and ".." parts, without
// which a target like "/w/aus/../b" would pass as lying inside "/w/aus".
std::string Bauausfuehrer::ProfilPfad(const fs::path& pfad) {
    std::string voll = pfad.string();
    if (!Verwurzelt(voll)) voll = fs::absolute(pfad).lexically_normal().string();
    else if (voll.front() == '/') voll = pfad.lexically_normal().string();
    std::string text;
    for (char c : voll) {
        if (c == ':') continue;
        text += c == '\\' ? '/' : c;
    }
    auto anfang = text.find_first_not_of('/');
    if (anfang == std::string::npos) return "/";
    auto ende = text.find_last_not_of('/');
    return "/" + text.substr(anfang, ende - anfang + 1);
}

// True when a is b or lies below it; both must be in the form of ProfilPfad. The slash demanded
// after the prefix keeps "/w/ausgabe" from counting as inside "/w/aus". With b as "/" the prefix
// shrinks to nothing, so every rooted path lies inside.
bool Bauausfuehrer::Innen(std::string_view a, std::string_view b) {
    if (a == b) return true;
    while (!b.empty() && b.back() == '/') b.remove_suffix(1);
    return a.size() > b.size() && a.substr(0, b.size()) == b && a[b.size()] == '/';
}

// Returns the first link found that leads out of the folder, as a path relative to it, or nothing
// when there is none or the folder does not exist.
std::optional<std::string> Bauausfuehrer::VerweisNachAussen(const fs::path& ordner) {
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler)) return std::nullopt;
    const auto wurzel = ProfilPfad(ordner);
    std::vector<fs::path> stapel{ordner};
    while (!stapel.empty()) {
        auto aktuell = std::move(stapel.back());
        stapel.pop_back();
        for (const auto& eintrag : fs::directory_iterator(aktuell, fehler)) {
            std::error_code art;
            // Links are tested first because is_directory follows them. A link to a folder is
            // judged by its target and never walked into, so a link back to a parent cannot make
            // the walk run in circles.
            if (eintrag.is_symlink(art)) {
                std::error_code lesen;
                auto ziel = fs::read_symlink(eintrag.path(), lesen);
                // A link whose target cannot be read counts as leading outside.
                if (lesen) return eintrag.path().lexically_relative(ordner).generic_string();
                // A relative target counts from the folder holding the link: "../../b" in
                // "/w/aus/a" means "/w/b", which lies outside "/w/aus".
                if (ziel.is_relative()) ziel = aktuell / ziel;
                if (!Innen(ProfilPfad(ziel), wurzel)) return eintrag.path().lexically_relative(ordner).generic_string();
            } else if (eintrag.is_directory(art)) {
                stapel.push_back(eintrag.path());
            }
        }
    }
    return std::nullopt;
}

// Chooses the folders the sandbox profile opens for reading. Programs and variables first yield
// candidates, then every candidate that would also open something protected is dropped, not
// narrowed. The optional folders replace the computer's own home and temporary folder when given.
std::vector<std::string> Bauausfuehrer::Lesepfade(const std::vector<std::string>& programme,
                                                  const Abschottung::Karte& umgebung, const fs::path& arbeitsordner,
                                                  const std::optional<fs::path>& heimGegeben,
                                                  const std::optional<fs::path>& tempGegeben,
                                                  const std::optional<fs::path>& einstellungen) {
    const auto heim = heimGegeben.value_or(plattform::Ordner::Profil());
    const auto temp = tempGegeben.value_or(plattform::Ordner::Temp());
    const auto sandbox = ProfilPfad(arbeitsordner);

    // Cargo homes, which no read path may contain: the one in the home folder, the helper's own
    // and the build's.
    std::vector<std::string> cargo;
    auto cargoDazu = [&cargo](const std::string& pfad) {
        if (pfad.empty() || !Verwurzelt(pfad)) return;
        auto form = OhneSchluss(ProfilPfad(pfad));
        if (std::find(cargo.begin(), cargo.end(), form) == cargo.end()) cargo.push_back(std::move(form));
    };
    if (!heim.empty()) cargoDazu((heim / ".cargo").string());
    if (const char* eigen = std::getenv("CARGO_HOME")) cargoDazu(eigen);
    // A cargo home inside the work folder is the order's own, as MacosAsync sets it, and needs no
    // protection from the build.
    if (auto wert = Abschottung::Wert(umgebung, "CARGO_HOME"); wert && !wert->empty() && !Innen(ProfilPfad(*wert), sandbox))
        cargoDazu(*wert);

    std::vector<std::string> kandidaten;
    std::error_code fehler;
    for (const auto& programm : programme) {
        if (!Verwurzelt(programm) || !fs::is_regular_file(programm, fehler)) continue;
        const auto ordner = Eltern(ProfilPfad(programm));
        std::optional<std::string> wurzel;
        // A program in a "bin" folder usually needs what lies beside it, so "/opt/x/bin/tool"
        // proposes "/opt/x".
        if (Letzter(ordner) == "bin") wurzel = Eltern(ordner);
        // Taken from the path as given, because the profile form has lost its colon and may not
        // exist on disk.
        const auto grosseltern = fs::path(programm).parent_path().parent_path();
        const bool zugang = std::any_of(std::begin(Zugangsdateien), std::end(Zugangsdateien), [&](auto name) {
            std::error_code f;
            return fs::exists(grosseltern / name, f);
        });
        // A root containing a cargo home falls back to the program's folder. "/bin/sh" has the
        // root "/", which contains the cargo home of any rooted home folder, so the candidate is
        // "/bin".
        const bool cargoDarin =
            wurzel && std::any_of(cargo.begin(), cargo.end(), [&](const auto& c) { return Innen(c, *wurzel); });
        kandidaten.push_back(wurzel && !cargoDarin && !zugang ? *wurzel : ordner);
    }
    for (auto name : Lesevariablen) {
        auto wert = Abschottung::Wert(umgebung, name);
        if (wert && Verwurzelt(*wert) && fs::is_directory(*wert, fehler)) kandidaten.push_back(ProfilPfad(*wert));
    }

    // These must not lie inside a read path. The reverse is allowed: a tool folder below the home
    // folder can be opened, the home folder itself cannot.
    std::vector<std::string> verboten;
    if (!heim.empty()) verboten.push_back(ProfilPfad(heim));
    if (einstellungen && !einstellungen->empty()) verboten.push_back(ProfilPfad(*einstellungen));
    verboten.insert(verboten.end(), cargo.begin(), cargo.end());
    const auto tempForm = ProfilPfad(temp);

    std::vector<std::string> lesen;
    for (auto kandidat : kandidaten) {
        kandidat = OhneSchluss(std::move(kandidat));
        // Drops the bare root "/", which would open the whole disk, and duplicates.
        if (kandidat.size() < 2 || std::find(lesen.begin(), lesen.end(), kandidat) != lesen.end()) continue;
        auto darunter = [&](const std::string& a) { return Innen(a, kandidat); };
        // The work folder and the temporary folder must not become readable through a tool's path,
        // and nothing below the temporary folder counts as an installation.
        if (darunter(sandbox) || darunter(tempForm) || Innen(kandidat, tempForm)) continue;
        if (std::any_of(verboten.begin(), verboten.end(), darunter)) continue;
        const auto& geschuetzt = modell::Fremdisolation::Geschuetzt();
        if (std::any_of(geschuetzt.begin(), geschuetzt.end(), darunter)) continue;
        lesen.push_back(std::move(kandidat));
    }
    return lesen;
}

// Returns nothing on success and otherwise the reason as text, which FremdbauAsync turns into the
// order's failure. The mirror is filled first, then the profile is made from the programs of the
// steps, then the steps run, and the sandbox is cleared last.
std::optional<std::string> Bauausfuehrer::MacosAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                                     const fs::path& arbeitsordner, const fs::path& quelle,
                                                     const fs::path& aus, const fs::path& bau, std::string_view name,
                                                     Zeitpunkt frist, const Abschottung* abschottung,
                                                     Mitschrift& mitschrift, std::stop_token stop) {
    const auto sandbox = ProfilPfad(arbeitsordner);
    mitschrift.Zeile(
        "[Fremdbau] isoliert unter macOS (sandbox-exec: ohne Netz, schreiben nur im Arbeitsordner, ohne Heimordner "
        "und Schlüsselbund).");
    std::error_code fehler;
    const bool sperrdatei = MitSperrdatei(quelle, e);
    const auto spiegel = sandbox + "/spiegel";
    Laufzeitabfrage laufzeiten = [&](std::chrono::milliseconds zeitlimit, std::stop_token s) {
        auto lauf = starter_->LaufeKernAsync(Finde("dotnet"), {"--list-runtimes"}, arbeitsordner, zeitlimit,
                                             std::nullopt, s);
        return std::pair<std::int32_t, std::string>{lauf.Code, lauf.Text};
    };
    auto [gespiegelt, spiegelfehler] = SpiegelnAsync(art, e, arbeitsordner, quelle,
                                                     "auf " + einstellungen_.RechnerName(), laufzeiten, spiegel, frist,
                                                     mitschrift, stop);
    // No step has started yet, so there is nothing in the sandbox to clear.
    if (spiegelfehler) return spiegelfehler;

    if (!abschottung || !abschottung->Umgebung) throw plattform::ArgumentFehler("Die Abschottung fehlt.", "abschottung");
    // A copy, since the order's environment is shared and constant. The changed map serves both
    // the steps and Lesepfade, so both see the same CARGO_HOME.
    auto umgebung = *abschottung->Umgebung;
    umgebung.insert_or_assign("CARGO_HOME", (arbeitsordner / "heim" / "cargo").string());
    const Abschottung schrittumgebung{std::make_shared<const Abschottung::Karte>(std::move(umgebung))};
    auto schritte = modell::Paketspiegel::MitSpiegel(
        art, modell::Fremdbau::Schritte(art, e, aus.string(), bau.string(), name, sperrdatei), gespiegelt, spiegel);

    // Each program is looked up once, so the file started later is the very one whose folder the
    // profile was made for.
    std::map<std::string, std::string> programme;
    std::vector<std::string> dateien;
    for (const auto& schritt : *schritte)
        if (!programme.contains(schritt.Programm)) {
            auto datei = schritt.Programm == "sh" ? std::string("/bin/sh") : Finde(schritt.Programm);
            programme.emplace(schritt.Programm, datei);
            dateien.push_back(std::move(datei));
        }
    const auto profil = modell::Fremdisolation::SandboxProfil(
        sandbox, Lesepfade(dateien, *schrittumgebung.Umgebung, arbeitsordner, std::nullopt, std::nullopt,
                           kunde::HelferEinstellungen::Ordner()));

    // vorab holds a reason found before a step starts, scheitern one from a step's exit code or
    // from surviving processes.
    std::optional<std::string> vorab;
    std::optional<std::string> scheitern;
    std::exception_ptr weiter;
    // Exceptions, an abort among them, are held back until the sandbox has been cleared; otherwise
    // processes of the build could outlive the order.
    try {
        for (const auto& schritt : *schritte) {
            if (!fs::is_directory(fs::absolute(quelle / schritt.Ordner, fehler), fehler)) {
                vorab = "Ordner " + schritt.Ordner + " gibt es in der Quelle nicht.";
                break;
            }
            // All steps share one deadline: of 60 minutes, a first step taking 45 leaves the
            // second 15. Less than a millisecond is cut to zero and counts as exceeded.
            auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
            if (rest <= std::chrono::milliseconds::zero()) {
                vorab = "Zeitlimit von " + std::to_string(e.ZeitlimitMinuten) + " Minuten überschritten.";
                break;
            }
            const auto argumente = schritt.Argumente ? *schritt.Argumente : std::vector<std::string>{};
            auto lauf = starter_->LaufeKernAsync(
                sandboxProgramm_, modell::Fremdisolation::SandboxLauf(profil, programme.at(schritt.Programm), argumente),
                quelle / schritt.Ordner, rest, &schrittumgebung, std::nullopt, stop);
            // Written before the exit code is checked, so the output of a failing step reaches the
            // transcript too.
            mitschrift.Zeile(Schrittende(lauf.Text));
            if (lauf.Code != 0) {
                scheitern = schritt.Programm + " " + (argumente.empty() ? std::string() : argumente.front()) +
                            " endete mit " + std::to_string(lauf.Code) + " (sandbox-exec).";
                break;
            }
        }
    } catch (...) {
        weiter = std::current_exception();
    }

    // Runs after success, failure and exception alike. A sandboxraeumer_ that is set takes the
    // place of the Sandboxfalle.
    auto [beendet, leben] = sandboxraeumer_ ? sandboxraeumer_(sandbox, {})
                                            : Sandboxfalle::AllesBeendenAsync(System(), fs::path(sandbox), {});
    mitschrift.Zeile("[Fremdbau] Sandbox geräumt: " + std::to_string(beendet) + " Prozess(e) beendet" +
                     (leben > 0 ? ", " + std::to_string(leben) + " leben noch." : std::string(", keiner lebt mehr.")));
    // Survivors fail even a build whose steps all ended with 0, and this text replaces that of a
    // failed step.
    if (leben > 0)
        scheitern = "In der Sandbox leben nach dem Bau noch " + std::to_string(leben) + " Prozess(e); kein Paket.";
    // A held exception comes first, then vorab, then scheitern, so a missing folder is reported
    // even if processes survived; the transcript names those either way.
    if (weiter) std::rethrow_exception(weiter);
    if (vorab) return vorab;
    return scheitern;
}

}  // namespace orvane::helfer
