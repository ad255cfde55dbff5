/*
 * Caches a list of the machine's processes and judges from it whether an agent has a command
 * running. Momentaufnahme renews the list through quelle_, by default Aufnehmen, which normalises
 * names with Name and fills in ages; ArbeitLaeuft then compares those ages without touching the
 * cache. mutex_ covers the cached list and its time.
 */
#include "helfer/Prozessbaum.h"

#include <array>
#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;

namespace {
constexpr std::array<std::string_view, 8> Shells{"bash", "sh", "zsh", "fish", "dash", "cmd", "powershell", "pwsh"};
}  // namespace

Prozessbaum::Prozessbaum(Quelle quelle, plattform::Uhr* uhr)
    : quelle_(quelle ? std::move(quelle) : Quelle(&Prozessbaum::Aufnehmen)), uhr_(uhr ? *uhr : plattform::Uhr::System()) {}

Prozessbaum& Prozessbaum::System() {
    static Prozessbaum baum;
    return baum;
}

Prozessbaum::Liste Prozessbaum::Momentaufnahme() {
    // The lock stays held while the source runs, so simultaneous callers wait and share one new
    // snapshot. Callers keep their own shared_ptr, and a renewal never changes a list they are
    // still reading.
    std::lock_guard sperre(mutex_);
    auto jetzt = uhr_.Monoton();
    if (liste_ && jetzt - genommen_ < Frische) return liste_;
    try {
        liste_ = std::make_shared<const std::vector<Prozess>>(quelle_());
    } catch (const plattform::Fehler&) {
        liste_ = std::make_shared<const std::vector<Prozess>>();
    } catch (const std::system_error&) {
        liste_ = std::make_shared<const std::vector<Prozess>>();
    }
    genommen_ = jetzt;
    return liste_;
}

bool Prozessbaum::IstShell(std::string_view name) {
    for (auto shell : Shells)
        if (Text::GleichOhneFall(name, shell)) return true;
    return false;
}

// "C:\bin\Bash.EXE" becomes "Bash" and "-zsh" becomes "zsh". The folder goes first, so that the
// dash is looked for at the start of the program name.
std::string Prozessbaum::Name(std::string_view roh) {
    std::string name(roh);
    for (auto& c : name)
        if (c == '\\') c = '/';
    if (auto strich = name.rfind('/'); strich != std::string::npos) name.erase(0, strich + 1);
    if (!name.empty() && name.front() == '-') name.erase(0, 1);
    if (name.size() > 3 && Text::EndetOhneFall(name, ".exe")) name.resize(name.size() - 4);
    return name;
}

bool Prozessbaum::ArbeitLaeuft(std::int32_t pid, const std::vector<Prozess>& momentaufnahme) {
    const Prozess* agent = nullptr;
    for (const auto& prozess : momentaufnahme)
        if (prozess.Pid == pid) {
            agent = &prozess;
            break;
        }
    if (!agent) return false;
    const plattform::Dauer abstand = Mindestabstand;
    // The difference of the ages is how long after the agent the shell started. An agent aged 600
    // s with a shell aged 500 s gives 100 s and counts; a shell aged 598 s gives 2 s and does not.
    for (const auto& kind : momentaufnahme)
        if (kind.Eltern == pid && kind.Pid != pid && IstShell(kind.Name) && agent->Alter - kind.Alter >= abstand)
            return true;
    return false;
}

std::vector<Prozess> Prozessbaum::Aufnehmen() {
    // One reading for all entries, so the difference of two ages is exactly the difference of
    // their start times.
    auto jetzt = std::chrono::system_clock::now();
    std::vector<Prozess> liste;
    for (const auto& eintrag : plattform::ProzessListe::Alle()) {
        auto name = Name(eintrag.Name);
        plattform::Dauer alter{};
        if (Text::GleichOhneFall(name, "claude") || IstShell(name)) alter = jetzt - eintrag.Start;
        liste.push_back(Prozess{.Pid = static_cast<std::int32_t>(eintrag.Pid),
                                .Eltern = static_cast<std::int32_t>(eintrag.Eltern),
                                .Name = std::move(name),
                                .Alter = alter});
    }
    return liste;
}

}  // namespace orvane::helfer
