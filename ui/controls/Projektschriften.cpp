/*
 * Keeps a process-wide list of resource containers and one connected font library, and loads the
 * fonts of the former into the latter. Trage and Verbinde may come in either order: each stores
 * its part and reads the other's under the same lock, so the later call does the loading. Both
 * pass on to LadeIn, which filters and sorts the resource names, reads each one through Lies and
 * registers the bytes. Null arguments to Trage and LadeIn throw, whereas unreadable or oversized
 * resources are reported to the library and skipped.
 */
#include "ui/controls/Projektschriften.h"

#include <algorithm>
#include <mutex>

#include "plattform/Fehler.h"
#include "ui/text/Schriftbibliothek.h"

namespace orvane::ui {

namespace {

constexpr std::string_view Vorsilbe = "OrvaneUI.Schrift/";

// Both members own what they point to: containers stay listed once added, and the library is held
// until Verbinde replaces it.
struct Register {
    std::mutex Sperre;
    std::vector<std::shared_ptr<const Ressourcenbehaelter>> Behaelter;
    std::shared_ptr<Schriftbibliothek> Bibliothek;
};

// A function-local static is built on first use, so the register exists no matter how early it is
// called.
Register& reg() {
    static Register r;
    return r;
}

std::string quelleVon(const Ressourcenbehaelter& b) {
    auto name = b.VollerName();
    return name ? *name : "?";
}

// The limit of 64 * 1024 * 1024 bytes yields "64" here; the integer division would round a limit
// that is not a whole number of MB down.
const std::string grossText = "Grösser als " + std::to_string(Projektschriften::HoechstBytes / (1024 * 1024)) +
                              " MB; übergangen.";

}  // namespace

bool Projektschriften::IstSchriftressource(const std::string& name) {
    // The comparison is case-sensitive, and a name consisting of the prefix alone also passes.
    return name.size() >= Vorsilbe.size() && name.compare(0, Vorsilbe.size(), Vorsilbe) == 0;
}

void Projektschriften::Trage(std::shared_ptr<const Ressourcenbehaelter> behaelter) {
    if (!behaelter) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "assembly");
    std::shared_ptr<Schriftbibliothek> bibliothek;
    {
        std::lock_guard lock(reg().Sperre);
        reg().Behaelter.push_back(behaelter);
        // The copy keeps the library alive after the lock is released. Loading under the lock
        // would deadlock if it led back into Trage or Verbinde, since std::mutex is not recursive.
        bibliothek = reg().Bibliothek;
    }
    if (bibliothek) LadeIn(behaelter.get(), bibliothek.get());
}

void Projektschriften::Verbinde(const std::shared_ptr<Schriftbibliothek>& bibliothek) {
    std::vector<std::shared_ptr<const Ressourcenbehaelter>> stand;
    {
        std::lock_guard lock(reg().Sperre);
        reg().Bibliothek = bibliothek;
        stand = reg().Behaelter;
    }
    // Connecting null disconnects: containers added afterwards are only listed until a library is
    // connected again.
    if (!bibliothek) return;
    for (const auto& b : stand) LadeIn(b.get(), bibliothek.get());
}

std::int32_t Projektschriften::LadeIn(const Ressourcenbehaelter* assembly, Schriftbibliothek* bibliothek) {
    if (assembly == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "assembly");
    if (bibliothek == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "bibliothek");
    std::vector<std::string> namen;
    try {
        namen = assembly->Namen();
    } catch (const plattform::EinAusgabeFehler& e) {
        bibliothek->Melde(quelleVon(*assembly), std::string("Die Ressourcen der Assembly sind nicht lesbar: ") + e.what());
        return 0;
    } catch (const plattform::NichtUnterstuetzt& e) {
        bibliothek->Melde(quelleVon(*assembly), std::string("Die Ressourcen der Assembly sind nicht lesbar: ") + e.what());
        return 0;
    }
    // Sorting also makes the choice of fonts under the limit independent of the order in which the
    // container lists its names.
    std::sort(namen.begin(), namen.end());  // ordinal: byte order of UTF-8 keeps code-point order
    int genommen = 0;
    std::int32_t geladen = 0;
    for (const auto& name : namen) {
        if (!IstSchriftressource(name)) continue;
        // The limit counts attempts, not successes, because the counter rises before the read.
        // With 256 allowed, the 257th font resource triggers one message and ends the loop, even
        // if some earlier ones failed; other resources do not count.
        if (genommen == HoechstSchriften) {
            bibliothek->Melde(quelleVon(*assembly), "Mehr als " + std::to_string(HoechstSchriften) +
                                                        " Schriften im Projekt; die weiteren werden übergangen.");
            break;
        }
        ++genommen;
        auto bytes = Lies(*assembly, name, *bibliothek);
        if (!bytes) continue;
        // The result counts resources whose registration gave a positive first value; it does not
        // add those values up.
        if (bibliothek->Registriere(*bytes, name, SchriftHerkunft::Eigen, true).first > 0) ++geladen;
    }
    return geladen;
}

std::shared_ptr<std::vector<std::uint8_t>> Projektschriften::Lies(const Ressourcenbehaelter& assembly,
                                                                  const std::string& name,
                                                                  Schriftbibliothek& bibliothek) {
    try {
        auto strom = assembly.Oeffne(name);
        if (!strom) return nullptr;
        // A known length lets an oversized resource be refused before anything is read. The length
        // is optional, so the loop below checks again.
        if (auto laenge = strom->Laenge(); laenge && *laenge > HoechstBytes) {
            bibliothek.Melde(name, grossText);
            return nullptr;
        }
        auto puffer = std::make_shared<std::vector<std::uint8_t>>();
        std::vector<std::uint8_t> stueck(Stueck);
        for (;;) {
            const std::size_t n = strom->Lies(stueck);
            if (n == 0) break;
            // Tested before appending, so the buffer never grows past the limit; a resource of
            // exactly HoechstBytes is accepted.
            if (static_cast<std::int64_t>(puffer->size() + n) > HoechstBytes) {
                bibliothek.Melde(name, grossText);
                return nullptr;
            }
            // A read may fill only part of the chunk, so just the first n bytes are taken.
            puffer->insert(puffer->end(), stueck.begin(), stueck.begin() + static_cast<std::ptrdiff_t>(n));
        }
        return puffer;
    } catch (const plattform::EinAusgabeFehler& e) {
        bibliothek.Melde(name, std::string("Nicht lesbar: ") + e.what());
    } catch (const plattform::NichtUnterstuetzt& e) {
        bibliothek.Melde(name, std::string("Nicht lesbar: ") + e.what());
    } catch (const plattform::ZugriffVerweigert& e) {
        bibliothek.Melde(name, std::string("Nicht lesbar: ") + e.what());
    }
    // Reached after a reported read error; whatever had been read until then is discarded.
    return nullptr;
}

}  // namespace orvane::ui
