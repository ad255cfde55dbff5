#pragma once

// The service operations that only the MCP server calls: orders for other computers (rule-based
// builds, AI orders, orders with a JSON input), aborting orders, the offers, orders, tool reports
// and AI approvals of all computers, the version-catalogue sources of developer tools, the
// release rollout and the end-to-end secret transfer.
//
// They keep the client's two HTTP clients, base address and key unchanged. Results follow one
// rule per kind: list reads raise, so that a tool tells a refusal apart from an empty list (a
// failure status raises HttpFehler with the status, no answer the HTTP layer's failure, an
// unreadable answer JsonFehler; JSON null is empty); single reads give none; commands
// give a failure text (none on success); order creation gives the new number or a failure text.
// The MCP tool classes also send requests of their own through the call client (`Aufrufclient`).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "kunde/DienstKunde.h"
#include "modell/austausch/Geheimnis.h"
#include "modell/bau/Bauauftrag.h"
#include "modell/bau/RechnerAngebot.h"
#include "modell/ressourcen/Angebotsaenderung.h"
#include "modell/ressourcen/Angebotsstand.h"
#include "modell/ressourcen/FassungsStand.h"
#include "modell/ressourcen/KiFreigabe.h"
#include "modell/ressourcen/Werkzeugmeldung.h"

namespace orvane::kunde {

// The outcome of an order creation: after a refusal or a failure only `Fehler` is set; when the
// service accepted the order but named no number, neither is.
struct Auftragsnummer {
    std::optional<std::int64_t> Nr{};
    std::optional<std::string> Fehler{};
};

class DienstKundeMcp : public DienstKunde {
public:
    using DienstKunde::DienstKunde;

    // The call client (15-second limit, bearer key), for the tools' own requests.
    const plattform::Http& Aufrufclient() const { return Aufrufe(); }

    // ---- Lists and single reads ----

    // The published keys and the secret transfers as DienstKunde reads them, but raising.
    virtual std::vector<modell::RechnerSchluessel> RechnerSchluesselOderFehlerAsync(std::stop_token stop = {});
    virtual std::vector<modell::Geheimnis> GeheimnisseOderFehlerAsync(const std::optional<std::string>& an,
                                                                      const std::optional<std::string>& von,
                                                                      std::stop_token stop = {});
    virtual std::vector<modell::Bauauftrag> ProjektBauauftraegeAsync(std::string_view projekt,
                                                                     std::stop_token stop = {});
    virtual std::vector<modell::RechnerAngebot> AngeboteAsync(std::stop_token stop = {});
    virtual std::vector<modell::Werkzeugmeldung> WerkzeugeAsync(std::stop_token stop = {});
    virtual std::vector<modell::KiFreigabe> KiFreigabenAsync(std::stop_token stop = {});
    virtual std::optional<modell::FassungsStand> FassungsStandAsync(std::stop_token stop = {});
    virtual std::optional<modell::Geheimnis> GeheimnisAsync(std::string_view id, std::stop_token stop = {});
    // The messages as `NachrichtenAsync` reads them, except that a failure status raises HttpFehler
    // with the status, so that the tools show the refusal instead of "no messages".
    virtual std::vector<modell::Nachricht> NachrichtenOderFehlerAsync(std::string_view projekt, std::string_view fuer,
                                                                      std::int64_t nach, std::stop_token stop = {});
    // The order number that the service reads from an agent's reference text; a failure status
    // raises HttpFehler.
    virtual std::optional<std::int64_t> BauNummerAsync(std::string_view text, std::stop_token stop = {});
    // The project's version-catalogue sources, of one offer when `name` is given. Unlike the
    // lists, a failure is told apart from an empty answer: none.
    virtual std::optional<std::vector<modell::Angebotsstand>> WerkzeugquellenAsync(
        std::string_view projekt, const std::optional<std::string>& name, std::stop_token stop = {});

    // ---- Commands: none on success, else the failure text ----

    virtual std::optional<std::string> WerkzeugquelleSetzenAsync(std::string_view projekt,
                                                                 const modell::Angebotsaenderung& aenderung,
                                                                 std::stop_token stop = {});
    virtual std::optional<std::string> FassungsZielSetzenAsync(const std::optional<std::string>& rechner,
                                                               const std::optional<std::string>& fassung,
                                                               std::stop_token stop = {});
    // Streams the setup package from the file with its length.
    virtual std::optional<std::string> FassungHochladenAsync(std::string_view fassung, std::string_view rid,
                                                             const std::filesystem::path& pfad,
                                                             std::string_view sha256, std::string_view signatur,
                                                             std::stop_token stop = {});
    virtual std::optional<std::string> BauauftragAbbrechenAsync(std::int64_t nr, std::stop_token stop = {});
    virtual std::optional<std::string> AnfordernAsync(const modell::Geheimnis& anforderung,
                                                      std::stop_token stop = {});
    virtual std::optional<std::string> SendenAsync(const modell::Geheimnis& geheimnis,
                                                   std::span<const std::uint8_t> paket, std::stop_token stop = {});

    // ---- Orders for other computers ----

    virtual Auftragsnummer AuftragMitEingabeAsync(const std::optional<std::string>& projekt,
                                                  const std::optional<std::string>& anRechner,
                                                  const std::optional<std::string>& vorschrift,
                                                  const std::optional<std::string>& eingabe,
                                                  const std::optional<std::string>& vonRechner,
                                                  const std::optional<std::string>& ordner,
                                                  std::stop_token stop = {});
    // With a bundle the bytes go raw through the transfer client, the values in the query;
    // without one a JSON object through the call client.
    virtual Auftragsnummer BauauftragAnlegenAsync(const std::optional<std::string>& projekt,
                                                  const std::optional<std::string>& anRechner,
                                                  const std::optional<std::string>& vorschrift,
                                                  const std::optional<std::string>& stand,
                                                  const std::optional<std::string>& vonRechner,
                                                  std::optional<std::span<const std::uint8_t>> buendel,
                                                  const std::optional<std::string>& ordner,
                                                  std::stop_token stop = {});
    // The rule is "ki-" and `art`; a bundle travels as Base64 in the JSON through the transfer
    // client.
    virtual Auftragsnummer KiAuftragAnlegenAsync(const std::optional<std::string>& projekt,
                                                 const std::optional<std::string>& anRechner, std::string_view art,
                                                 const std::optional<std::string>& eingabe,
                                                 const std::optional<std::string>& stand,
                                                 const std::optional<std::string>& vonRechner,
                                                 std::optional<std::span<const std::uint8_t>> buendel,
                                                 const std::optional<std::string>& ordner,
                                                 std::stop_token stop = {});

private:
    // A GET of a JSON array of model records that raises on every failure.
    template <class T>
    std::vector<T> ListeOderFehlerAsync(const std::string& pfad, std::stop_token stop) const;
    // A POST of a record in model JSON through the call client.
    template <class T>
    plattform::HttpAntwort PostDatensatz(std::string pfad, const T& datensatz, std::stop_token stop) const;
    // A POST of a JSON object through the transfer client (no time limit).
    plattform::HttpAntwort PostJsonTransfer(std::string_view pfad, const plattform::JsonWert& objekt,
                                            std::stop_token stop) const;
    // Runs an order creation inside the failure rule of the orders.
    template <class F>
    static Auftragsnummer Bestelle(F&& senden);
    // Reads the answer of an order creation.
    static Auftragsnummer Nummer(const plattform::HttpAntwort& antwort);
};

}  // namespace orvane::kunde
