#pragma once

#include "ki/IKiStarter.h"

namespace orvane::ki {

// Starts the program without a shell in its own process group, with standard input at its end
// from the start, drains both output streams while it runs, and on the time limit or a
// cancellation ends the whole tree and discards what it printed (an output file is emptied). Keeps no state; any number of
// runs may go on at once.
class KiStarter final : public IKiStarter {
public:
    KiLauf LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                      const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                      std::stop_token abbruch) const override;
    // Standard output goes into the file without passing through memory; of the error text only
    // a tail is kept (messages use its last 1,500 characters).
    KiLauf LaufeInDateiAsync(const std::string& programm, const std::vector<std::string>& argumente,
                             const std::filesystem::path& ordner, std::chrono::milliseconds zeitlimit,
                             const std::filesystem::path& ausgabedatei, std::stop_token abbruch) const override;
};

}  // namespace orvane::ki
