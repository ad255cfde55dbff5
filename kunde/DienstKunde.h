#pragma once

// The client through which the programs reach the central service: an HTTP(S) JSON API below one
// base address, every call authorised with the computer's access key as bearer token.
//
// The operations hide HTTP from their callers. They return plain results (a record, a list, a
// text, a flag) and turn failures into an empty list, none, false or an error text, each as its
// family defines; only a few let an exception through. What is always raised: argument errors,
// use after `Dispose` (ObjektEntsorgt) and file-system errors outside the transfer operations.
//
// The client holds two HTTP clients with the same base address and Authorization header: the
// call client with a time-out for ordinary calls, and the transfer client without one for large
// streamed up- and downloads. Nothing changes after construction, so one instance serves every
// thread at once without a lock.
//
// Every operation is virtual, so that a caller or a test may put its own answer in place of one,
// and takes a stop token last. The operations are spread over one source file per family
// (DienstKunde.cpp holds construction, the shared rules and the reachability check).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kunde/StapelAus.h"
#include "modell/ModellJson.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/BauZustand.h"
#include "modell/bau/PruefAuswertung.h"
#include "modell/ressourcen/LaufVerbrauch.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"

namespace orvane::kunde {

// The outcome of a result upload: Ok, or the error text.
struct HochladeErgebnis {
    bool Ok = false;
    std::optional<std::string> Fehler{};
};

// The answer to a hand-over upload: accepted, and the number the service gave it.
struct UebergabeAnnahme {
    bool Angenommen = false;
    std::int64_t Nr = 0;
};

// A fetched hand-over package; all parts none when it was not found.
struct UebergabePaket {
    bool Gefunden = false;
    std::optional<std::string> Zweig{};
    std::optional<std::string> Notiz{};
    std::optional<std::vector<std::uint8_t>> Paket{};
};

// Whether this computer builds foreign sources in isolation, as the service sees it.
struct FremdIsoliertAntwort {
    bool Beantwortet = false;
    bool Entschieden = false;
    bool Isoliert = false;
};

// Asked with the digest of the answer's X-Sha256 header (none when missing) and the finished
// partial file before it replaces the target. False keeps the target as it was.
using ErgebnisPruefung =
    std::function<bool(const std::optional<std::string>& sha256, const std::filesystem::path& teil)>;

class DienstKunde {
public:
    static constexpr std::chrono::milliseconds StandardZeitlimit{15000};

    // `adresse` is the service's base address (`dienst` of the settings): trailing slashes are
    // reduced to one, a path prefix is kept; an address that is not an absolute http(s) address
    // raises ArgumentFehler. `aufrufZeitlimit` limits each ordinary call (tests shorten it).
    DienstKunde(std::string_view adresse, std::string_view schluessel,
                std::chrono::milliseconds aufrufZeitlimit = StandardZeitlimit);
    virtual ~DienstKunde();
    DienstKunde(const DienstKunde&) = delete;
    DienstKunde& operator=(const DienstKunde&) = delete;

    // The normalised base address, ending in exactly one "/".
    const std::string& BasisAdresse() const;

    // ---- Binary transfers (DienstKundeTransfers.cpp) ----

    virtual std::optional<std::string> WeitergabeHochladenAsync(std::int64_t nr, const std::filesystem::path& datei,
                                                                std::stop_token stop = {});
    virtual bool WeitergabeHolenAsync(std::int64_t nr, const std::filesystem::path& ziel, std::stop_token stop = {});

    // ---- Agent event batch (DienstKundeZeichen.cpp) ----

    static constexpr int SendeAngenommen = 0;
    // Refused with 400 or 404: sending the batch again will not help.
    static constexpr int SendeAbgelehnt = 1;
    // Any other status, no connection, a time-out or a cancellation: send it again later.
    static constexpr int SendeGescheitert = 2;
    // Posts one batch of agent events; one of the three codes above.
    virtual int SendeAsync(const StapelAus& stapel, std::stop_token stop = {});

    // ---- Binary transfers ----

    virtual UebergabeAnnahme UebergabeHochladenAsync(std::string_view projekt, std::string_view zielRechner,
                                                     std::string_view zweig, const std::optional<std::string>& aufgabe,
                                                     std::string_view notiz, std::span<const std::uint8_t> paket,
                                                     std::stop_token stop = {});
    virtual UebergabePaket UebergabeHolenAsync(std::int64_t nr, std::stop_token stop = {});

