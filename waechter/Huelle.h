#pragma once

#include <functional>
#include <optional>

namespace orvane::waechter {

// The outer hull after a hand-over: it starts the new watchdog build again whenever that ends
// with 75 (a further hand-over) and otherwise passes its exit code on; 1 when none was started.
class Huelle {
public:
    static constexpr int Uebergabe = 75;
    static int HalteAsync(const std::function<std::optional<int>()>& starte);
};

}  // namespace orvane::waechter
