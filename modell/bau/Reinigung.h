#pragma once

// Clean-up orders: the check of an order, the protection and ownership rules that decide target
// by target whether the helper may touch it, the reader of the service's chat list and the retry
// schedule for locked files. Pure functions; nothing here touches the file system.
//
// Letter case of paths: a drive path ("C:/...") and every path on Windows and macOS name the same
// folder in any letter case, so they are compared ignoring case; on Linux a path beginning with
// "/" is compared exactly, because /srv/Arbeit and /srv/arbeit are two folders there. Names the
// rules protect (branch and folder names) are compared ignoring case everywhere.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/bau/Chatlisteneintrag.h"
#include "modell/bau/ReinigungsChat.h"
#include "plattform/Json.h"
#include "modell/bau/ReinigungsEingabe.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

class Reinigung {
public:
    static constexpr std::size_t HoechstensZiele = 100;
    static constexpr std::array<std::string_view, 3> GeschuetzteZweige{"main", "master", "HEAD"};
    static constexpr std::array<std::string_view, 1> GeschuetzteOrdner{"Orvane-wt-qov-ansicht"};
    static constexpr std::string_view Marke = ".steuerhof-reinigen";
    static constexpr plattform::Dauer LaengsteWartezeit = std::chrono::hours(24);

    // The input, or nothing when it is missing, unreadable or fails Pruefe.
    static std::optional<ReinigungsEingabe> Lies(std::optional<std::string_view> text);
    // The order input as the model JSON that Lies reads back (ReinigungSchreiben.cpp).
    static std::string Schreibe(const ReinigungsEingabe& eingabe);
    // The message of the first problem, or nothing for a valid order.
    static std::optional<std::string> Pruefe(const ReinigungsEingabe& eingabe);
    static std::optional<std::string> ZielFehler(const std::optional<Reinigungsziel>& ziel);

    static bool GueltigerZweig(std::optional<std::string_view> zweig);
    static bool IstAbsolut(std::optional<std::string_view> pfad);
    static std::vector<std::string> Teile(std::string_view pfad);
    // "/" separators, no trailing "/" ("/" for nothing left), lower case where the path's file
    // system ignores letter case.
    static std::string Norm(std::string_view pfad);
    // Whether `innen` lies strictly below `aussen`.
    static bool Unter(std::string_view innen, std::string_view aussen);
    // Whether the file system of the path ignores letter case.
    static bool OhneFall(std::string_view pfad);

    // Why the target must not be cleaned, or nothing when it may be.
    static std::optional<std::string> Schutz(std::string_view ziel, const std::vector<std::string>& wurzeln,
                                             const std::vector<std::string>& checkouts, bool marke);
    // Why an active chat owns the target, or nothing when none does.
    static std::optional<std::string> Besitz(const Reinigungsziel& ziel, const std::vector<ReinigungsChat>& chats,
                                             std::optional<std::string_view> sitzung);
    // The same for a chat list that may have failed to read: then every target counts as owned.
    static std::optional<std::string> Besitz(const Reinigungsziel& ziel,
                                             const std::optional<std::vector<ReinigungsChat>>& chats,
                                             std::optional<std::string_view> sitzung);

    // The chats of the service's list. Nothing when the text cannot be read as such a list, so
    // that a failed query never passes for a project without chats; "[]" gives an empty list.
    static std::optional<std::vector<ReinigungsChat>> ChatsAusJson(std::optional<std::string_view> text);
    // One element of that list (an object): none when it names no chat (no "chat" object, no or
    // an empty "sitzungsId"). "sitzungsId" and "zustand" that are not texts and a "belegung" that
    // is neither an object nor null raise UngueltigeDaten; other members that are not texts count
    // as absent.
    static std::optional<Chatlisteneintrag> ChatAusElement(const plattform::JsonWert& element);

    // The wait before the next attempt on locked files, or nothing once the total wait would
    // exceed 24 hours.
    static std::optional<plattform::Dauer> Abstand(std::int32_t versuch, plattform::Dauer gewartet);
};

}  // namespace orvane::modell
