#pragma once

// A process runner that runs nothing: it records each call and answers from a table keyed by the
// joined arguments (everything else gives code 0 and no output).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "einrichtung/IProzesse.h"

namespace orvane::einrichtung::test {

class AufzeichnendeProzesse : public IProzesse {
public:
    // "systemctl --user daemon-reload" and so on, in call order.
    std::vector<std::string> Aufrufe{};
    std::map<std::string, ProzessErgebnis> Antworten{};
    // Sees each call's arguments while the call runs (to look at files that live only then).
    std::function<void(const std::vector<std::string>&)> Beobachter{};

    ProzessErgebnis LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                               std::stop_token) override {
        std::string aufruf = programm;
        for (const auto& argument : argumente) aufruf += " " + argument;
        Aufrufe.push_back(aufruf);
        if (Beobachter) Beobachter(argumente);
        const auto antwort = Antworten.find(aufruf);
        return antwort == Antworten.end() ? ProzessErgebnis{} : antwort->second;
    }
    void StarteGeloest(const std::string& programm, const std::vector<std::string>& argumente) override {
        LaufeAsync(programm, argumente, {});
    }
    std::optional<std::string> Finde(std::string_view name) override { return std::string(name); }
};

}  // namespace orvane::einrichtung::test
