/*
 * Checks how Ausstattungsleser finds out a machine's processor, graphics cards, core count and
 * memory. The text parsers get literal tool output, the Windows path gets a registry held in
 * memory, and the complete Linux read gets a process runner with prepared answers. Further tests
 * check that simultaneous first reads share one run, and that child processes get the account's
 * private temporary folder as their working folder.
 */
#include "helfer/werkzeugpflege/Ausstattungsleser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

#include "helfer/werkzeugpflege/Claudeaufruf.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

using modell::Grafikkarte;
using plattform::windows::Registerwert;
using Karten = std::vector<Grafikkarte>;

TEST(Ausstattungsleser, AusgabenDerAbfragen) {
    // The first model name line wins. Its value starts after the first colon only, which keeps the
    // later ": X", and is trimmed.
    EXPECT_EQ(Ausstattungsleser::AusCpuinfo("processor\t: 0\nmodel name\t: AMD Ryzen 9: X \nmodel name : B\n"),
              "AMD Ryzen 9: X");
    EXPECT_EQ(Ausstattungsleser::AusCpuinfo(std::nullopt), std::nullopt);
    // An audio device gives no card, and neither the revision suffix nor the carriage return
    // belongs to the name.
    EXPECT_EQ(Ausstattungsleser::AusLspci("00:02.0 VGA compatible controller: Intel UHD 630 (rev a1)\r\n"
                                          "01:00.0 3D controller: NVIDIA GA107M\n"
                                          "00:1f.3 Audio device: Intel (rev 10)\n"),
              (Karten{{.Name = "Intel UHD 630"}, {.Name = "NVIDIA GA107M"}}));
    // The number is in MiB: 8192 * 1048576 = 8589934592. A memory field that is no number keeps
    // the card without a size, while an empty name or surplus fields drop the line.
    EXPECT_EQ(Ausstattungsleser::AusNvidiaSmi("x, 8192\nRTX, n/a\n, 5\na,b,c\n"),
              (Karten{{.Name = "x", .SpeicherBytes = 8589934592}, {.Name = "RTX"}}));
    // sppci_model names the card, and _name steps in when it is absent; a blank name drops the
    // entry. MB and gb are both understood as powers of two, so 1536 MB gives 1536 * 1048576 =
    // 1610612736.
    EXPECT_EQ(Ausstattungsleser::AusSystemProfiler(
                  R"({"SPDisplaysDataType":[{"sppci_model":" M2 ","spdisplays_vram":"1536 MB"},)"
                  R"({"_name":"Ext","spdisplays_vram":"8 gb"},{"_name":"  "},{"sppci_model":"Ohne"}]})"),
              (Karten{{.Name = "M2", .SpeicherBytes = 1610612736},
                      {.Name = "Ext", .SpeicherBytes = 8589934592},
                      {.Name = "Ohne"}}));
    EXPECT_TRUE(Ausstattungsleser::AusSystemProfiler("kein json").empty());
    EXPECT_TRUE(Ausstattungsleser::AusSystemProfiler(R"({"SPDisplaysDataType":{}})").empty());
}

