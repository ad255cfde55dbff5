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
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kunde/IDienst.h"
#include "kunde/StapelAus.h"
#include "modell/ModellJson.h"
#include "modell/arbeit/Nachricht.h"
#include "modell/arbeit/VersionsAnmeldung.h"
#include "modell/arbeit/VersionsAntwort.h"
#include "modell/arbeit/VersionsSchritt.h"
#include "modell/arbeit/ZerlegErgebnis.h"
#include "modell/austausch/Ablageeintrag.h"
#include "modell/austausch/Ablagemeldung.h"
#include "modell/austausch/Geheimnis.h"
#include "modell/austausch/GeheimnisMeldung.h"
#include "modell/austausch/RechnerSchluessel.h"
#include "modell/austausch/Weitergabe.h"
#include "modell/austausch/WeitergabeMeldung.h"
#include "modell/bau/Aenderungsmeldung.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/BauZustand.h"
#include "modell/bau/Befehl.h"
#include "modell/bau/BefehlsStand.h"
#include "modell/bau/BefundMeldung.h"
#include "modell/bau/PruefAuswertung.h"
#include "modell/bau/RechnerAngebot.h"
#include "modell/bau/ReinigungsChat.h"
#include "modell/bau/ReviewErgebnis.h"
#include "modell/bau/ZweigMeldung.h"
#include "modell/bau/ZweigreviewErgebnis.h"
#include "modell/ressourcen/ChatlaufAuftrag.h"
#include "modell/ressourcen/Geraetekatalog.h"
#include "modell/ressourcen/LaufVerbrauch.h"
#include "modell/ressourcen/Platz.h"
#include "modell/ressourcen/PlatzMeldung.h"
#include "modell/ressourcen/Schlafmeldung.h"
#include "modell/ressourcen/SitzungsMeldung.h"
#include "modell/ressourcen/SitzungsVerbrauch.h"
#include "modell/ressourcen/Werkzeugmeldung.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Schwaerzung.h"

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

// A chat as the service's chat list shows it: found, its last report (none unless a text), and
// whether a seat holds it.
struct ChatAuskunft {
    bool Gefunden = false;
    std::optional<std::string> Meldung{};
    bool Belegt = false;
};

// The answer to a transfer request: the transfer the service stored, or the error text.
struct WeitergabeAntwort {
    std::optional<modell::Weitergabe> Weitergabe{};
    std::optional<std::string> Fehler{};
};

// The answer to a decomposition report: the identifiers the service gave the proposed tickets,
// or the error text of a refusal.
struct ZerlegtAntwort {
    std::optional<std::vector<std::string>> Kennungen{};
    std::optional<std::string> Fehler{};
};

// Asked with the digest of the answer's X-Sha256 header (none when missing) and the finished
// partial file before it replaces the target. False keeps the target as it was.
using ErgebnisPruefung =
    std::function<bool(const std::optional<std::string>& sha256, const std::filesystem::path& teil)>;

class DienstKunde : public IDienst {
public:
    static constexpr std::chrono::milliseconds StandardZeitlimit{15000};
    // File transfers have no time limit, but one that moves no byte for this long ends.
    static constexpr std::chrono::milliseconds StandardStillstand{std::chrono::minutes(5)};
    // The largest answer an ordinary call reads: records, lists and texts of the service stay far
    // below it (5,000 build orders are a few MB), so that garbage is refused while it arrives.
    static constexpr std::size_t HoechsteAntwort = std::size_t{8} << 20;
    // Packages, images and order inputs read whole.
    static constexpr std::size_t HoechstesPaket = std::size_t{1} << 30;

