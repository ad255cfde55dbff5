// The chat list of the service as the clean-up check reads it: any text gives a list, or fails
// with the reader's own kinds (malformed JSON, malformed elements); every chat has a session.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mcp/werkzeuge/AufraeumWerkzeuge.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    try {
        const auto chats = mcp::AufraeumWerkzeuge::Chats(text);
        for (const auto& chat : chats) {
            if (chat.Sitzung.empty()) std::abort();
            (void)mcp::AufraeumWerkzeuge::Urteil(mcp::Kandidat{.Zweig = "claude/abcdef12/x", .Worktree = "/a/b"}, chats,
                                                 chat.Sitzung);
        }
    } catch (const plattform::JsonFehler&) {
    } catch (const plattform::UngueltigeDaten&) {
    }
    return 0;
}
