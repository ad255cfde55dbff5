#pragma once

// Clean-up handed to the helper instead of deleting: the agent names worktrees, branches,
// folders and files (or everything the branch check reports as removable), the tool checks them
// and that the executing computer takes clean-up orders, and creates a build order of kind
// "reinigen" whose input is the clean-up input as JSON text. Two more tools show the project's
// clean-up orders and abort an open one.
//
// The arguments are read leniently: lists come as JSON arrays, as JSON text inside a string, or
// as text separated by commas, semicolons and line breaks; numbers may come as strings and
// yes/no as words.

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mcp/werkzeuge/Werkzeugklasse.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/Reinigungsziel.h"

namespace orvane::mcp {

class ReinigungsWerkzeuge : public Werkzeugklasse {
public:
    static constexpr std::string_view Vorschrift = "reinigen";
    static constexpr std::string_view Schluss = " Zeilen mehr; mit nr einzeln)";
    static constexpr std::size_t Tiefe = 4;

    ReinigungsWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel = {});

    std::vector<Werkzeug> Alle() const override;

    std::string ReinigenAsync(const plattform::JsonWert& argumente, std::stop_token stop) const;
    std::string StandAsync(const std::optional<std::string>& nr, std::stop_token stop) const;
    std::string AbbrechenAsync(const std::optional<std::string>& nr, std::stop_token stop) const;

    // The removable candidates of this computer's repository as targets, and how many others
    // were left alone.
    std::pair<std::vector<modell::Reinigungsziel>, std::size_t> DarfWegAsync(const std::string& projekt,
                                                                             const std::optional<std::string>& sitzung,
                                                                             bool nurInMain,
                                                                             std::stop_token stop) const;

    // A JSON string, or the JSON text of a number; none otherwise.
    static std::optional<std::string> Text(const plattform::JsonWert& argumente, std::string_view name);
    // true/"ja"/"true"/"1" and false/"nein"/"false"/"0"; none for anything else.
    static std::optional<bool> Ja(const plattform::JsonWert& argumente, std::string_view name);
    // The texts of a list argument (see the file comment); JsonFehler for unreadable JSON text.
    static std::vector<std::string> Texte(const plattform::JsonWert& argumente, std::string_view name);
    static void Sammle(const plattform::JsonWert& wert, std::size_t ebene, std::vector<std::string>& aus);

    // "Nr <nr> auf <computer>: <state> (angelegt dd.MM. HH:mm)".
    static std::string Kopf(const modell::Bauauftrag& auftrag);
    // Running and its log holds "[Reinigung] wartet".
    static bool Haengt(const modell::Bauauftrag& auftrag);

private:
    std::vector<modell::Bauauftrag> ReinigungenAsync(const std::string& projekt, std::stop_token stop) const;
    static std::string Sicher(const Handler& handler);
};

}  // namespace orvane::mcp