    // ---- Build orders (DienstKundeBauauftraege.cpp) ----

    virtual std::vector<modell::Bauauftrag> BauauftraegeAsync(std::string_view rechner, std::stop_token stop = {});
    virtual std::vector<modell::Bauauftrag> MeineBauauftraegeAsync(std::string_view rechner,
                                                                   std::stop_token stop = {});
    virtual std::optional<modell::Bauauftrag> BauauftragAsync(std::int64_t nr, std::stop_token stop = {});
    virtual void BauStandAsync(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& protokoll,
                               std::optional<std::int32_t> zeitlimitMinuten, std::stop_token stop = {});

    // ---- Reachability (this file) ----

    // Whether the service answers "api/ich" with a success status; a refused key counts as
    // unreachable.
    virtual bool ErreichbarAsync(std::stop_token stop = {});

    // ---- Build orders ----

    virtual void PruefStandAsync(std::int64_t nr, modell::BauZustand zustand, const std::optional<std::string>& protokoll,
                                 const modell::PruefAuswertung& auswertung, std::stop_token stop = {});

    // ---- Binary transfers ----

    // Streams the file as the body with its Content-Length and the digest in X-Sha256.
    virtual HochladeErgebnis ErgebnisHochladenAsync(std::int64_t nr, std::string_view name,
                                                    const std::filesystem::path& datei, std::string_view sha256,
                                                    std::stop_token stop = {});
    // Downloads into `<ziel>.teil`, resuming a partial file, and returns the answer's X-Sha256
    // (none on any failure, or when the answer carries none). With `pruefung`, the finished
    // partial file replaces the target only when the check accepts it; a refused download
    // removes the partial file, so that the next attempt starts over, and returns none.
    virtual std::optional<std::string> ErgebnisHolenAsync(std::int64_t nr, std::string_view name,
                                                          const std::filesystem::path& ziel,
                                                          const ErgebnisPruefung& pruefung, std::stop_token stop = {});
    std::optional<std::string> ErgebnisHolenAsync(std::int64_t nr, std::string_view name,
                                                  const std::filesystem::path& ziel, std::stop_token stop = {}) {
        return ErgebnisHolenAsync(nr, name, ziel, ErgebnisPruefung{}, stop);
    }
    virtual bool ErgebnisLoeschenAsync(std::int64_t nr, std::string_view name, std::stop_token stop = {});

    // The check most callers want: the digest is present and equals the file's SHA-256.
    static bool Sha256Passt(const std::optional<std::string>& sha256, const std::filesystem::path& datei);

    // ---- Build orders ----

    virtual FremdIsoliertAntwort FremdIsoliertAsync(std::string_view rechner, std::stop_token stop = {});

    virtual void VerbrauchMeldenAsync(std::int64_t nr, const modell::LaufVerbrauch& verbrauch, std::stop_token stop = {});

    // ---- Binary transfers ----

    virtual std::optional<std::vector<std::uint8_t>> AuftragsbildAsync(std::string_view projekt, std::int64_t bildNr,
                                                                       std::stop_token stop = {});

    // ---- Build orders ----

    // The order's input as the ordering program wrote it, unparsed.
    virtual std::optional<std::string> EingabeAsync(std::int64_t nr, std::stop_token stop = {});

    // Cancels pending requests; every later call raises ObjektEntsorgt.
    virtual void Dispose();

    // ---- Binary transfers ----

    virtual std::optional<std::vector<std::uint8_t>> GeheimnisPaketAsync(std::string_view id,
                                                                         std::stop_token stop = {});
    virtual std::optional<std::string> LiefernAsync(std::string_view id, std::int64_t groesse,
                                                    std::span<const std::uint8_t> paket, std::stop_token stop = {});

    // ---- Shared rules ----

    // The error text of a failed answer; 404 always gives the fixed rights text.
    static std::string Fehlertext(int status, std::string_view inhalt);
    // A relative file path as the tail of a request path: each "/"-separated piece escaped.
    static std::string Pfad(std::string_view relativ);
    // Escaped as a URI data string: everything but A-Z, a-z, 0-9, "-", ".", "_" and "~" as
    // percent-encoded UTF-8.
    static std::string Daten(std::string_view wert);

protected:
    // A GET of a JSON array of model records. Never raises for the service's sake: a failure
    // status, no answer, a time-out, a cancellation or JSON of another shape give an empty list,
    // as does a JSON null.
    template <class T>
    std::vector<T> ListeAsync(std::string_view pfad, std::stop_token stop) const {
        PruefeOffen();
        return LeerBeiFehler<plattform::JsonFehler>([&]() -> std::vector<T> {
            auto antwort = Aufruf(Anfrage("GET", std::string(pfad)), stop);
            if (!antwort.Erfolg()) return {};
            auto wert = plattform::Json::Lies(antwort.Inhalt);
            if (wert.is_null()) return {};
            return modell::ModellJson::LiesWert<std::vector<T>>(wert);
        });
    }

