// The two step roads of foreign builds that stop at the first failure: every step of an external
// source in a fresh container of the kind's build image (no network, no capabilities, no privilege
// gain, user 65534, only the work folder bound at /w), and every step directly on this computer in
// the isolated environment (the operator's own sources and image builds of kind "docker").
//
// Images are taken as they lie on this computer: a run never pulls one, a missing one ends the
// road with a hint, and the transcript names the image's id so a moving tag can be told apart.

#include <sys/stat.h>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Fremdisolation.h"
#include "modell/ressourcen/Paketspiegel.h"
#include "plattform/Privattemp.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Bauschritt;

namespace {

// One constant serves the step containers and the closing Freigeben run, so both name the same
// user and group.
constexpr std::string_view Benutzer = "65534:65534";

// A step without an argument list gets an empty one, so the direct road can hand the result to the
// starter as it is.
std::vector<std::string> Argumente(const Bauschritt& schritt) {
    return schritt.Argumente ? *schritt.Argumente : std::vector<std::string>{};
}

// Serves only the failure messages: program "npm" with arguments {"ci", "--offline"} and code 1
// gives "npm ci endete mit 1".
std::string ErstesArgument(const Bauschritt& schritt) {
    return schritt.Argumente && !schritt.Argumente->empty() ? schritt.Argumente->front() : std::string();
}

// The answer for a step that cannot start: its folder is missing or the budget is spent.
std::optional<std::string> Vorpruefung(const fs::path& quelle, const Bauschritt& schritt,
                                       const modell::FremdbauEingabe& e, Bauausfuehrer::Zeitpunkt frist,
                                       std::chrono::milliseconds& rest) {
    // The error_code overloads turn a path that cannot be looked at into the same answer as a
    // missing folder, instead of an exception.
    std::error_code fehler;
    if (!fs::is_directory(fs::absolute(quelle / schritt.Ordner, fehler).lexically_normal(), fehler))
        return "Ordner " + schritt.Ordner + " gibt es in der Quelle nicht.";
    // All steps share one deadline, and the remainder goes back through `rest` as the step's own
    // limit: with 10 minutes left and a step that takes 4, the next one gets at most 6. The cast
    // cuts off fractions, so 0.4 ms left becomes 0 and counts as spent.
    rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
    if (rest <= std::chrono::milliseconds::zero())
        return "Zeitlimit von " + std::to_string(e.ZeitlimitMinuten) + " Minuten überschritten.";
    return std::nullopt;
}

// The container user must write below /w; the root above the work folder keeps everybody else
// out (0700), so opening the work folder itself to all users reaches nobody but the container.
void FuerContainerOeffnen(const fs::path& arbeitsordner) {
    std::error_code fehler;
    auto oeffne = [](const fs::path& pfad, bool ordner) {
        ::chmod(pfad.c_str(), ordner ? 0777 : 0666);
    };
    oeffne(arbeitsordner, true);
    // The iterator does not descend into linked folders, and an error while iterating ends the
    // loop without an exception.
    for (auto lauf = fs::recursive_directory_iterator(arbeitsordner, fehler);
         !fehler && lauf != fs::recursive_directory_iterator(); lauf.increment(fehler)) {
        std::error_code art;
        // chmod follows a link, so without this skip the mode of a target outside the work folder
        // could be changed.
        if (lauf->is_symlink(art)) continue;
        struct stat info {};
        if (::lstat(lauf->path().c_str(), &info) != 0) continue;
        // A folder needs write and search rights for the container user to create or delete
        // entries in it. What is neither folder nor regular file keeps its mode.
        if (S_ISDIR(info.st_mode))
            ::chmod(lauf->path().c_str(), 0777);
        else if (S_ISREG(info.st_mode))
            ::chmod(lauf->path().c_str(), (info.st_mode & 0111) ? 0777 : 0666);
    }
}

}  // namespace

// Without a project the lock file is looked for at the root of the source; with project "web" it
// is web/package-lock.json. An error while looking counts as no lock file. Both step roads hand
// the answer to their step planner.
bool Bauausfuehrer::MitSperrdatei(const fs::path& quelle, const modell::FremdbauEingabe& e) {
    std::error_code fehler;
    return fs::is_regular_file(quelle / e.Projekt.value_or(".") / "package-lock.json", fehler);
}

