/*
 * Polls a child process for its exit code and, once a time limit has passed, ends its process tree
 * and raises a time-out.
 */
#include "installierer/Unixrechte.h"

#include "plattform/Fehler.h"

namespace orvane::installierer {

int Unixrechte::Warte(plattform::Prozess* p, std::chrono::milliseconds frist, std::string_view dateiname) {
    if (!p) throw plattform::ArgumentFehler("p: Der Prozess fehlt.", "p");
    const auto anfang = std::chrono::steady_clock::now();
    for (;;) {
        if (auto ende = p->Warte(std::chrono::milliseconds(200))) return ende->Code;
        // The limit is tested only after a wait, so even a limit of 0 grants one step, and an
        // overrun can last about 200 ms longer.
        if (std::chrono::steady_clock::now() - anfang > frist) {
            try {
                p->Beende(plattform::Prozess::Umfang::Baum);
            } catch (const plattform::Fehler&) {
                // The message below says what matters.
            }
            throw plattform::AbbruchFehler(
                std::string(dateiname) + " antwortete nicht innert " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(frist).count()) + " s.",
                true);
        }
    }
}

}  // namespace orvane::installierer
