/*
 * Decides from a file's modification time alone whether the drain mark holds, and sets or removes
 * that file. The path comes from the program arguments, and the current time is passed in by the
 * caller.
 */
#include "kunde/Auslaufmarke.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::kunde {

std::optional<std::string> Auslaufmarke::AusArgumenten(const std::vector<std::string>& argumente) {
    // Testing i + 1 keeps the following argument in range and also copes with an empty list, where
    // size() - 1 would wrap around.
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
    // Both bounds are strict: an age of 299 seconds holds, exactly 300 does not, and a file time
    // 299 seconds in the future holds too.
    return abstand < grenze && abstand > -grenze;
}

std::string Auslaufmarke::Rundreise(const plattform::DatumZeit& zeit) {
    char puffer[48];
    int versatz = zeit.VersatzMinuten();
    // The sign is printed on its own, so hours and minutes need absolute values: -90 minutes
    // become "-01:30".
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", zeit.Jahr(), zeit.Monat(),
                  zeit.Tag(), zeit.Stunde(), zeit.Minute(), zeit.Sekunde(), static_cast<long long>(zeit.BruchTicks()),
                  versatz < 0 ? '-' : '+', std::abs(versatz) / 60, std::abs(versatz) % 60);
    return puffer;
}

void Auslaufmarke::Setze(const std::filesystem::path& pfad, bool an, const plattform::DatumZeit& jetzt) {
    try {
        if (an) {
            plattform::Datei::Ersetze(pfad, Rundreise(jetzt));
        } else {
            std::error_code fehler;
            std::filesystem::remove(pfad, fehler);
        }
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    }
}

}  // namespace orvane::kunde
