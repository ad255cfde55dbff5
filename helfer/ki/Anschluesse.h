#pragma once

// The chat-completion endpoints the operator lists in the settings under `anschluesse`. Each
// usable one is offered as the capability "faehigkeit-<name>"; capability questions and local AI
// calls ask it one question and get its text answer.
//
// The key of an endpoint is read anew for every question and travels only as the request's
// bearer credential, and only over https or to this computer: a key never crosses the network in
// the clear. On this computer every account reaches the loopback addresses, so a question goes
// there only when the listener belongs to an account the operator trusts; another login
// account's listener gets neither the key nor the question.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "kunde/HelferEinstellungen.h"
#include "plattform/Http.h"

namespace orvane::helfer {

class Anschluesse {
public:
    // The interface kinds understood.
    static constexpr std::string_view Arten[] = {"openai"};
    // The time limit of a capability question.
    static constexpr std::chrono::minutes Frist{10};

    // `http` carries the client options (no time limit: callers bound each question).
    explicit Anschluesse(kunde::HelferEinstellungen einstellungen, plattform::HttpOptionen http = {});
    ~Anschluesse();
    Anschluesse(const Anschluesse&) = delete;
    Anschluesse& operator=(const Anschluesse&) = delete;

    // "faehigkeit-<name>" of every entry of a known kind whose capability name is a valid rule
    // name, in the order of the settings map.
    std::vector<std::string> Angebot() const;
    // The entry of that name when its kind is known.
    std::optional<kunde::Anschluss> Fuer(std::string_view name) const;
    // Asks the entry one question; the answer text.
    std::string FrageAsync(const std::optional<kunde::Anschluss>& eintrag, std::string_view frage,
                           std::stop_token stop) const;
    // The entry's key from its key file, or none.
    static std::optional<std::string> Schluessel(const kunde::Anschluss& eintrag);
    // Whether a key may go to the address: https, or a loopback host.
    static bool SchluesselErlaubt(std::string_view adresse);
    void Dispose();

private:
    const plattform::Http& Client(const std::string& adresse) const;

    kunde::HelferEinstellungen einstellungen_;
    plattform::HttpOptionen optionen_;
    // One client per endpoint address: a client only talks to its own scheme, host and port.
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::unique_ptr<plattform::Http>> clients_;
};

}  // namespace orvane::helfer
