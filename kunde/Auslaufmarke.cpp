#include "kunde/Auslaufmarke.h"

#include <sys/stat.h>

#include "plattform/Text.h"

namespace orvane::kunde {

std::optional<std::string> Auslaufmarke::AusArgumenten(const std::vector<std::string>& argumente) {
    for (std::size_t i = 0; i + 1 < argumente.size(); ++i)
        if (argumente[i] == "--auslauf" && !plattform::Text::IstLeer(argumente[i + 1])) return argumente[i + 1];
    return std::nullopt;
}

bool Auslaufmarke::Gilt(const std::optional<std::string>& pfad, const plattform::DatumZeit& jetzt) {
    if (!pfad) return false;
    struct stat angaben {};
    if (::stat(pfad->c_str(), &angaben) != 0) return false;
    auto geschrieben = plattform::DatumZeit::AusUnixSekunden(angaben.st_mtim.tv_sec) +
                       plattform::Dauer(std::chrono::nanoseconds(angaben.st_mtim.tv_nsec));
    auto abstand = jetzt - geschrieben;
    auto grenze = plattform::Dauer(std::chrono::seconds(300));
    return abstand < grenze && abstand > -grenze;
}

}  // namespace orvane::kunde
