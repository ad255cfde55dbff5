// Source archives come from another computer: unpacking fails only with UngueltigeDaten or
// EinAusgabeFehler and never puts anything outside its target folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "fuzz/Arbeitsordner.h"
#include "modell/bau/Quellarchiv.h"
#include "plattform/Fehler.h"

using namespace orvane;
namespace fs = std::filesystem;

namespace {

const fs::path& Wurzel() {
    return orvane::fuzz::Arbeitsordner("orvane-quellarchivfuzz");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    auto ziel = Wurzel() / "ziel";
    std::error_code fehler;
    fs::remove_all(Wurzel(), fehler);
    fs::create_directories(Wurzel());
    std::istringstream ein(std::string(reinterpret_cast<const char*>(daten), groesse));
    try {
        modell::Quellarchiv::AuspackenAsync(ein, ziel);
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    // Only the target may have appeared beside it.
    for (const auto& eintrag : fs::directory_iterator(Wurzel()))
        if (eintrag.path() != ziel) std::abort();
    if (fs::exists(ziel))
        for (const auto& eintrag : fs::recursive_directory_iterator(ziel))
            if (eintrag.is_symlink()) std::abort();
    return 0;
}
