#include "plattform/GrosseSeiten.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <gnu/libc-version.h>
#endif

namespace orvane::plattform {

void RateGrosseSeiten(void* anfang, std::size_t bytes) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only whole huge pages inside the buffer: the advice applies to whole pages of the mapping.
    constexpr std::uintptr_t Seite = std::uintptr_t{2} << 20;
    const auto a = reinterpret_cast<std::uintptr_t>(anfang);
    const std::uintptr_t von = (a + Seite - 1) & ~(Seite - 1), bis = (a + bytes) & ~(Seite - 1);
    if (bytes < Seite || bis <= von) return;
    // Failure only means the pages stay small.
    (void)madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
    (void)anfang;
    (void)bytes;
#endif
}

namespace {

// The caller's value of the tunables before the start: "-" when it had none, else "=" and the value.
constexpr const char* Vorher = "ORVANE_HEAP_TUNABLES_VORHER";

#if defined(__linux__) && defined(__GLIBC__)
bool BibliothekNimmtRat() {
    // The heap's huge page tunable exists from glibc 2.35 on.
    int haupt = 0, neben = 0;
    const char* version = gnu_get_libc_version();
    if (std::sscanf(version, "%d.%d", &haupt, &neben) != 2) return false;
    return haupt > 2 || (haupt == 2 && neben >= 35);
}

// The tunables as the caller had them: `wert` null when it had none.
void SetzeTunables(const char* wert) {
    if (wert != nullptr) setenv("GLIBC_TUNABLES", wert, 1);
    else unsetenv("GLIBC_TUNABLES");
    unsetenv(Vorher);
}
#endif

}  // namespace

bool SystemGibtGrosseSeiten() noexcept {
#if defined(__linux__)
    try {
        std::ifstream datei("/sys/kernel/mm/transparent_hugepage/enabled");
        std::string zeile;
        if (!std::getline(datei, zeile)) return false;
        return zeile.find("[madvise]") != std::string::npos || zeile.find("[always]") != std::string::npos;
    } catch (...) {
        return false;
    }
#else
    return false;
#endif
}

void StarteMitGrossenSeiten(char** argv) noexcept {
#if defined(__linux__) && defined(__GLIBC__)
    try {
        if (const char* vorher = std::getenv(Vorher)) {
            // The started program: the caller's environment back.
            const std::string alt = vorher;
            SetzeTunables(alt[0] == '=' ? alt.c_str() + 1 : nullptr);
            return;
        }
        if (argv == nullptr || argv[0] == nullptr) return;
        const char* alt = std::getenv("GLIBC_TUNABLES");
        if (alt != nullptr && std::strstr(alt, "glibc.malloc.hugetlb") != nullptr) return;
        if (!BibliothekNimmtRat() || !SystemGibtGrosseSeiten()) return;
        const std::string altText = alt != nullptr ? alt : "";
        const std::string neu = altText.empty() ? "glibc.malloc.hugetlb=1" : altText + ":glibc.malloc.hugetlb=1";
        const std::string merker = alt != nullptr ? "=" + altText : "-";
        if (setenv(Vorher, merker.c_str(), 1) != 0) return;
        if (setenv("GLIBC_TUNABLES", neu.c_str(), 1) == 0) execv("/proc/self/exe", argv);
        // Not started: on as before.
        SetzeTunables(alt != nullptr ? altText.c_str() : nullptr);
    } catch (...) {
        // Without memory for the texts the program runs with small pages.
    }
#else
    (void)argv;
#endif
}

}  // namespace orvane::plattform
