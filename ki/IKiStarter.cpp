/*
 * The default way to run an agent with its output in a file: the whole run ends before anything is
 * written.
 */
#include "ki/IKiStarter.h"

#include "plattform/Datei.h"

namespace orvane::ki {

KiLauf IKiStarter::LaufeInDateiAsync(const std::string& programm, const std::vector<std::string>& argumente,
                                     const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                                     const std::filesystem::path& ausgabedatei, std::stop_token abbruch) const {
    auto lauf = LaufeAsync(programm, argumente, ordner, zeitlimit, abbruch);
    plattform::Datei::Ersetze(ausgabedatei, lauf.Ausgabe);
    // The swap releases the buffer, where clear() could keep its capacity.
    std::string{}.swap(lauf.Ausgabe);
    return lauf;
}

}  // namespace orvane::ki