    // `adresse` is the service's base address (`dienst` of the settings): trailing slashes are
    // reduced to one, a path prefix is kept; an address that is not an absolute http(s) address
    // raises ArgumentFehler. `aufrufZeitlimit` limits each ordinary call, `stillstand` the time a
    // transfer may move nothing (tests shorten both).
    DienstKunde(std::string_view adresse, std::string_view schluessel,
                std::chrono::milliseconds aufrufZeitlimit = StandardZeitlimit,
                std::chrono::milliseconds stillstand = StandardStillstand);
    virtual ~DienstKunde();
    DienstKunde(const DienstKunde&) = delete;
    DienstKunde& operator=(const DienstKunde&) = delete;

    // The normalised base address, ending in exactly one "/".
    const std::string& BasisAdresse() const;

    // ---- Store and transfers (DienstKundeAblage.cpp) ----

    // Commands of the store give none on success, else the store error text; a call that got no
    // answer gives the failure's message.
    virtual std::optional<std::string> AblageMeldenAsync(std::string_view projekt, const modell::Ablagemeldung& meldung,
                                                         std::stop_token stop = {});
    // None when the store could not be read; empty when nothing matched or the service answers 404.
    virtual std::optional<std::vector<modell::Ablageeintrag>> AblageAsync(const std::optional<std::string>& projekt,
                                                                          const std::optional<std::string>& schluessel,
                                                                          const std::optional<std::string>& rechner,
                                                                          std::stop_token stop = {});
    // A 404 gives "<schluessel> gibt es nicht.".
    virtual std::optional<std::string> AblageEntfernenAsync(std::string_view projekt, std::string_view schluessel,
                                                            const std::optional<std::string>& rechner,
                                                            const std::optional<std::string>& datei, bool endgueltig,
                                                            std::stop_token stop = {});
    virtual WeitergabeAntwort WeitergabeAnfordernAsync(std::string_view projekt, std::string_view schluessel,
                                                       std::string_view datei, std::string_view von,
                                                       std::string_view an, std::stop_token stop = {});
    virtual std::vector<modell::Weitergabe> WeitergabenAsync(const std::optional<std::string>& von,
                                                             const std::optional<std::string>& an,
                                                             std::stop_token stop = {});

    // ---- Binary transfers (DienstKundeTransfers.cpp) ----

    virtual std::optional<std::string> WeitergabeHochladenAsync(std::int64_t nr, const std::filesystem::path& datei,
                                                                std::stop_token stop = {});
    virtual bool WeitergabeHolenAsync(std::int64_t nr, const std::filesystem::path& ziel, std::stop_token stop = {});

    // ---- Store and transfers ----

    virtual std::optional<std::string> WeitergabeMeldenAsync(std::int64_t nr, const modell::WeitergabeMeldung& meldung,
                                                             std::stop_token stop = {});

    // ---- Agent event batch (DienstKundeZeichen.cpp) ----

    static constexpr int SendeAngenommen = 0;
    // Refused with 400 or 404: sending the batch again will not help.
    static constexpr int SendeAbgelehnt = 1;
    // Any other status, no connection, a time-out or a cancellation: send it again later.
    static constexpr int SendeGescheitert = 2;
    // Posts one batch of agent events; one of the three codes above.
    virtual int SendeAsync(const StapelAus& stapel, std::stop_token stop = {});

    // ---- Chats and commands (DienstKundeChats.cpp) ----

    // The service's situation text for the chat; none on any failure.
    virtual std::optional<std::string> LageAsync(std::string_view projekt, std::string_view sitzung,
                                                 std::stop_token stop = {});
    // The chat of the session (compared exactly) in the project's chat list; nothing found on
    // any failure.
    virtual ChatAuskunft ChatStandAsync(std::string_view projekt, std::string_view sitzung, std::stop_token stop = {});
    virtual std::vector<modell::Nachricht> NachrichtenAsync(std::string_view projekt, std::string_view fuer,
                                                            std::int64_t nach, std::stop_token stop = {});
    virtual std::vector<modell::Befehl> BefehleAsync(std::string_view rechner, std::stop_token stop = {});
    virtual void BefehlsStandAsync(std::int64_t nr, modell::BefehlsStand stand, const std::optional<std::string>& meldung,
                                   std::stop_token stop = {});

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