// Runs with an empty stop token, so an aborted order still gets its container removed. The exit
// code is not looked at, and the two error types are swallowed because ImContainerAsync calls this
// while another exception is on its way, which must reach the caller unchanged.
void Bauausfuehrer::ContainerWegAsync(const std::string& docker, std::string_view name) const {
    try {
        starter_->LaufeKernAsync(docker, {"rm", "-f", std::string(name)}, plattform::Privattemp::Kinderordner(),
                                 std::chrono::seconds(60), std::nullopt, {});
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
}

// The time limit and the abort end only the docker client; the container runs on (a process in
// it may ignore every signal but SIGKILL), so a run that did not end by itself, or that docker
// itself could not carry out (125), has its container removed by name.
Prozessausgabe Bauausfuehrer::ImContainerAsync(const std::string& docker, const std::vector<std::string>& argumente,
                                               const fs::path& ordner, std::chrono::milliseconds zeitlimit,
                                               std::string_view name, std::stop_token stop) const {
    Prozessausgabe lauf;
    try {
        lauf = starter_->LaufeKernAsync(docker, argumente, ordner, zeitlimit, std::nullopt, stop);
    } catch (...) {
        // The starter can throw after docker has already created the container, so the removal by
        // name comes before the exception goes on.
        ContainerWegAsync(docker, name);
        throw;
    }
    // A program in the container that fails with its own code, say 2, triggers no removal here.
    // The stop token is asked as well, since an abort need not show in the code.
    if (lauf.Code == -1 || lauf.Code == 125 || stop.stop_requested()) ContainerWegAsync(docker, name);
    return lauf;
}

// Finds the containers of one order by the names this class gives them. A failed listing throws
// instead of returning an empty list, which the clean-up would read as nothing left.
std::vector<std::string> Bauausfuehrer::ContainerDesAuftrags(const std::string& docker, std::string_view name) const {
    auto liste = starter_->LaufeKernAsync(docker, {"ps", "-a", "--format", "{{.Names}}"}, plattform::Privattemp::Kinderordner(),
                                          std::chrono::seconds(60), std::nullopt, {});
    if (liste.Code != 0)
        throw plattform::UngueltigeOperation("docker ps endete mit " + std::to_string(liste.Code));
    std::vector<std::string> namen;
    // The hyphen keeps other orders out: for name "bau-7" the containers "bau-7-0" and
    // "bau-7-frei" match, "bau-70" does not.
    const std::string vorsatz = std::string(name) + "-";
    for (auto zeile : plattform::Text::Teile(liste.Text, '\n')) {
        const auto eintrag = std::string(plattform::Text::Getrimmt(zeile));
        if (eintrag == name || eintrag.starts_with(vorsatz)) namen.push_back(eintrag);
    }
    return namen;
}

// Returns none on success and otherwise the text that says why the build ended. Exceptions pass
// through, but once the work in the containers has begun, Freigeben runs before either way out.
std::optional<std::string> Bauausfuehrer::IsoliertAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                                        const fs::path& arbeitsordner, const fs::path& quelle,
                                                        std::string_view name, Zeitpunkt frist, Mitschrift& mitschrift,
                                                        std::stop_token stop) {
    auto abbild = modell::Fremdisolation::Abbild(art, einstellungen_.FremdAbbilder);
    if (!abbild)
        return "Für " + std::string(art) + " ist kein Abbild eingestellt (steuerhof.json „fremd_abbilder“).";
    const auto docker = Finde("docker");
    // Created before FuerContainerOeffnen walks the work folder, so that it is opened to the
    // container user along with the rest.
    fs::create_directories(arbeitsordner / "heim");

    // One call answers two questions: the exit code tells whether the image is on this computer,
    // the output is its id for the transcript.
    auto kennung = starter_->LaufeKernAsync(docker, {"image", "inspect", "--format", "{{.Id}}", *abbild},
                                            plattform::Privattemp::Kinderordner(), std::chrono::seconds(60), std::nullopt, stop);
    if (kennung.Code != 0)
        return "Das Abbild " + *abbild + " liegt auf " + einstellungen_.RechnerName() + " nicht vor – einmal „docker pull " +
               *abbild + "“.";
    mitschrift.Zeile("[Fremdbau] isoliert in " + *abbild + " (ohne Netz, ohne Rechte).");
    mitschrift.Zeile("[Fremdbau] Abbild " + *abbild + ": " + std::string(plattform::Text::Getrimmt(kennung.Text)));

    // Read before the mirror and the steps run, so a lock file that one of them creates does not
    // change the plan.
    const bool sperrdatei = MitSperrdatei(quelle, e);
    const std::string werk = arbeitsordner.string();
    std::optional<std::string> antwort;
    try {
        // Asks for the runtimes inside the image, because the steps run there and not with this
        // computer's tools. The lambda holds local variables by reference and is valid only during
        // this call. Its container name begins with the order's name, so ContainerDesAuftrags
        // finds it.
        Laufzeitabfrage laufzeiten = [&](std::chrono::milliseconds zeitlimit, std::stop_token s) {
            const auto probe = std::string(name) + "-laufzeiten";
            auto lauf = ImContainerAsync(
                docker,
                modell::Fremdisolation::DockerLauf(*abbild, modell::Paketspiegel::LaufzeitenSchritt(), werk, Benutzer,
                                                   probe),
                arbeitsordner, zeitlimit, probe, s);
            return std::pair<std::int32_t, std::string>{lauf.Code, lauf.Text};
        };
        // The mirror has to be ready before the first step, since the step containers have no
        // network. "/w/spiegel" is the path as the container sees it, on this computer the folder
        // "spiegel" in the work folder.
        auto [gespiegelt, spiegelfehler] = SpiegelnAsync(art, e, arbeitsordner, quelle, "im Abbild " + *abbild,
                                                         laufzeiten, "/w/spiegel", frist, mitschrift, stop);
        if (spiegelfehler) {
            antwort = spiegelfehler;
        } else {
            // Has to follow the mirroring: files laid into the work folder after this walk would
            // keep modes that may shut the container user out.
            FuerContainerOeffnen(arbeitsordner);
            auto schritte = modell::Paketspiegel::MitSpiegel(
                art, modell::Fremdisolation::Schritte(art, e, "/w/aus", "/w/bau", name, sperrdatei), gespiegelt,
                "/w/spiegel");
            // Numbers the containers, name-0, name-1 and so on, so that each step has its own and
            // a removal by name hits just that one.
            int zaehler = 0;
            for (const auto& schritt : *schritte) {
                std::chrono::milliseconds rest{};
                // Assigns and tests at once: a text ends the loop and becomes the answer, none
                // leaves the answer empty. Asked anew before each step, because earlier steps use
                // up time and may create the folder a later one needs.
                if ((antwort = Vorpruefung(quelle, schritt, e, frist, rest))) break;
                const auto container = std::string(name) + "-" + std::to_string(zaehler++);
                auto lauf = ImContainerAsync(
                    docker, modell::Fremdisolation::DockerLauf(*abbild, schritt, werk, Benutzer, container),
                    arbeitsordner, rest, container, stop);
                // Written before the code is checked, so the output of a failing step is in the
                // transcript too.
                mitschrift.Zeile(Schrittende(lauf.Text));
                if (lauf.Code != 0) {
                    antwort = schritt.Programm + " " + ErstesArgument(schritt) + " endete mit " +
                              std::to_string(lauf.Code) + " (im Container).";
                    break;
                }
            }
        }
    } catch (...) {
        // Freigeben catches the error types it expects and only notes them, so the exception of
        // the build is the one that goes on.
        Freigeben(docker, *abbild, werk, name, mitschrift);
        throw;
    }
    Freigeben(docker, *abbild, werk, name, mitschrift);
    return antwort;
}

