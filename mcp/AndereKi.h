#pragma once

// The link to agent programs other than Claude Code (started with `--art`). They send the helper
// no hook events, and their session id is not in the environment. So the session id comes from
// the helper (the id it last saw in that kind's hooks for the chat folder), with an id of the
// process's own as fallback; and before every tool call a small event tells the helper that the
// chat is active.
//
// Both requests go through the helper client, whose short limit ends them: with the helper gone a
// tool call waits at most two limits and goes on.

#include <memory>
#include <string>
#include <vector>

#include "mcp/protokoll/Werkzeug.h"
#include "plattform/Http.h"

namespace orvane::mcp {

class AndereKi {
public:
    // A kind that is no other agent kind raises ArgumentFehler "art: codex, gemini, copilot".
    AndereKi(std::string art, std::string ordner, std::shared_ptr<const plattform::Http> helfer);

    const std::string& Art() const { return art_; }
    // Made at construction, the same for the whole process.
    const std::string& Ersatzsitzung() const { return ersatz_; }

    // The helper's session id for this folder and kind, else the fallback; never empty.
    std::string SitzungAsync() const;
    // Posts the tool event; every failure is swallowed.
    void ZeichenAsync() const;

    // Copies of the tools whose handler first posts the event, then runs the tool.
    static std::vector<Werkzeug> MitZeichen(std::shared_ptr<const AndereKi> andere,
                                            const std::vector<Werkzeug>& werkzeuge);

    // The accepted kinds joined by ", ".
    static std::string Arten();

    // Says once per process on standard error that the helper's port belongs to another account.
    static void Melde(const plattform::FremdesKonto& fremd);

private:
    std::string art_;
    std::string ordner_;
    std::shared_ptr<const plattform::Http> helfer_;
    std::string ersatz_;
};

}  // namespace orvane::mcp
