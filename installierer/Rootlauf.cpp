#include "installierer/Rootlauf.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace orvane::installierer {

namespace {

struct Grenze {
    int Art;
    const char* Name;
    // The least a run needs; RLIM_INFINITY for no limit at all.
    rlim_t Mindestens;
};

// A tool archive has hundreds of megabytes, a download may take half an hour of processor time
// and the unpacking needs memory and a few open files at once.
constexpr Grenze Grenzen[] = {
    {RLIMIT_FSIZE, "Dateigröße", RLIM_INFINITY},
    {RLIMIT_CPU, "Rechenzeit", RLIM_INFINITY},
    {RLIMIT_AS, "Adressraum", RLIM_INFINITY},
    {RLIMIT_DATA, "Datensegment", RLIM_INFINITY},
    {RLIMIT_NOFILE, "offene Dateien", 256},
};

std::string Wert(rlim_t wert) { return wert == RLIM_INFINITY ? "unbegrenzt" : std::to_string(wert); }

}  // namespace

std::optional<std::string> Rootlauf::HebeGrenzen() {
    for (const auto& g : Grenzen) {
        struct rlimit jetzt {};
        if (::getrlimit(g.Art, &jetzt) != 0) continue;
        // Raising the hard limit needs CAP_SYS_RESOURCE; without it the hard limit is what is left.
        if (jetzt.rlim_max != RLIM_INFINITY && (g.Mindestens == RLIM_INFINITY || jetzt.rlim_max < g.Mindestens)) {
            struct rlimit hoch {g.Mindestens, g.Mindestens};
            if (::setrlimit(g.Art, &hoch) == 0) continue;
        }
        struct rlimit voll {jetzt.rlim_max, jetzt.rlim_max};
        ::setrlimit(g.Art, &voll);
        if (::getrlimit(g.Art, &jetzt) != 0) continue;
        const bool reicht = g.Mindestens == RLIM_INFINITY ? jetzt.rlim_cur == RLIM_INFINITY
                                                          : jetzt.rlim_cur == RLIM_INFINITY || jetzt.rlim_cur >= g.Mindestens;
        if (!reicht)
            return std::string("Die Grenze „") + g.Name + "“ dieses Laufs steht bei " + Wert(jetzt.rlim_cur) +
                   " (nötig: " + Wert(g.Mindestens) + ") und lässt sich nicht anheben – nichts getan.";
    }
    return std::nullopt;
}

std::optional<std::string> Rootlauf::Vorbereite() {
    ::umask(022);
    std::signal(SIGXFSZ, SIG_IGN);
    return HebeGrenzen();
}

}  // namespace orvane::installierer
