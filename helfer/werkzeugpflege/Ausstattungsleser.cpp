/*
 * Gathers processor name, core count, memory and graphics adapters from the operating system.
 * LiesAsync keeps the first finished reading in a process-wide cache, while NeuLesenAsync reads
 * anew and chooses by Quelle.System between the registry, the macOS tools, and cpuinfo with
 * nvidia-smi and lspci. Program output passes through LaufeAsync into parsers that work on text
 * alone, so a missing program simply gives them an empty string. What they find is put into one
 * record and shortened before it is returned.
 */
#include "helfer/werkzeugpflege/Ausstattungsleser.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <thread>

#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugwege/Werkzeugplattform.h"
#include "modell/ressourcen/Ausstattungen.h"
#include "plattform/Privattemp.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::Grafikkarte;
using plattform::Text;

namespace {

constexpr const char* Prozessorschluessel = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
// The device class of display adapters. Its subkeys with purely numeric names stand for one
// adapter entry each, which is why Windows() skips other names.
constexpr const char* Anzeigeklasse =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e968-e325-11ce-bfc1-08002be10318}";

// This lock guards only the cached value and is held just long enough to copy it. lesesperre is
// held for a whole reading and is taken first, so callers never wait here for a running child
// process.
std::mutex zwischenspeicherSperre;
std::mutex lesesperre;
std::optional<modell::Ausstattung> zwischenspeicher;

// Digits only, within 64 bits (signed).
std::optional<std::int64_t> Ziffern(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto ziffer = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the product cannot overflow. After 922337203685477580 a
        // final 7 still passes and gives INT64_MAX, while an 8 lowers the bound to
        // 922337203685477579 and is refused.
        if (wert > (static_cast<std::uint64_t>(INT64_MAX) - ziffer) / 10) return std::nullopt;
        wert = wert * 10 + ziffer;
    }
    return static_cast<std::int64_t>(wert);
}