// lspci lines are read without the regular expression engine; the pattern they follow must give
// the same adapter for every line, whatever stands in place of its blanks and names.
TEST(Ausstattungsleser, LspciWieDasMuster) {
    const plattform::Regex muster(
        R"(^\S+\s+(?:VGA compatible controller|3D controller|Display controller):\s*(.+?)(?:\s*\(rev [0-9a-fA-F]+\))?\s*$)");
    auto vergleiche = [&](const std::string& zeile) {
        // As the reader does, the pattern sees each line without its carriage return.
        const std::string_view ohneCr = zeile.ends_with('\r') ? std::string_view(zeile).substr(0, zeile.size() - 1) : zeile;
        Karten erwartet;
        if (auto t = muster.Suche(ohneCr)) erwartet.push_back({.Name = std::string(plattform::Text::Getrimmt(*t->Gruppe(1)))});
        EXPECT_EQ(Ausstattungsleser::AusLspci(zeile), erwartet) << zeile;
    };
    const std::string vga = "00:02.0 VGA compatible controller:";
    // The name needs at least one character, so in " (rev a1)" the suffix itself becomes the name.
    // Of two suffixes only the last is cut: " Intel (rev a1) (rev b2)" gives "Intel (rev a1)".
    // Some later entries hold bytes that are not valid UTF-8; one literal is split before b
    // because b would otherwise be read as part of the hex escape.
    for (const std::string rest :
         {" Intel UHD 630 (rev a1)", " Intel (rev a1) (rev b2)", " (rev a1)", "(rev a1)", "  (rev a1)  ", " X (rev )",
          " X (rev zz)", "X(rev 1F)", " X (REV 1)", "", " ", "   ", " a) (rev 1)", " (rev a1)(rev a2)", " x (rev a1)\t\t",
          " NVIDIA\r(rev a1)", " Ünïcödé ✓ (rev 0a)", " a\xff" "b", " a\xed\xa0\x80", " \xc0\xaf", "x: y (rev 1)"})
        vergleiche(vga + rest);
    for (const std::string zeile :
         {"", "x", "VGA compatible controller: a", " 00:02.0 VGA compatible controller: a", "00:02.0 3D controllers: x",
          "00:02.0  \t Display controller: Matrox\t", "00:02.0 Audio device: Intel (rev 10)",
          "00:02.0 VGA compatible controllerX: a", "00:02.0 3D controller:x"})
        vergleiche(zeile);
    // Every code point below the last separator (and a few above) as blank, name and suffix.
    for (char32_t c = 1; c < 0x3100; ++c) {
        // A newline would split the input into two lines for the reader, and surrogates are not
        // characters that UTF-8 can encode.
        if (c == '\n' || (c >= 0xD800 && c <= 0xDFFF)) continue;
        std::string z;
        plattform::Text::HaengeAn(z, c);
        vergleiche("00:02.0" + z + "VGA compatible controller: Intel");
        vergleiche(vga + z + "Intel" + z + "(rev a1)" + z);
        vergleiche(vga + z);
        vergleiche(z + "0 Display controller: Y");
    }
    for (char32_t c : {U'\uFEFF', U'\U0001F600', U'\U0010FFFF'}) {
        std::string z;
        plattform::Text::HaengeAn(z, c);
        vergleiche(vga + " " + z + " (rev 1)" + z);
    }
}

TEST(Ausstattungsleser, RegistrierungOhneGrunddienstUndDoppelte) {
    const std::string klasse = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";
    plattform::windows::SpeicherMaschinenregister r;
    r.Setze("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString", {.Text = " Intel i7 "});
    r.Setze(klasse + "\\0000", "DriverDesc", {.Text = "Microsoft Basic Display Adapter"});
    r.Setze(klasse + "\\0001", "DriverDesc", {.Text = "Radeon"});
    // The 32-bit value has to be taken as unsigned: 0xFFFFFFFF is 4294967295, not -1.
    r.Setze(klasse + "\\0001", "HardwareInformation.MemorySize",
            {.Typ = Registerwert::Art::Zahl32, .Zahl = 0xFFFFFFFFu});
    // A second adapter of the same name must not add a second card, and the size of the first one
    // stays.
    r.Setze(klasse + "\\0002", "DriverDesc", {.Text = "Radeon"});
    r.Setze(klasse + "\\0003", "DriverDesc", {.Text = "Arc"});
    // The bytes are little endian, so the 2 at index 4 stands for 2 * 2^32 = 8589934592 bytes.
    r.Setze(klasse + "\\0003", "HardwareInformation.qwMemorySize",
            {.Typ = Registerwert::Art::Bytes, .Daten = {0, 0, 0, 0, 2, 0, 0, 0}});
    // This subkey is not a number, so its DriverDesc does not count as an adapter.
    r.Setze(klasse + "\\Properties", "DriverDesc", {.Text = "Nicht"});
    auto [prozessor, karten] = Ausstattungsleser::Windows(r);
    EXPECT_EQ(prozessor, "Intel i7");
    EXPECT_EQ(karten, (Karten{{.Name = "Radeon", .SpeicherBytes = 4294967295},
                              {.Name = "Arc", .SpeicherBytes = std::int64_t{2} << 32}}));
}

