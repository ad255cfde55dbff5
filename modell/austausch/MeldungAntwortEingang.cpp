/*
 * Builds the record for an agent's answer to a report, working out its sender before the fields
 * are filled.
 */
#include "modell/austausch/MeldungAntwortEingang.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

MeldungAntwortEingang MeldungAntwortEingang::Fuer(std::string projekt, std::string_view aufgabe, std::string text,
                                                  const std::optional<std::string>& sitzung,
                                                  std::string_view rechner) {
    // An empty session counts as none, so the sender is never a bare "chat:"; session "0123456789"
    // gives "chat:01234567".
    std::string von = sitzung && !sitzung->empty() ? "chat:" + std::string(Text::Anfang(*sitzung, 8))
                                                   : std::string(rechner);
    return MeldungAntwortEingang{.Projekt = std::move(projekt), .Aufgabe = std::string(Text::Getrimmt(aufgabe)),
                                 .Text = std::move(text), .Von = std::move(von)};
}

}  // namespace orvane::modell
