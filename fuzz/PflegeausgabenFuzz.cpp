// Output of outside programs that tool care reads: pmset's settings, the hardware queries
// (cpuinfo, lspci, nvidia-smi, system_profiler) and Claude Code's plugin and marketplace lists.
// The first byte picks the reader; none may crash, and only the documented errors may leave.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "helfer/werkzeugpflege/Ausstattungsleser.h"
#include "helfer/werkzeugpflege/ClaudePflege.h"
#include "helfer/werkzeugwege/PmsetWeg.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
    switch (daten[0] % 6) {
        case 0:
            werkzeugwege::PmsetWeg::Netzteil(text);
            break;
        case 1:
            helfer::Ausstattungsleser::AusCpuinfo(text);
            break;
        case 2:
            helfer::Ausstattungsleser::AusLspci(text);
            break;
        case 3:
            for (const auto& k : helfer::Ausstattungsleser::AusNvidiaSmi(text))
                if (k.SpeicherBytes && *k.SpeicherBytes < 0) std::abort();
            break;
        case 4:
            for (const auto& k : helfer::Ausstattungsleser::AusSystemProfiler(text))
                if (k.SpeicherBytes && *k.SpeicherBytes < 0) std::abort();
            break;
        default:
            try {
                const auto json = plattform::Json::Lies(helfer::ClaudePflege::JsonTeil(text));
                helfer::ClaudePflege::MaerkteAus(json);
                helfer::ClaudePflege::PluginsAus(json);
            } catch (const plattform::JsonFehler&) {
            } catch (const plattform::UngueltigeOperation&) {
            }
    }
    return 0;
}
