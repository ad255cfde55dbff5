#pragma once

// The stand-in service as a relay between two or more helpers: it keeps the published computer
// keys, the secret transfers with their packages, the store register and the store transfers with
// their files, and moves their states as the central service does. Tests create transfers as the
// MCP tools would and read what the relay received and stored.
//
//     DienstAttrappe dienst;
//     Vermittlung relay(dienst);
//     auto id = relay.Anfordern({.Von = "pc-a", .An = "pc-b", .Ziel = "eingang", .Name = "k.pem", .Quelle = "ort"});
//     ... both helpers run rounds against dienst.Adresse() ...
//     EXPECT_EQ(relay.Geheimnis(id)->Zustand, modell::GeheimnisZustand::Abgeholt);

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modell/austausch/Ablageeintrag.h"
#include "modell/austausch/Geheimnis.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "modell/austausch/Weitergabe.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::attrappen {

class Vermittlung {
public:
    struct Nachricht {
        std::string Projekt, Von, An, Text;
    };

    // Scripts the relay's routes on `dienst`, which must outlive it.
    explicit Vermittlung(DienstAttrappe& dienst);

    // A request as the secret tools create it: a fresh Id, `Angefordert`. Returns the Id.
    std::string Anfordern(modell::Geheimnis geheimnis);
    // A delivery whose package the sending agent sealed already: `Wartet`.
    std::string Liefern(modell::Geheimnis geheimnis, std::vector<std::uint8_t> paket);
    // A store transfer as the fetch tool asks for it, with the holder's registered size and
    // checksum: `Angefordert`. Returns its number.
    std::int64_t Weitergeben(modell::Weitergabe weitergabe);
    // Adds a key entry as it stands, also a second one for the same computer.
    void SchluesselDazu(modell::RechnerSchluessel schluessel);
    void Registriere(modell::Ablageeintrag eintrag);
    // Serves these bytes for the transfer's file instead of what the holder uploaded.
    void VerfaelscheDatei(std::int64_t nr, std::string inhalt);

    std::optional<modell::Geheimnis> Geheimnis(const std::string& id) const;
    std::optional<std::vector<std::uint8_t>> Paket(const std::string& id) const;
    std::optional<modell::Weitergabe> Weitergabe(std::int64_t nr) const;
    std::vector<modell::Ablageeintrag> Register() const;
    std::vector<Nachricht> Nachrichten() const;

private:
    DienstAttrappe& dienst_;
    mutable std::mutex sperre_;
    std::vector<modell::RechnerSchluessel> schluessel_;
    std::vector<modell::Geheimnis> geheimnisse_;
    std::map<std::string, std::vector<std::uint8_t>> pakete_;
    std::vector<modell::Weitergabe> weitergaben_;
    std::map<std::int64_t, std::string> dateien_;
    std::map<std::int64_t, std::string> falsch_;
    std::vector<modell::Ablageeintrag> register_;
    std::vector<Nachricht> nachrichten_;
    std::int64_t naechsteNr_ = 1;
    int naechsteId_ = 1;
};

}  // namespace orvane::attrappen