// lspci lists the NVIDIA card too, which lets the test see whether it is counted twice; other
// programs fail with code 1.
Prozessausgabe Antwort(std::string_view programm) {
    if (programm == "nvidia-smi") return {.Code = 0, .Text = "RTX 4090, 24564\n"};
    if (programm == "lspci") return {.Code = 0, .Text = "00:02.0 VGA compatible controller: Intel Arc\n"
                                                       "01:00.0 VGA compatible controller: NVIDIA AD102 (rev a1)\n"};
    return {.Code = 1};
}

TEST(Ausstattungsleser, LinuxNimmtNvidiaNurEinmal) {
    attrappen::TempOrdner ordner;
    auto cpu = ordner.Schreibe("cpuinfo", "model name\t:   \n");
    ProzessLaeufer starter = [](std::string_view p, const std::vector<std::string>&, const std::filesystem::path&,
                                std::stop_token) { return Antwort(p); };
    auto a = Ausstattungsleser::NeuLesenAsync(starter, {.Cpuinfo = cpu.string()});
    EXPECT_GT(a.Kerne, 0);
    EXPECT_GT(a.ArbeitsspeicherBytes, 0);
    EXPECT_EQ(a.Prozessor, std::nullopt);
    // 24564 MiB shifted left by 20 bits are 25757220864 bytes. The card from nvidia-smi comes
    // first with its size, and the NVIDIA line of lspci is left out in its favour.
    EXPECT_EQ(*a.Grafik, (Karten{{.Name = "RTX 4090", .SpeicherBytes = std::int64_t{24564} << 20}, {.Name = "Intel Arc"}}));
    EXPECT_THROW(Ausstattungsleser::NeuLesenAsync(ProzessLaeufer{}), plattform::ArgumentFehler);
}

TEST(Ausstattungsleser, ZweiErsteAufrufeLesenEinmal) {
    std::atomic<int> laeufe = 0;
    ProzessLaeufer starter = [&](std::string_view p, const std::vector<std::string>&, const std::filesystem::path&,
                                 std::stop_token) {
        if (p == "lspci") {
            ++laeufe;
            // The pause keeps the first read busy long enough for the second thread to call in the
            // meantime.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return Prozessausgabe{.Code = 1};
    };
    modell::Ausstattung a, b;
    {
        std::jthread eins([&] { a = Ausstattungsleser::LiesAsync(starter); });
        std::jthread zwei([&] { b = Ausstattungsleser::LiesAsync(starter); });
    }
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(a.Grafik, b.Grafik);  // the one shared record
    // A later call is answered from the kept result. That result outlives the call, so an earlier
    // LiesAsync elsewhere in the same process could leave the count at 0.
    Ausstattungsleser::LiesAsync(starter);
    EXPECT_EQ(laeufe, 1);
}

// The probes and the Claude call without a home never work in the shared temporary folder, where
// another account may have put what a program reads from its working folder.
TEST(Ausstattungsleser, ChildrenWorkInTheAccountsOwnFolderNotInTheSharedOne) {
    attrappen::TempOrdner ordner;
    plattform::Ordner::Umlenkung umlenkung{{.Temp = ordner / "tmp", .Cache = ordner / "cache"}};
    std::filesystem::create_directories(ordner / "tmp");
    std::filesystem::path gesehen;
    ProzessLaeufer starter = [&](std::string_view, const std::vector<std::string>&, const std::filesystem::path& o,
                                 std::stop_token) {
        gesehen = o;
        return Prozessausgabe{.Code = 0, .Text = "x"};
    };
    EXPECT_EQ(Ausstattungsleser::LaufeAsync(starter, "lspci", {}, {}), "x");
    EXPECT_EQ(gesehen, plattform::Privattemp::Wurzel());

    const char* heim = std::getenv("HOME");
    // Copied, because the pointer from getenv may no longer be valid once the environment changes.
    const std::optional<std::string> vorher = heim ? std::optional<std::string>(heim) : std::nullopt;
    ::unsetenv("HOME");
    // Taken while HOME is unset but checked only after it is restored, so the check runs with the
    // environment back in place.
    const auto ohneHeim = Claudeaufruf::Arbeitsordner();
    vorher ? ::setenv("HOME", vorher->c_str(), 1) : ::unsetenv("HOME");
    EXPECT_EQ(ohneHeim, plattform::Privattemp::Wurzel());
}

}  // namespace
}  // namespace orvane::helfer