    // ---- Computer state (DienstKundeRechner.cpp) ----

    // The seconds the computer must stay awake; none unless the service answers exactly 200 with
    // an answer (JSON null is none).
    virtual std::optional<std::int32_t> WachAsync(std::string_view rechner, std::stop_token stop = {});
    // True exactly when the service accepted the report.
    bool SchlafAsync(const modell::Schlafmeldung& meldung, std::stop_token stop = {}) override;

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

    // ---- Computer state ----

    virtual void ZweigeAsync(const modell::ZweigMeldung& meldung, std::stop_token stop = {});

    // ---- Chats and commands ----

    virtual void NachrichtSendenAsync(std::string_view projekt, std::string_view von, std::string_view an,
                                      std::string_view text, std::stop_token stop = {});

    // ---- Reviews, roadmap, main lock and releases (DienstKundeReviews.cpp) ----

    virtual void RoadmapEinlesenAsync(std::string_view projekt, std::string_view bereich, std::string_view markdown,
                                      std::stop_token stop = {});

    // ---- Computer state ----

    // True when the report is settled: accepted, or refused with 404 for an unknown session.
    virtual bool VerbrauchAsync(const modell::SitzungsVerbrauch& verbrauch, std::stop_token stop = {});
    // The process names the service wants reported next; empty on any failure.
    virtual std::vector<std::string> SitzungenAsync(const modell::SitzungsMeldung& meldung, std::stop_token stop = {});
    // Whether the service asks for the offer again (its answer is "ja").
    virtual bool AngebotErneuernAsync(std::string_view rechner, std::stop_token stop = {});

    // ---- Build orders ----

    virtual FremdIsoliertAntwort FremdIsoliertAsync(std::string_view rechner, std::stop_token stop = {});

    // ---- Computer state ----

    virtual void AngebotAsync(const modell::RechnerAngebot& angebot, std::stop_token stop = {});

    // ---- Chats and commands ----

    // None on any failure, so that a failed query is told apart from a computer without seats.
    virtual std::optional<std::vector<modell::Platz>> PlaetzeAsync(std::string_view rechner, std::stop_token stop = {});
    virtual std::vector<modell::ChatlaufAuftrag> ChatlaeufeAsync(std::string_view rechner, std::stop_token stop = {});
    virtual void PlatzMeldenAsync(const modell::PlatzMeldung& meldung, std::stop_token stop = {});

    // ---- Reviews, roadmap, main lock and releases ----

    // These three raise on any failure: their caller must not go on as if the report had arrived.
    virtual void ReviewMeldenAsync(std::int64_t nr, const modell::ReviewErgebnis& ergebnis, std::stop_token stop = {});
    virtual void ZweigreviewMeldenAsync(std::int64_t nr, const modell::ZweigreviewErgebnis& ergebnis,
                                        std::stop_token stop = {});
    virtual void BefundeMeldenAsync(std::int64_t nr, const modell::BefundMeldung& meldung, std::stop_token stop = {});
    // A refusal is told in the result; no answer or an unreadable success answer raises.
    virtual ZerlegtAntwort ZerlegtMeldenAsync(std::int64_t nr, const modell::ZerlegErgebnis& ergebnis,
                                              std::stop_token stop = {});
    virtual void AenderungenMeldenAsync(std::string_view projekt, const modell::Aenderungsmeldung& meldung,
                                        std::stop_token stop = {});
    // None when the lock is held for this chat, else the text naming the holder. Statuses other
    // than success and 409, and calls without an answer, raise.
    virtual std::optional<std::string> MainSperrenAsync(std::string_view projekt, std::string_view sitzung,
                                                        std::stop_token stop = {});
    // Ignores the status; a call without an answer raises.
    virtual void MainFreigebenAsync(std::string_view projekt, std::string_view sitzung, std::stop_token stop = {});
    // The release steps: the service's answer, a refusal as `Abgelehnt` with "<status>: <body>",
    // none when no readable answer came.
    virtual std::optional<modell::VersionsAntwort> VersionAnmeldenAsync(const modell::VersionsAnmeldung& anmeldung,
                                                                        std::stop_token stop = {});
    virtual std::optional<modell::VersionsAntwort> VersionAusliefernAsync(const modell::VersionsSchritt& schritt,
                                                                          std::stop_token stop = {});
    virtual std::optional<modell::VersionsAntwort> VersionErstelltAsync(const modell::VersionsSchritt& schritt,
                                                                        std::stop_token stop = {});

