/*
 * Builds the context warning as text to append, and returns an empty string when the token count
 * is unknown or under the threshold.
 */
#include "mcp/werkzeuge/Kontexthinweis.h"

namespace orvane::mcp {

std::string Kontexthinweis::Fuer(std::optional<std::int64_t> tokens) {
    if (!tokens || *tokens < Schwelle) return {};
    // Integer division drops the remainder, so 150999 shows as 150.
    return "\nKontext dieses Chats: " + std::to_string(*tokens / 1000) +
           " Tsd. Tokens – jeder Schritt liest ihn ganz neu. Für noch offene Arbeit uebergabe schreiben, dann Ulbo "
           "einen neuen Chat (oder /clear) empfehlen: dort holt uebernehmen die Übergabe zurück (Skill /uebergabe). "
           "/compact behält mehr und spart weniger.";
}

}  // namespace orvane::mcp
