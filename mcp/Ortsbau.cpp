/*
 * Turns the start folder, the git queries and the session lookup into resolvers that do their work
 * only when called. WurzelAsync starts from the root of the chat folder and refines it step by
 * step with the transcript, falling back to that root wherever a step has nothing to offer.
 */
#include "mcp/Ortsbau.h"

#include <utility>

#include "mcp/Arbeitsordner.h"
#include "mcp/Arbeitswurzel.h"
#include "plattform/Fehler.h"

namespace orvane::mcp {

Ortsbau::Ortsbau(std::shared_ptr<kunde::GitInfo> git, std::shared_ptr<const Sitzungssuche> sitzungen,
                 std::string rechner, std::string ordner, bool ohneVerlauf,
                 std::optional<std::filesystem::path> claudeOrdner)
    : git_(std::move(git)),
      sitzungen_(std::move(sitzungen)),
      rechner_(std::move(rechner)),
      ordner_(std::move(ordner)),
      ohneVerlauf_(ohneVerlauf),
      claudeOrdner_(std::move(claudeOrdner)) {
    if (!git_) throw plattform::ArgumentFehler("git: Das Git-Abfrageobjekt fehlt.");
    if (!sitzungen_) throw plattform::ArgumentFehler("sitzungen: Die Sitzungssuche fehlt.");
}

ChatOrt Ortsbau::Ort() const {
    // The lambdas hold their own copies of the pointers and the folder, so a ChatOrt may outlive
    // this object.
    return ChatOrt{
        .Projekt = [git = git_, ordner = ordner_](std::stop_token stop) { return git->ProjektAsync(ordner, stop); },
        .Sitzung = [sitzungen = sitzungen_](std::stop_token) { return sitzungen->SitzungAsync(); },
        .Rechner = rechner_,
        .Ordner = ordner_,
    };
}

Wurzelquelle Ortsbau::Wurzel() const {
    // Captures a copy of the whole object rather than `this`, so the resolver stays valid after
    // the Ortsbau is gone.
    return [kopie = *this](std::stop_token stop) { return kopie.WurzelAsync(std::move(stop)); };
}

std::optional<std::string> Ortsbau::WurzelAsync(std::stop_token stop) const {
    const auto wurzel = Arbeitswurzel::WurzelAsync(ordner_, stop);
    if (ohneVerlauf_) return wurzel;
    const auto sitzung = sitzungen_->SitzungAsync();
    if (!sitzung) return wurzel;
    const auto verlauf = Arbeitsordner::Verlauf(sitzung, claudeOrdner_ ? *claudeOrdner_ : Arbeitsordner::ClaudeOrdner());
    if (!verlauf) return wurzel;

    // The folder the agent last reported counts only when it belongs to the chat's project.
    std::optional<std::string> kandidat;
    if (const auto letzter = Arbeitsordner::LetzterOrdner(*verlauf))
        kandidat = Arbeitswurzel::ImSelbenRepoAsync(git_.get(), ordner_, *letzter, stop);
    // A reported folder that differs from the root is settled here, without the worktree choice
    // below.
    if (kandidat && wurzel && !Arbeitsordner::Gleich(*kandidat, *wurzel))
        return Arbeitswurzel::Bevorzugt(*wurzel, kandidat);

    // Reached when both agree or at least one is missing. A candidate alone can still serve as the
    // base when the chat folder has no root; with neither, the answer is none.
    const auto basis = kandidat ? kandidat : wurzel;
    if (!basis) return std::nullopt;
    return Arbeitsordner::Waehle(*basis, Arbeitswurzel::AlleWorktreesAsync(*basis, stop), verlauf);
}

}  // namespace orvane::mcp
