#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "modell/Datensatz.h"
#include "modell/bau/ZweigreviewStand.h"
#include "plattform/Zeit.h"

namespace orvane::modell {

// One branch review as the central service keeps it.
struct Zweigreview {
    std::string Projekt{};
    // The task under review.
    std::string Kennung{};
    std::string Zweig{};
    std::optional<std::string> Commit{};
    // The chat that finished the task.
    std::string Autor{};
    std::optional<std::string> AutorRechner{};
    std::optional<std::string> AutorOrdner{};
    ZweigreviewStand Stand{};
    std::int32_t Runde = 0;
    plattform::DatumZeit Gemeldet{};
    plattform::DatumZeit Geaendert{};
    // The review run's order number.
    std::optional<std::int64_t> Lauf{};
    std::optional<std::string> Reviewer{};
    // The findings of the last review.
    Liste<std::string> Befunde{};
    // The commit on main after the merge.
    std::optional<std::string> MergeCommit{};
    // Failed review attempts.
    std::int32_t Ausfaelle = 0;
    // Branch and worktree have been cleaned up.
    bool Aufgeraeumt = false;
    std::optional<std::string> Vermerk{};
    Liste<std::string> Bearbeiter{};
    bool Dringend = false;
    // The first report, kept across rounds.
    std::optional<plattform::DatumZeit> Erstgemeldet{};
    std::optional<plattform::DatumZeit> GemergedUm{};
    // The order that fetches the branch from the author's computer.
    std::optional<std::int64_t> Holauftrag{};

    ORVANE_DATENSATZ(Zweigreview, Projekt, Kennung, Zweig, Commit, Autor, AutorRechner, AutorOrdner, Stand, Runde,
                     Gemeldet, Geaendert, Lauf, Reviewer, Befunde, MergeCommit, Ausfaelle, Aufgeraeumt, Vermerk,
                     Bearbeiter, Dringend, Erstgemeldet, GemergedUm, Holauftrag)
    ORVANE_BERECHNET(Durchlauf())

    // From the first report (or this round's report) to the merge; null until merged.
    std::optional<plattform::Dauer> Durchlauf() const {
        if (!GemergedUm) return std::nullopt;
        return *GemergedUm - Erstgemeldet.value_or(Gemeldet);
    }
};

}  // namespace orvane::modell