std::int32_t Kerne() {
    cpu_set_t satz;
    // Counts the processors this process may run on, not those built in: pinned to 2 of 16 it
    // reports 2. If the call fails, the fallback may itself return 0 for unknown, hence the
    // minimum of 1.
    if (sched_getaffinity(0, sizeof satz, &satz) == 0) return CPU_COUNT(&satz);
    return static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// Physical memory, or the lower limit of the process's control group.
std::int64_t Arbeitsspeicher() {
    const long seiten = sysconf(_SC_PHYS_PAGES);
    const long groesse = sysconf(_SC_PAGESIZE);
    // The cast comes before the multiplication so that it is done in 64 bits. 0 stands for
    // unknown, and any positive group limit then takes its place.
    std::int64_t bytes = seiten > 0 && groesse > 0 ? static_cast<std::int64_t>(seiten) * groesse : 0;
    try {
        // Without a limit the file holds the word "max", which Ziffern refuses, so the physical
        // size stands. A file that cannot be read has the same effect.
        if (auto grenze = Ziffern(Text::Getrimmt(plattform::Datei::LiesText("/sys/fs/cgroup/memory.max"))))
            if (*grenze > 0 && (bytes == 0 || *grenze < bytes)) bytes = *grenze;
    } catch (const plattform::Fehler&) {
    }
    return bytes;
}

// Reads the lowest `breite` bytes and ignores any beyond them. With width 4 the bytes 00 00 00 80
// give 0x80000000, that is 2147483648, and the result stays positive because it is widened from an
// unsigned value.
std::optional<std::int64_t> LittleEndian(const std::vector<std::uint8_t>& daten, std::size_t breite) {
    if (daten.size() < breite) return std::nullopt;
    std::uint64_t wert = 0;
    for (std::size_t i = breite; i-- > 0;) wert = (wert << 8) | daten[i];
    return breite == 8 ? static_cast<std::int64_t>(wert) : static_cast<std::int64_t>(wert & 0xFFFFFFFFu);
}

// The 64-bit entry is asked first because the older 32-bit one cannot express 4 GiB or more. A
// numeric 0 in the first falls through to the second. Byte values are returned as read, so the
// caller still has to drop results that are not positive.
std::optional<std::int64_t> Videospeicher(const plattform::windows::Maschinenregister& r, const std::string& schluessel) {
    using Art = plattform::windows::Registerwert::Art;
    if (auto q = r.Wert(schluessel, "HardwareInformation.qwMemorySize")) {
        if (q->Typ == Art::Zahl64 && static_cast<std::int64_t>(q->Zahl) >= 1) return static_cast<std::int64_t>(q->Zahl);
        if (q->Typ == Art::Bytes)
            if (auto w = LittleEndian(q->Daten, 8)) return w;
    }
    if (auto d = r.Wert(schluessel, "HardwareInformation.MemorySize")) {
        if (d->Typ == Art::Zahl32 && (d->Zahl & 0xFFFFFFFFu) != 0) return static_cast<std::int64_t>(d->Zahl & 0xFFFFFFFFu);
        if (d->Typ == Art::Bytes) return LittleEndian(d->Daten, 4);
    }
    return std::nullopt;
}

std::vector<Grafikkarte> OhneNvidia(std::vector<Grafikkarte> karten) {
    std::erase_if(karten, [](const Grafikkarte& k) { return Text::EnthaeltOhneFall(k.Name, "NVIDIA"); });
    return karten;
}

// `\s` of the lspci pattern below as PCRE2 reads it in Unicode mode: the separators (Zs, Zl, Zp),
// the controls from tab to carriage return, the next-line control and the Mongolian vowel
// separator.
bool IstMusterleerraum(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IstHexziffer(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The first group of an lspci line (without line feed) as the pattern
//   ^\S+\s+(?:VGA compatible controller|3D controller|Display controller):\s*(.+?)(?:\s*\(rev [0-9a-fA-F]+\))?\s*$
// matches it (PCRE2, Unicode mode, malformed UTF-8 never matching); none when it does not. Read by
// hand because the offer report reads lspci every few minutes, and the regular expression engine
// would be mapped into the idle helper for that alone; a test compares both over many lines.
//
// The pattern leaves no choice but in its lazy group: after the blanks behind the class, the group
// runs up to the blanks before a closing "(rev <hex>)" when one ends the line behind at least one
// character of the group, else up to the blanks at the line's end. A line that ends in blanks
// alone there gets its last blank as the group, which the lazy group must hold at least.
std::optional<std::string_view> LspciName(std::string_view zeile) {
    if (!Text::IstGueltigesUtf8(zeile)) return std::nullopt;
    // The code points and where each begins; one place more for the end.
    std::vector<char32_t> z;
    // Maps a code point index to its byte offset, because matching counts code points while the
    // result is cut from the bytes. The extra last entry lets a group end at the end of the line
    // without a special case.
    std::vector<std::size_t> ab;
    for (std::size_t pos = 0; pos < zeile.size();) {
        ab.push_back(pos);
        z.push_back(Text::NaechstesZeichen(zeile, pos));
    }
    const std::size_t n = z.size();
    ab.push_back(zeile.size());
    std::size_t i = 0;
    while (i < n && !IstMusterleerraum(z[i])) ++i;
    std::size_t j = i;
    while (j < n && IstMusterleerraum(z[j])) ++j;
    // The line must start with a non-blank word, such as the slot "00:02.0", and have at least one
    // blank after it.
    if (i == 0 || j == i) return std::nullopt;
    std::size_t k = j;
    // Adding a byte length to a code point index is correct only because the class names are pure
    // ASCII.
    for (std::string_view klasse : {"VGA compatible controller:", "3D controller:", "Display controller:"})
        if (zeile.substr(ab[j]).starts_with(klasse)) k = j + klasse.size();
    if (k == j) return std::nullopt;
    std::size_t a = k;
    while (a < n && IstMusterleerraum(z[a])) ++a;
    if (a == n) {
        if (k == n) return std::nullopt;
        return zeile.substr(ab[n - 1], ab[n] - ab[n - 1]);
    }
    // Needs no lower bound: z[a] is not blank and a < n, so the loop stops there at the latest.
    std::size_t e = n;
    while (IstMusterleerraum(z[e - 1])) --e;
    std::size_t ende = e;
    if (z[e - 1] == ')') {
        std::size_t h = e - 1;
        while (h > a && IstHexziffer(z[h - 1])) --h;
        constexpr std::u32string_view Revision = U"(rev ";
        // Asks for at least one hex digit and at least one character of name before "(rev ". For
        // "X (rev 0a)" with a = 0, e is 10 and h stops at 7, the five characters before it match,
        // and ende goes from 2 to 1, leaving "X". A rest of just "(rev 0a)" has h = 5, below the
        // required 6, and stays whole as the name.
        if (h < e - 1 && h >= a + Revision.size() + 1 &&
            std::u32string_view(z.data() + h - Revision.size(), Revision.size()) == Revision) {
            ende = h - Revision.size();
            while (IstMusterleerraum(z[ende - 1])) --ende;
        }
    }
    return zeile.substr(ab[a], ab[ende] - ab[a]);
}

}  // namespace

modell::Ausstattung Ausstattungsleser::LiesAsync(const ProzessLaeufer& starter, std::stop_token stop) {
    {
        std::lock_guard sperre(zwischenspeicherSperre);
        if (zwischenspeicher) return *zwischenspeicher;
    }
    std::unique_lock lesen(lesesperre, std::defer_lock);
    // Polls instead of blocking on the mutex so that a waiting caller still notices its stop
    // request within about 5 milliseconds.
    while (!lesen.try_lock()) {
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    {
        // Looks again, because another caller may have finished the reading while this one waited.
        // Without this, every waiting caller would start the queries once more.
        std::lock_guard sperre(zwischenspeicherSperre);
        if (zwischenspeicher) return *zwischenspeicher;
    }
    // If this throws, nothing is cached and the reading lock is released, so the next caller tries
    // again.
    auto neu = NeuLesenAsync(starter, stop);
    std::lock_guard sperre(zwischenspeicherSperre);
    zwischenspeicher = neu;
    return neu;
}

modell::Ausstattung Ausstattungsleser::NeuLesenAsync(const ProzessLaeufer& starter, std::stop_token stop) {
    return NeuLesenAsync(starter, Quelle{.System = werkzeugwege::Werkzeugplattform::System()}, stop);
}

modell::Ausstattung Ausstattungsleser::NeuLesenAsync(const ProzessLaeufer& starter, const Quelle& quelle,
                                                     std::stop_token stop) {
    if (!starter) throw plattform::ArgumentFehler("Der Prozessstarter fehlt.", "starter");
    modell::Ausstattung a{.Kerne = Kerne(), .ArbeitsspeicherBytes = Arbeitsspeicher()};
    std::optional<std::string> prozessor;
    std::vector<Grafikkarte> karten;
    if (quelle.System == "windows") {
        // Without a register the processor name and the adapters stay empty, while cores and
        // memory are already filled in above.
        if (quelle.Register) std::tie(prozessor, karten) = Windows(*quelle.Register);
    } else if (quelle.System == "macos") {
        if (auto name = LaufeAsync(starter, "sysctl", {"-n", "machdep.cpu.brand_string"}, stop))
            prozessor = std::string(Text::Getrimmt(*name));
        // Replaces the figure from Arbeitsspeicher() only when the output is a positive number.
        if (auto speicher = LaufeAsync(starter, "sysctl", {"-n", "hw.memsize"}, stop))
            if (auto bytes = Ziffern(Text::Getrimmt(*speicher)); bytes && *bytes > 0) a.ArbeitsspeicherBytes = *bytes;
        karten = AusSystemProfiler(
            LaufeAsync(starter, "system_profiler", {"SPDisplaysDataType", "-json"}, stop).value_or(""));
    } else {
        // A cpuinfo that cannot be read leaves the processor open and must not stop the adapter
        // queries below.
        try {
            prozessor = AusCpuinfo(plattform::Datei::LiesText(quelle.Cpuinfo));
        } catch (const plattform::EinAusgabeFehler&) {
        } catch (const plattform::ZugriffVerweigert&) {
        }
        // Asked before lspci because it also reports the memory size, which the lspci lines do not
        // give.
        karten = AusNvidiaSmi(LaufeAsync(starter, "nvidia-smi",
                                         {"--query-gpu=name,memory.total", "--format=csv,noheader,nounits"}, stop)
                                  .value_or(""));
        auto lspci = AusLspci(LaufeAsync(starter, "lspci", {}, stop).value_or(""));
        // Cards that nvidia-smi listed would otherwise appear a second time under their lspci
        // name. If it listed none, the NVIDIA lines of lspci are kept, without memory.
        if (!karten.empty()) lspci = OhneNvidia(std::move(lspci));
        karten.insert(karten.end(), lspci.begin(), lspci.end());
    }
    if (prozessor && Text::IstLeer(*prozessor)) prozessor.reset();
    a.Prozessor = prozessor;
    a.Grafik = modell::ListeVon(std::move(karten));
    return modell::Ausstattungen::Gekuerzt(a);
}

std::optional<std::string> Ausstattungsleser::LaufeAsync(const ProzessLaeufer& starter, std::string_view programm,
                                                         const std::vector<std::string>& argumente,
                                                         std::stop_token stop) {
    // The token handed to the program combines the caller's stop request with the 20 second limit.
    // The three exception kinds caught below end like a non-zero exit code, as no output; others
    // pass through to the caller.
    Frist frist(stop, std::chrono::seconds(20));
    try {
        auto aus = starter(programm, argumente, plattform::Privattemp::Kinderordner(), frist.Token());
        if (aus.Code != 0) return std::nullopt;
        return aus.Text;
    } catch (const plattform::AbbruchFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    return std::nullopt;
}

std::pair<std::optional<std::string>, std::vector<Grafikkarte>> Ausstattungsleser::Windows(
    const plattform::windows::Maschinenregister& r) {
    using Art = plattform::windows::Registerwert::Art;
    std::optional<std::string> prozessor;
    std::vector<Grafikkarte> karten;
    // Both results are declared outside the try block, so an access or read error part way through
    // keeps what was found up to then.
    try {
        if (auto p = r.Wert(Prozessorschluessel, "ProcessorNameString"); p && p->Typ == Art::Text)
            prozessor = std::string(Text::Getrimmt(p->Text));
        for (const auto& name : r.Unterschluessel(Anzeigeklasse)) {
            if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
                continue;
            const std::string schluessel = std::string(Anzeigeklasse) + "\\" + name;
            auto d = r.Wert(schluessel, "DriverDesc");
            // Drivers described as "Microsoft ..." are left out, for example the basic display
            // adapter that Windows uses when no vendor driver is present.
            if (!d || d->Typ != Art::Text || Text::IstLeer(d->Text) || d->Text.starts_with("Microsoft ")) continue;
            std::string anzeige(Text::Getrimmt(d->Text));
            // The list is kept unique by name, so two identical cards give one entry with the
            // memory of the first.
            if (std::any_of(karten.begin(), karten.end(), [&](const Grafikkarte& k) { return k.Name == anzeige; }))
                continue;
            auto speicher = Videospeicher(r, schluessel);
            karten.push_back({.Name = anzeige, .SpeicherBytes = speicher && *speicher > 0 ? speicher : std::nullopt});
        }
    } catch (const plattform::ZugriffVerweigert&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    return {prozessor, karten};
}

// Returns at the first "model name" line, as the file repeats it for each logical processor. Only
// the first colon separates, so a value may contain further ones.
std::optional<std::string> Ausstattungsleser::AusCpuinfo(std::optional<std::string_view> text) {
    for (auto zeile : Text::Teile(text.value_or(""), '\n')) {
        auto trenner = zeile.find(':');
        if (trenner == std::string_view::npos) continue;
        if (Text::Getrimmt(zeile.substr(0, trenner)) == "model name")
            return std::string(Text::Getrimmt(zeile.substr(trenner + 1)));
    }
    return std::nullopt;
}

std::vector<Grafikkarte> Ausstattungsleser::AusLspci(std::string_view text) {
    std::vector<Grafikkarte> karten;
    for (auto zeile : Text::Teile(text, '\n')) {
        if (zeile.ends_with('\r')) zeile.remove_suffix(1);
        if (auto name = LspciName(zeile)) karten.push_back({.Name = std::string(Text::Getrimmt(*name))});
    }
    return karten;
}

std::vector<Grafikkarte> Ausstattungsleser::AusNvidiaSmi(std::string_view text) {
    std::vector<Grafikkarte> karten;
    for (auto zeile : Text::Teile(text, '\n')) {
        auto teile = Text::Teile(zeile, ',');
        if (teile.size() != 2 || Text::Getrimmt(teile[0]).empty()) continue;
        std::optional<std::int64_t> speicher;
        // The tool reports MiB: "8192" becomes 8192 << 20 = 8589934592 bytes. The bound keeps the
        // shift within 64 bits. A value that is not a number leaves the memory open but keeps the
        // card.
        if (auto mib = Ziffern(Text::Getrimmt(teile[1])); mib && *mib <= (INT64_MAX >> 20)) speicher = *mib << 20;
        karten.push_back({.Name = std::string(Text::Getrimmt(teile[0])), .SpeicherBytes = speicher});
    }
    return karten;
}

std::vector<Grafikkarte> Ausstattungsleser::AusSystemProfiler(std::string_view text) {
    static const plattform::Regex vram(R"((\d+)\s*(GB|MB))", {.GrossKleinEgal = true});
    plattform::JsonWert wurzel;
    // Output that is not JSON, including the empty text passed on after a failed query, gives an
    // empty list.
    try {
        wurzel = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler&) {
        return {};
    }
    if (!wurzel.is_object() || !wurzel.contains("SPDisplaysDataType") || !wurzel["SPDisplaysDataType"].is_array())
        return {};
    std::vector<Grafikkarte> karten;
    for (const auto& e : wurzel["SPDisplaysDataType"]) {
        if (!e.is_object()) continue;
        std::optional<std::string> name;
        // The model name is preferred, and "_name" is used only when no model string is present.
        // Entries with neither, or with a blank name, are dropped.
        if (e.contains("sppci_model") && e["sppci_model"].is_string()) name = e["sppci_model"].get<std::string>();
        else if (e.contains("_name") && e["_name"].is_string()) name = e["_name"].get<std::string>();
        if (!name || Text::IstLeer(*name)) continue;
        std::optional<std::int64_t> speicher;
        if (e.contains("spdisplays_vram") && e["spdisplays_vram"].is_string()) {
            const auto v = e["spdisplays_vram"].get<std::string>();
            if (auto t = vram.Suche(v)) {
                auto zahl = Ziffern(*t->Gruppe(1));
                // A shift of 30 stands for GB and 20 for MB: "1536 MB" gives 1536 << 20 =
                // 1610612736 bytes. Numbers too large for the shift leave the memory open.
                const int schub = Text::GleichOhneFall(*t->Gruppe(2), "GB") ? 30 : 20;
                if (zahl && *zahl <= (INT64_MAX >> schub)) speicher = *zahl << schub;
            }
        }
        karten.push_back({.Name = std::string(Text::Getrimmt(*name)), .SpeicherBytes = speicher});
    }
    return karten;
}

}  // namespace orvane::helfer
