// The lenient list reader of the clean-up orders on any argument value: as the raw JSON value
// and as a text. It yields trimmed, non-empty texts or fails with a JSON error only.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mcp/werkzeuge/ReinigungsWerkzeuge.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

using namespace orvane;

namespace {

void Pruefe(const plattform::JsonWert& argumente) {
    try {
        for (const auto& text : mcp::ReinigungsWerkzeuge::Texte(argumente, "worktrees")) {
            if (text.empty() || plattform::Text::Getrimmt(text).size() != text.size()) std::abort();
        }
        (void)mcp::ReinigungsWerkzeuge::Ja(argumente, "worktrees");
        (void)mcp::ReinigungsWerkzeuge::Text(argumente, "worktrees");
    } catch (const plattform::JsonFehler&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    Pruefe(plattform::JsonWert{{"worktrees", text}});
    try {
        Pruefe(plattform::JsonWert{{"worktrees", plattform::Json::Lies(text)}});
    } catch (const plattform::JsonFehler&) {
    }
    return 0;
}
