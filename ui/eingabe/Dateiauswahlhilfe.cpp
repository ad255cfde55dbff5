/*
 * Cleans up a proposed start folder for a picker purely as text: the disk is not consulted, so the
 * result need not exist.
 */
#include "ui/eingabe/Dateiauswahlhilfe.h"

#include <filesystem>

#include "plattform/Text.h"

namespace orvane::ui {

std::optional<std::string> Dateiauswahlhilfe::Startpfad(const std::optional<std::string>& pfad) {
    using plattform::Text;
    // Null and empty must be ruled out first, because the next test calls front().
    if (Text::IstNullOderLeer(pfad) || Text::Laenge(*pfad) > Hoechstlaenge) return std::nullopt;
    if (pfad->front() != '/' || !Text::IstGueltigesUtf8(*pfad) || pfad->find('\0') != std::string::npos)
        return std::nullopt;
    try {
        return std::filesystem::path(*pfad).lexically_normal().string();
    } catch (...) {
        return std::nullopt;  // the path library refused it: as malformed
    }
}

}  // namespace orvane::ui
