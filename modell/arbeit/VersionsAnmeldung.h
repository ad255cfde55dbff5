#pragma once

#include <optional>
#include <string>

#include "modell/Datensatz.h"

namespace orvane::modell {

// Registration of a new release of a product with the central service's version management.
struct VersionsAnmeldung {
    // Owner and repository joined by "/".
    std::string Projekt{};
    // Valid by Versionsregeln::Produkt.
    std::string Produkt{};
    // The sender's chat session; the release run sends "fassung-" and its build order number.
    std::string Sitzung{};
    // The commit to release.
    std::string Commit{};
    // The number the sender would set, such as "2.3.0.117".
    std::optional<std::string> Fassung{};
    // The number on the main branch today; it counts as given out.
    std::optional<std::string> Stand{};
    // Commits of the product's known releases that the registered state already contains.
    Liste<std::string> Enthaelt{};
    // Those of the same commits that already contain the registered state.
    Liste<std::string> EnthaltenIn{};
    // When the answer makes the sender wait, this task waits for the release.
    std::optional<std::string> Aufgabe{};
    // With the answer Bauen: hold other chats' merges into this product until the release is
    // reported as created.
    bool Pausieren = false;

    ORVANE_DATENSATZ(VersionsAnmeldung, Projekt, Produkt, Sitzung, Commit, Fassung, Stand, Enthaelt, EnthaltenIn,
                     Aufgabe, Pausieren)
};

}  // namespace orvane::modell
