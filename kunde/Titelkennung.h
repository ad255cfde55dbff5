#pragma once

// Every chat is known to the system by a short tag derived from its session id, written in square
// brackets: "[" + the first 8 characters of the id + "]" (the whole id when it is shorter than 9).
// Chats of the desktop app must carry the tag at the end of their title. This class builds the
// tag, the instruction that asks an agent to put it into its title, the note after the helper has
// set it through a hook answer, and the proposed new title.

#include <optional>
#include <string>
#include <string_view>

#include "kunde/ClaudeSitzungen.h"

namespace orvane::kunde {

// What the hook handler adds at a session start: a note as extra context and a title for the
// hook answer; each may be none.
struct TitelPruefung {
    std::optional<std::string> Hinweis{};
    std::optional<std::string> Titel{};

    bool operator==(const TitelPruefung&) const = default;
};

class Titelkennung {
public:
    static std::string Kurz(std::string_view sitzung);
    static std::string Marke(std::string_view sitzung);
    // The title unchanged when it holds the tag in any letter case; otherwise the title without
    // trailing white space, one blank and the tag.
    static std::string MitKennung(std::string_view titel, std::string_view sitzung);
    static std::string Anweisung(std::string_view sitzung);
    static std::string Gesetzt(std::string_view sitzung);
    // The check at a session start. `gefunden` is the session's file, `schonGesagt` whether this
    // session already got a note from the helper. A null id raises ArgumentFehler.
    static TitelPruefung Pruefe(const std::optional<std::string>& sitzung, const std::optional<ClaudeSitzung>& gefunden,
                                bool schonGesagt);
};

}  // namespace orvane::kunde
