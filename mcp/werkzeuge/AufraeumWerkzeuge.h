#pragma once

// The check before an agent deletes branches or worktrees: for each claude/* branch of the
// chat's repository (or one named branch or worktree folder) whether it may go. Branches and
// worktrees of another chat that the service still reports as active are never to be touched,
// even when their content is already in main. The reader of the chat list (`Chats`), the
// verdict rule (`Urteil`) and the candidate list serve the clean-up orders and other tool
// classes too.

#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/werkzeuge/Besitzer.h"
#include "mcp/werkzeuge/Kandidat.h"
#include "mcp/werkzeuge/Werkzeugklasse.h"

namespace orvane::mcp {

class AufraeumWerkzeuge : public Werkzeugklasse {
public:
    static constexpr std::string_view Schluss = " Zeilen mehr; mit ziel einzeln prüfen)";

    AufraeumWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort, Wurzelquelle wurzel = {});

    std::vector<Werkzeug> Alle() const override;

    std::string PruefenAsync(const std::optional<std::string>& ziel, std::stop_token stop) const;

    // The claude/* branches of the repository in git's order, each with its worktree.
    static std::vector<Kandidat> KandidatenAsync(const std::string& wurzel, std::stop_token stop = {});
    // GET api/chats of the project, the body read by `Chats`: none for 401 and 404 (no right at
    // the project, `KeinRecht`); another failure status raises HttpFehler.
    static std::optional<std::vector<Besitzer>> ChatsAsync(kunde::DienstKundeMcp& kunde, const std::string& projekt,
                                                           std::stop_token stop = {});
    static std::string KeinRecht(std::string_view projekt);

    // The service's chat list; a root that is no array gives none, malformed elements raise
    // UngueltigeDaten and unreadable JSON JsonFehler.
    static std::vector<Besitzer> Chats(std::string_view json);
    // The one-line verdict for one candidate.
    static std::string Urteil(const Kandidat& k, const std::vector<Besitzer>& chats,
                              const std::optional<std::string>& eigeneSitzung);
    // Branch short name -> worktree folder, from `git worktree list --porcelain`.
    static std::map<std::string, std::string> Worktrees(std::string_view porcelain);
    // "\" as "/", no trailing "/", lower case.
    static std::string Norm(std::string_view pfad);
};

}  // namespace orvane::mcp
