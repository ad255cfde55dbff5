#pragma once

// The Windows Restart Manager as the helper uses it: which processes hold a set of files open.
// This machine has no Restart Manager, so the helper talks to this interface of its own, written
// from what the clean-up expects of it; `NeustartverwalterSpeicher` is the stand-in that keeps
// its holders in memory.
//
// The four calls mirror the system's: each answers a Windows error code, 0 for success. A session
// is opened, the files are registered (no applications, no services), the list of holders is
// asked for into a caller's buffer of `RM_PROCESS_INFO` entries, and the session is ended.
//
// Entry layout (the published structure, 668 bytes): the process id as a 32-bit little-endian
// number at offset 0, the start time at offset 4 (8 bytes, not read here), the application name
// as 256 UTF-16 code units ended by a NUL at offset 12, followed by the service name, the
// application kind and status, the session id and the restartable flag.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvane::plattform::windows {

class Neustartverwalter {
public:
    static constexpr std::uint32_t ErfolgCode = 0;
    // ERROR_MORE_DATA: the buffer was too small; the needed count is set.
    static constexpr std::uint32_t MehrDaten = 234;
    static constexpr std::size_t EintragGroesse = 668;
    static constexpr std::size_t PidStelle = 0;
    static constexpr std::size_t NameStelle = 12;
    static constexpr std::size_t NameLaenge = 256;
    static constexpr std::size_t SchluesselLaenge = 33;

    virtual ~Neustartverwalter() = default;

    // Opens a session; `schluessel` receives the session key (at most 32 characters).
    virtual std::uint32_t RmStartSession(std::uint32_t& sitzung, std::u16string& schluessel) = 0;
    virtual std::uint32_t RmRegisterResources(std::uint32_t sitzung, const std::vector<std::u16string>& dateien) = 0;
    // `platz` entries fit into `eintraege` (platz × 668 bytes); `benoetigt` receives the number of
    // holders, `gefuellt` the number of entries written.
    virtual std::uint32_t RmGetList(std::uint32_t sitzung, std::uint32_t& benoetigt, std::uint32_t platz,
                                    std::uint32_t& gefuellt, std::span<std::uint8_t> eintraege,
                                    std::uint32_t& neustartGruende) = 0;
    virtual std::uint32_t RmEndSession(std::uint32_t sitzung) = 0;
};

}  // namespace orvane::plattform::windows