// Has its own 300 seconds and an empty stop token, because it must also run after the build's time
// is spent or the order was aborted. A failure becomes a transcript line and leaves the build's
// answer as it is.
void Bauausfuehrer::Freigeben(const std::string& docker, const std::string& abbild, const std::string& werk,
                              std::string_view name, Mitschrift& mitschrift) const {
    try {
        ImContainerAsync(docker, modell::Fremdisolation::Freigeben(abbild, werk, Benutzer, name),
                         plattform::Privattemp::Kinderordner(), std::chrono::seconds(300), std::string(name) + "-frei", {});
    } catch (const plattform::UngueltigeOperation& e) {
        mitschrift.Zeile(std::string("[Fremdbau] Freigeben der Dateien: ") + e.what());
    } catch (const plattform::EinAusgabeFehler& e) {
        mitschrift.Zeile(std::string("[Fremdbau] Freigeben der Dateien: ") + e.what());
    }
}

// The direct road: the tools of this computer run in the source folder, so the steps get real
// paths instead of those below /w. An external source takes its steps from Fremdisolation here as
// well. The first failing step ends the road with its text; none means that all steps ended with
// 0.
std::optional<std::string> Bauausfuehrer::SchritteAsync(std::string_view art, const modell::FremdbauEingabe& e,
                                                        const fs::path& quelle, const fs::path& aus, const fs::path& bau,
                                                        std::string_view name, Zeitpunkt frist,
                                                        const Abschottung* abschottung, Mitschrift& mitschrift,
                                                        std::stop_token stop) {
    const bool sperrdatei = MitSperrdatei(quelle, e);
    auto schritte = e.Extern ? modell::Fremdisolation::Schritte(art, e, aus.string(), bau.string(), name, sperrdatei)
                             : modell::Fremdbau::Schritte(art, e, aus.string(), bau.string(), name, sperrdatei);
    for (const auto& schritt : *schritte) {
        std::chrono::milliseconds rest{};
        if (auto antwort = Vorpruefung(quelle, schritt, e, frist, rest)) return antwort;
        // Stands before the start, so no step runs on this computer without an isolated
        // environment.
        if (!abschottung) throw plattform::ArgumentFehler("Die Abschottung fehlt.", "abschottung");
        auto lauf = starter_->LaufeKernAsync(Finde(schritt.Programm), Argumente(schritt), quelle / schritt.Ordner, rest,
                                             abschottung, std::nullopt, stop);
        mitschrift.Zeile(Schrittende(lauf.Text));
        if (lauf.Code != 0)
            return schritt.Programm + " " + ErstesArgument(schritt) + " endete mit " + std::to_string(lauf.Code) + ".";
    }
    return std::nullopt;
}

}  // namespace orvane::helfer
