/*
 * Answers the four Restart Manager calls from maps in memory, keyed by session number and by file
 * name. A session collects the files registered under it, and RmGetList looks up their holders at
 * the moment of the call, so holders set after registration still show up. Starting, registering
 * and listing first consult the scripted failures; ending a session does not. One non-recursive
 * mutex guards all state, so public methods take it once and call only the unlocked helper Fehler
 * while holding it.
 */
#include "plattform/windows/NeustartverwalterSpeicher.h"

#include <algorithm>

namespace orvane::plattform::windows {

// Replaces the file's whole holder list instead of adding to it.
void NeustartverwalterSpeicher::Halte(const std::u16string& datei, std::vector<Halter> halter) {
    std::lock_guard sperre(mutex_);
    halter_[datei] = std::move(halter);
}

void NeustartverwalterSpeicher::Scheitere(std::string operation, std::uint32_t code) {
    std::lock_guard sperre(mutex_);
    fehler_[std::move(operation)] = code;
}

// Runs with mutex_ already held by the caller; locking here would deadlock. A found entry is
// erased, so a scripted failure strikes once and the retry goes through.
std::uint32_t NeustartverwalterSpeicher::Fehler(const std::string& operation) {
    auto it = fehler_.find(operation);
    if (it == fehler_.end()) return ErfolgCode;
    auto code = it->second;
    fehler_.erase(it);
    return code;
}

std::uint32_t NeustartverwalterSpeicher::RmStartSession(std::uint32_t& sitzung, std::u16string& schluessel) {
    std::lock_guard sperre(mutex_);
    if (auto code = Fehler("RmStartSession")) return code;
    sitzung = naechste_++;
    // Only the last digit goes into the key: session 12 gets "sitzung-2". Keys therefore repeat,
    // and lookups go by the number instead.
    schluessel = u"sitzung-" + std::u16string(1, static_cast<char16_t>(u'0' + sitzung % 10));
    sitzungen_[sitzung] = {};
    ++begonnen_;
    return ErfolgCode;
}

std::uint32_t NeustartverwalterSpeicher::RmRegisterResources(std::uint32_t sitzung,
                                                             const std::vector<std::u16string>& dateien) {
    std::lock_guard sperre(mutex_);
    if (auto code = Fehler("RmRegisterResources")) return code;
    auto it = sitzungen_.find(sitzung);
    if (it == sitzungen_.end()) return 87;  // ERROR_INVALID_PARAMETER
    it->second.insert(it->second.end(), dateien.begin(), dateien.end());
    // This second list outlives the session, so it can still be read after RmEndSession.
    registriert_.insert(registriert_.end(), dateien.begin(), dateien.end());
    return ErfolgCode;
}

std::uint32_t NeustartverwalterSpeicher::RmGetList(std::uint32_t sitzung, std::uint32_t& benoetigt,
                                                   std::uint32_t platz, std::uint32_t& gefuellt,
                                                   std::span<std::uint8_t> eintraege, std::uint32_t& neustartGruende) {
    std::lock_guard sperre(mutex_);
    if (auto code = Fehler("RmGetList")) return code;
    auto it = sitzungen_.find(sitzung);
    if (it == sitzungen_.end()) return 87;
    // One entry per process and file, as the manager lists a process once per resource it holds.
    std::vector<Halter> liste;
    for (const auto& datei : it->second) {
        auto h = halter_.find(datei);
        if (h != halter_.end()) liste.insert(liste.end(), h->second.begin(), h->second.end());
    }
    benoetigt = static_cast<std::uint32_t>(liste.size());
    neustartGruende = 0;
    gefuellt = 0;
    // The needed count is already set here, so the caller can retry: with 3 holders and room for 2
    // it reads 3 and comes back with 3 × 668 = 2004 bytes.
    if (liste.size() > platz || eintraege.size() < std::size_t{platz} * EintragGroesse) return MehrDaten;
    std::fill(eintraege.begin(), eintraege.end(), std::uint8_t{0});
    for (std::size_t i = 0; i < liste.size(); ++i) {
        auto* eintrag = eintraege.data() + i * EintragGroesse;
        // Lowest byte first: process id 0x1234 becomes 34 12 00 00.
        for (int b = 0; b < 4; ++b) eintrag[PidStelle + b] = static_cast<std::uint8_t>(liste[i].Pid >> (8 * b));
        // Leaves the last of the 256 units untouched, so the zero fill above ends the name.
        auto name = liste[i].Name.substr(0, NameLaenge - 1);
        for (std::size_t z = 0; z < name.size(); ++z) {
            eintrag[NameStelle + 2 * z] = static_cast<std::uint8_t>(name[z] & 0xFF);
            eintrag[NameStelle + 2 * z + 1] = static_cast<std::uint8_t>(name[z] >> 8);
        }
    }
    gefuellt = benoetigt;
    return ErfolgCode;
}

std::uint32_t NeustartverwalterSpeicher::RmEndSession(std::uint32_t sitzung) {
    std::lock_guard sperre(mutex_);
    return sitzungen_.erase(sitzung) ? ErfolgCode : 87;
}

std::vector<std::u16string> NeustartverwalterSpeicher::Registriert() const {
    std::lock_guard sperre(mutex_);
    return registriert_;
}

int NeustartverwalterSpeicher::Begonnen() const {
    std::lock_guard sperre(mutex_);
    return begonnen_;
}

int NeustartverwalterSpeicher::Offen() const {
    std::lock_guard sperre(mutex_);
    return static_cast<int>(sitzungen_.size());
}

}  // namespace orvane::plattform::windows