    // The two ways in which an operation absorbs the trouble of a service call. Both catch the
    // failures of the HTTP layer (no connection, a broken transfer, a time-out, a cancellation)
    // and the further kinds named in `Weitere`; every other exception passes on.
    //
    //     return LeerBeiFehler<plattform::JsonFehler>([&] { return Lies(Aufruf(...)); });
    //     return TextBeiFehler([&] { return Befehl(PostJson(...)); });

    // A read whose failure means "no answer": then the empty result (none, false, an empty list).
    template <class... Weitere, class F>
    static std::invoke_result_t<F&> LeerBeiFehler(F&& lesen) {
        using Ergebnis = std::invoke_result_t<F&>;
        return Fange<Ergebnis, plattform::HttpFehler, plattform::AbbruchFehler, Weitere...>(
            lesen, [](const plattform::Fehler&) { return Ergebnis{}; });
    }
    // A command whose failure is told as text: then the failure's message, as the optional error
    // text itself or made into the result by `mitText`.
    template <class... Weitere, class F, class M>
    static std::invoke_result_t<F&> TextBeiFehler(F&& senden, M&& mitText) {
        return Fange<std::invoke_result_t<F&>, plattform::HttpFehler, plattform::AbbruchFehler, Weitere...>(
            senden, [&](const plattform::Fehler& fehler) { return mitText(std::string(fehler.what())); });
    }
    template <class... Weitere, class F>
    static std::invoke_result_t<F&> TextBeiFehler(F&& senden) {
        return TextBeiFehler<Weitere...>(senden,
                                         [](std::string text) { return std::optional<std::string>(std::move(text)); });
    }

    // The store error text of a failed answer.
    static std::string AblageFehlerAsync(const plattform::HttpAntwort& antwort);

    static plattform::HttpAnfrage Anfrage(std::string methode, std::string pfad,
                                          std::optional<std::string> inhalt = std::nullopt,
                                          std::string inhaltstyp = {});

    // Raises ObjektEntsorgt after `Dispose`.
    void PruefeOffen() const;
    // Sends through the call client or the transfer client; the request ends when `stop` is
    // requested or the client is disposed.
    plattform::HttpAntwort Aufruf(const plattform::HttpAnfrage& anfrage, std::stop_token stop) const;
    plattform::HttpAntwort Transfer(const plattform::HttpAnfrage& anfrage, std::stop_token stop) const;
    // A report whose answer nobody reads: a failure status is ignored, no answer absorbed.
    void Melde(const plattform::HttpAnfrage& anfrage, std::stop_token stop) const;
    // A POST of a JSON object with the JSON content type, through the call client.
    plattform::HttpAntwort PostJson(std::string_view pfad, const plattform::JsonWert& objekt,
                                    std::stop_token stop) const;

    const plattform::Http& Aufrufe() const;
    const plattform::Http& Transfers() const;

    // Ties the caller's stop token and the client's disposal into one token for a request.
    class Verbund {
    public:
        Verbund(std::stop_token aussen, std::stop_token entsorgt);
        std::stop_token Token() const { return quelle_.get_token(); }

    private:
        struct Ausloeser {
            std::stop_source quelle;
            void operator()() const noexcept { quelle.request_stop(); }
        };
        std::stop_source quelle_;
        std::stop_callback<Ausloeser> aussen_;
        std::stop_callback<Ausloeser> entsorgt_;
    };
    Verbund Verbinde(std::stop_token stop) const;

private:
    // Runs `lauf`; a failure of one of the kinds gives `bei(failure)`.
    template <class Ergebnis, class Erste, class... Rest, class F, class B>
    static Ergebnis Fange(F& lauf, const B& bei) {
        try {
            if constexpr (sizeof...(Rest) == 0) {
                return lauf();
            } else {
                return Fange<Ergebnis, Rest...>(lauf, bei);
            }
        } catch (const Erste& fehler) {
            return bei(fehler);
        }
    }

    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

}  // namespace orvane::kunde
