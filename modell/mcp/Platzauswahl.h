#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/ressourcen/KiAngebot.h"

namespace orvane::modell {

// Which effort levels a model of an AI offer accepts.
class Platzauswahl {
public:
    // The offer's model of that identifier, exact first, then in any letter case.
    static std::optional<KiModellwahl> Wahl(const std::optional<KiAngebot>& ki, std::optional<std::string_view> modell);
    // Null: no restriction. Empty: the effort is part of the model and is not passed apart.
    static std::optional<std::vector<std::string>> ErlaubteStufen(const std::optional<KiAngebot>& ki,
                                                                  std::optional<std::string_view> modell);
};

}  // namespace orvane::modell