    // ---- Build orders ----

    virtual void VerbrauchMeldenAsync(std::int64_t nr, const modell::LaufVerbrauch& verbrauch, std::stop_token stop = {});

    // ---- Chats and commands ----

    // The chats that still own folders or branches; none when the list could not be read, so
    // that a clean-up never takes an unreachable service for a project without chats.
    virtual std::optional<std::vector<modell::ReinigungsChat>> ReinigungsChatsAsync(std::string_view projekt,
                                                                                    std::stop_token stop = {});

    // ---- Binary transfers ----

    virtual std::optional<std::vector<std::uint8_t>> AuftragsbildAsync(std::string_view projekt, std::int64_t bildNr,
                                                                       std::stop_token stop = {});

    // ---- Build orders ----

    // The order's input as the ordering program wrote it, unparsed.
    virtual std::optional<std::string> EingabeAsync(std::int64_t nr, std::stop_token stop = {});

    // ---- Computer state ----

    virtual void WerkzeugeMeldenAsync(const modell::Werkzeugmeldung& meldung, std::stop_token stop = {});
    virtual std::optional<modell::Geraetekatalog> GeraetekatalogAsync(std::string_view rechner,
                                                                      std::string_view plattform,
                                                                      std::stop_token stop = {});

    // Cancels pending requests; every later call raises ObjektEntsorgt.
    virtual void Dispose();

    // ---- Secrets and keys (DienstKundeGeheimnisse.cpp) ----

    virtual void RechnerSchluesselMeldenAsync(const modell::RechnerSchluessel& schluessel, std::stop_token stop = {});
    virtual std::vector<modell::RechnerSchluessel> RechnerSchluesselAsync(std::stop_token stop = {});
    // The transfers to `an` and from `von`, each filter only when given.
    virtual std::vector<modell::Geheimnis> GeheimnisseAsync(const std::optional<std::string>& an,
                                                            const std::optional<std::string>& von,
                                                            std::stop_token stop = {});

    // ---- Binary transfers ----

    virtual std::optional<std::vector<std::uint8_t>> GeheimnisPaketAsync(std::string_view id,
                                                                         std::stop_token stop = {});
    virtual std::optional<std::string> LiefernAsync(std::string_view id, std::int64_t groesse,
                                                    std::span<const std::uint8_t> paket, std::stop_token stop = {});

    // ---- Secrets and keys ----

    // None on success, else `GeheimnisFehlertext`; a call without an answer gives its message.
    virtual std::optional<std::string> MeldenAsync(std::string_view id, const modell::GeheimnisMeldung& meldung,
                                                   std::stop_token stop = {});

    // ---- Shared rules ----

