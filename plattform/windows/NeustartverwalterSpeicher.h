#pragma once

// The stand-in of the Restart Manager: files and the processes that hold them live in memory.
// Tests set the holders, and read back what the caller registered and whether every session it
// opened was ended.

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "plattform/windows/Neustartverwalter.h"

namespace orvane::plattform::windows {

class NeustartverwalterSpeicher final : public Neustartverwalter {
public:
    struct Halter {
        std::uint32_t Pid = 0;
        // UTF-16 as the system gives it; cut to 255 code units.
        std::u16string Name{};
    };

    // The processes that hold a file, in the order the manager lists them.
    void Halte(const std::u16string& datei, std::vector<Halter> halter);
    // Makes the next call of the named operation fail with `code`.
    void Scheitere(std::string operation, std::uint32_t code);

    std::uint32_t RmStartSession(std::uint32_t& sitzung, std::u16string& schluessel) override;
    std::uint32_t RmRegisterResources(std::uint32_t sitzung, const std::vector<std::u16string>& dateien) override;
    std::uint32_t RmGetList(std::uint32_t sitzung, std::uint32_t& benoetigt, std::uint32_t platz,
                            std::uint32_t& gefuellt, std::span<std::uint8_t> eintraege,
                            std::uint32_t& neustartGruende) override;
    std::uint32_t RmEndSession(std::uint32_t sitzung) override;

    // Every file registered in any session, in order.
    std::vector<std::u16string> Registriert() const;
    int Begonnen() const;
    int Offen() const;

private:
    std::uint32_t Fehler(const std::string& operation);

    mutable std::mutex mutex_;
    std::map<std::u16string, std::vector<Halter>> halter_;
    std::map<std::string, std::uint32_t> fehler_;
    std::map<std::uint32_t, std::vector<std::u16string>> sitzungen_;
    std::vector<std::u16string> registriert_;
    std::uint32_t naechste_ = 1;
    int begonnen_ = 0;
};

}  // namespace orvane::plattform::windows
