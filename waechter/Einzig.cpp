#include "waechter/Einzig.h"

#include <string>

namespace orvane::waechter {

std::unique_ptr<Einzig> Einzig::Versuche(const std::filesystem::path& ordner, std::string_view name,
                                         std::optional<pid_t>* halter) {
    auto sperre = plattform::Programmsperre::Versuche(ordner / std::string(name), halter);
    if (!sperre) return nullptr;
    return std::unique_ptr<Einzig>(new Einzig(std::move(sperre)));
}

}  // namespace orvane::waechter
