#include "waechter/Huelle.h"

namespace orvane::waechter {

int Huelle::HalteAsync(const std::function<std::optional<int>()>& starte) {
    for (;;) {
        auto code = starte();
        if (!code) return 1;
        if (*code != Uebergabe) return *code;
    }
}

}  // namespace orvane::waechter
