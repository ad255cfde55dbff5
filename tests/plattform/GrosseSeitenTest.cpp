#include "plattform/GrosseSeiten.h"

#include "plattform/Prozess.h"
#include "tests/attrappen/Sanitizer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace orvane::plattform;

namespace {

// Under the address sanitizer the heap is the sanitizer's, which takes no advice of the C library.
#if defined(ORVANE_MIT_ASAN)
constexpr bool HeapDerBibliothek = false;
#else
constexpr bool HeapDerBibliothek = true;
#endif

// A variable as the program's start gave it, before any change of the environment.
std::string ErsteUmgebung(const std::string& name) {
    std::ifstream datei("/proc/self/environ", std::ios::binary);
    std::string eintrag;
    while (std::getline(datei, eintrag, '\0'))
        if (eintrag.rfind(name + "=", 0) == 0) return eintrag.substr(name.size() + 1);
    return "(fehlt)";
}

// The heap's kilobytes in huge pages, over all of its mappings (the advice splits them).
long HeapMitGrossenSeiten() {
    std::ifstream datei("/proc/self/smaps");
    std::string zeile;
    bool heap = false;
    long kb = 0;
    while (std::getline(datei, zeile)) {
        const auto doppelpunkt = zeile.find(':');
        if (doppelpunkt == std::string::npos || zeile.find(' ') < doppelpunkt) heap = zeile.find(" [heap]") != std::string::npos;
        else if (heap && zeile.rfind("AnonHugePages:", 0) == 0) kb += std::stol(zeile.substr(14));
    }
    return kb;
}

// This test program started as a probe: it starts itself with huge pages, as a program's main
// would, and prints what it then sees, before any test runs.
[[maybe_unused]] const bool probe = [] {
    if (std::getenv("ORVANE_TEST_GROSSE_SEITEN") == nullptr) return false;
    char name[] = "probe";
    char* argv[] = {name, nullptr};
    StarteMitGrossenSeiten(argv);
    const bool neu = ErsteUmgebung("ORVANE_HEAP_TUNABLES_VORHER") != "(fehlt)";
    // Many small blocks, as a tree of objects takes them.
    std::vector<std::unique_ptr<char[]>> bloecke;
    for (int i = 0; i < 200000; ++i) {
        bloecke.emplace_back(new char[200]);
        std::fill_n(bloecke.back().get(), 200, 'x');
    }
    const char* jetzt = std::getenv("GLIBC_TUNABLES");
    std::cout << "neu=" << neu << " jetzt=" << (jetzt ? jetzt : "-")
              << " merker=" << (std::getenv("ORVANE_HEAP_TUNABLES_VORHER") != nullptr);
    if (neu && HeapDerBibliothek) std::cout << " gross=" << (HeapMitGrossenSeiten() > 0);
    std::cout << std::endl;
    std::_Exit(0);
}();

}  // namespace

// The advice leaves contents alone: buffers of every size come zeroed and keep what is written,
// and ranges smaller than a huge page or not aligned to one are accepted.
TEST(GrosseSeitenTest, PufferSindGenulltUndBleibenBeschreibbar) {
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20}) {
        std::vector<std::int32_t> v = GrosserVektor<std::int32_t>(n);
        ASSERT_EQ(v.size(), n);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](std::int32_t x) { return x == 0; })) << n;
        for (std::size_t i = 0; i < n; i += 4093) v[i] = static_cast<std::int32_t>(i);
        for (std::size_t i = 0; i < n; i += 4093) EXPECT_EQ(v[i], static_cast<std::int32_t>(i));
    }
    std::vector<char> klein(100, 'a');
    RateGrosseSeiten(klein.data() + 1, 99);
    RateGrosseSeiten(nullptr, 0);
    EXPECT_EQ(klein[1], 'a');
}

// A program starts once more with the heap on huge pages and finds the environment its caller
// gave it: no tunables, other tunables kept around the advice, and a caller's own choice of the
// advice (then no second start).
TEST(GrosseSeitenTest, NeustartGibtDemHeapGrosseSeitenUndDieUmgebungZurueck) {
    if (!SystemGibtGrosseSeiten()) GTEST_SKIP() << "Das System gibt keine großen Seiten auf Rat.";
    const std::string selbst = std::filesystem::read_symlink("/proc/self/exe").string();
    struct Fall {
        const char* name;
        std::optional<std::string> tunables;
        std::string ausgabe;
    };
    const std::string gross = HeapDerBibliothek ? " gross=1\n" : "\n";
    const std::vector<Fall> faelle = {
        {"ohne", std::nullopt, "neu=1 jetzt=- merker=0" + gross},
        {"andere", "glibc.malloc.arena_max=2", "neu=1 jetzt=glibc.malloc.arena_max=2 merker=0" + gross},
        {"eigene Wahl", "glibc.malloc.hugetlb=0",
         "neu=0 jetzt=glibc.malloc.hugetlb=0 merker=0\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto ergebnis = Prozess::Laufe({.Programm = selbst,
                                        .Umgebung = {{"ORVANE_TEST_GROSSE_SEITEN", "1"}, {"GLIBC_TUNABLES", fall.tunables}},
                                        .Zeitlimit = std::chrono::seconds(20)});
        EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
        EXPECT_EQ(ergebnis.Ausgabe, fall.ausgabe);
    }
}