    // The error text of a failed answer; 404 always gives the fixed text of the release right.
    static std::string Fehlertext(int status, std::string_view inhalt);
    // The same for the secret transfers, whose 404 names the right „Geheimnisse“.
    static std::string GeheimnisFehlertext(int status, std::string_view inhalt);
    // The body of the main-branch lock requests: {"projekt", "sitzung"}.
    static plattform::JsonWert Sperre(std::string_view projekt, std::string_view sitzung);
    // A relative file path as the tail of a request path: each "/"-separated piece escaped.
    static std::string Pfad(std::string_view relativ);
    // Escaped as a URI data string: everything but A-Z, a-z, 0-9, "-", ".", "_" and "~" as
    // percent-encoded UTF-8.
    static std::string Daten(std::string_view wert);
    // A value as one path segment (a computer name, a session id, a secret id): escaped as
    // `Daten`, and a value of only "." or ".." with its dots as "%2E", so that resolving the
    // address cannot drop the segment or climb a level.
    static std::string Segment(std::string_view wert);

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
            return Eintraege<T>(antwort.Inhalt).value_or(std::vector<T>{});
        });
    }

    // The most records a list answer may hold. The service's lists stay far below it; a longer
    // one is refused like JSON of the wrong shape, so that a flood of tiny elements cannot fill
    // the memory with records.
    static constexpr std::size_t HoechsteEintraege = 20'000;

    // A JSON array of model records, read element by element, so that only the records are held
    // and never the document of the whole list: none for JSON null. JsonFehler for invalid JSON,
    // a value that is no array, an element of the wrong shape or more than `HoechsteEintraege`.
    template <class T>
    static std::optional<std::vector<T>> Eintraege(std::string_view text) {
        std::vector<T> liste;
        const bool feld = plattform::Json::LiesElemente(text, [&](const plattform::JsonWert& element) {
            if (liste.size() >= HoechsteEintraege)
                throw plattform::JsonFehler("Die Liste hat mehr als " + std::to_string(HoechsteEintraege) +
                                            " Einträge.");
            modell::json::Lies(element, liste.emplace_back(), "");
        });
        if (feld) return liste;
        // The text is valid JSON by now: one that begins with "n" is null.
        const auto anfang = text.find_first_not_of(" \t\r\n");
        if (anfang != std::string_view::npos && text[anfang] == 'n') return std::nullopt;
        throw plattform::JsonFehler("Ungültiges JSON: eine Liste war erwartet.");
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
    // A body given as a JSON string loses its quotes: when the text begins or ends with '"', all
    // '"' at both ends go.
    static std::string_view OhneAnfuehrung(std::string_view text);

    // One optional query part; `Wert` none leaves it out.
    struct Abfrageteil {
        std::string_view Name;
        const std::optional<std::string>& Wert;
    };
    // The path with the given parts appended as "a=..&b=..", after "?" (or "&" when the path
    // has a query already); nothing when none is given.
    static std::string MitAbfrage(std::string pfad, std::initializer_list<Abfrageteil> teile);

    // A release step: POST of the record's JSON to `pfad`.
    std::optional<modell::VersionsAntwort> VersionAsync(std::string_view pfad, std::string inhalt,
                                                        std::stop_token stop) const;
    static constexpr std::string_view JsonInhalt = "application/json; charset=utf-8";
    // A request whose body is the record in model JSON.
    template <class T>
    static plattform::HttpAnfrage Datensatz(std::string methode, std::string pfad, const T& datensatz) {
        return Anfrage(std::move(methode), std::move(pfad), modell::ModellJson::Schreibe(datensatz),
                       std::string(JsonInhalt));
    }

    static plattform::HttpAnfrage Anfrage(std::string methode, std::string pfad,
                                          std::optional<std::string> inhalt = std::nullopt,
                                          std::string inhaltstyp = {});
    // A GET whose answer is a package read whole, up to `HoechstesPaket`.
    static plattform::HttpAnfrage Paketanfrage(std::string pfad);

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

    // A refused answer's body without the keys this program sends (`plattform::Schwaerzung`):
    // it ends up in error texts. A successful body is data and stays as it came.
    template <class Antwort>
    static Antwort Geschwaerzt(Antwort antwort) {
        if (!antwort.Erfolg()) antwort.Inhalt = plattform::Schwaerzung::Ohne(antwort.Inhalt);
        return antwort;
    }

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
