// Outside input of the clean-up and the pick-up: a clean-up state file read at start-up, git's
// worktree listing, and result names from the service. A state file is read or refused with a
// platform error, and what it gives writes back to the same record; a result name the pick-up
// accepts always lands below its folder and never in a git folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "helfer/auftraege/Bauabholer.h"
#include "helfer/auftraege/Reiniger.h"
#include "modell/ModellJson.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

using namespace orvane;

namespace {

void PruefeZiel(const std::string& name, const std::optional<std::string>& ziel) {
    std::filesystem::path pfad;
    try {
        pfad = helfer::Bauabholer::Zieldatei("/repo", ziel, name);
    } catch (const plattform::UngueltigeDaten&) {
        return;
    }
    if (pfad.string().rfind("/repo/", 0) != 0) std::abort();
    for (const auto& stueck : pfad)
        if (plattform::Text::GleichOhneFall(stueck.string(), ".git")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    try {
        auto stand = modell::ModellJson::Lies<std::optional<helfer::Reinigungsstand>>(text);
        if (stand) {
            auto wieder = modell::ModellJson::Lies<helfer::Reinigungsstand>(modell::ModellJson::Schreibe(*stand));
            if (wieder.Nr != stand->Nr || wieder.Versuche != stand->Versuche || wieder.Begonnen != stand->Begonnen)
                std::abort();
            helfer::Reiniger::Bericht(*stand, std::nullopt);
        }
    } catch (const plattform::Fehler&) {
    }
    helfer::Reiniger::Worktrees(text);
    helfer::Reiniger::Erste(text);
    const std::string name(text);
    PruefeZiel(name, std::nullopt);
    PruefeZiel(name, "ausgabe");
    return 0;
}
