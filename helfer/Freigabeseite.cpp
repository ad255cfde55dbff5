#include "helfer/Freigabeseite.h"

#include <cstdio>
#include <utility>

#include "helfer/Herkunftspruefung.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::HttpDienstAnfrage;
using plattform::HttpDienstAntwort;

namespace {

std::string Html(std::string_view text) { return plattform::Text::Maskiert(text, "&#39;"); }

bool Loopback(std::string_view adresse) {
    return adresse.starts_with("127.") || adresse == "::1" || adresse.starts_with("::ffff:127.");
}

std::string NeuesZeichen() {
    const auto bytes = plattform::Zufall::Ziehe(16);
    std::string hex;
    char teil[3];
    for (auto b : bytes) {
        std::snprintf(teil, sizeof teil, "%02x", b);
        hex += teil;
    }
    return hex;
}

bool KonstantGleich(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char unterschied = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        unterschied |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return unterschied == 0;
}

HttpDienstAntwort OhneSpeicher(HttpDienstAntwort antwort) {
    antwort.Kopfzeilen.Setze("Cache-Control", "no-store");
    return antwort;
}

}  // namespace

bool Freigabeseite::Lokal(const HttpDienstAnfrage& anfrage, std::uint16_t port) {
    if (!anfrage.EntfernteAdresse.empty() && !Loopback(anfrage.EntfernteAdresse)) return false;
    return !Herkunftspruefung::Pruefe(anfrage, port).has_value();
}

std::string Freigabeseite::Seite(const Geheimnisbote& bote, const std::string& zeichen) {
    std::string s =
        "<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
        "content=\"width=device-width,initial-scale=1\">\r\n"
        "<title>Steuerhof – Freigabe</title><style>body{font-family:system-ui,sans-serif;max-width:46rem;margin:2rem "
        "auto;padding:0 1rem}\r\n"
        ".karte{border:1px solid #ccc;border-radius:8px;padding:1rem;margin:1rem "
        "0}button{font-size:1rem;padding:.4rem 1rem;margin-right:.5rem}\r\n"
        "code{background:#f3f3f3;padding:0 .3rem}</style></head><body><h1>Geheimnisse freigeben</h1>\r\n"
        "<p>Ein Rechner <b>ohne</b> Recht „Geheimnisse“ will eine Datei von diesem Rechner. Nur freigeben, wenn du das "
        "selbst angestossen hast.\r\n"
        "Ohne Antwort wird die Anfrage nach 15 Minuten abgelehnt.</p>";
    const auto offen = bote.Offen();
    if (offen.empty()) s += "<p>Keine offenen Rückfragen.</p>";
    for (const auto& frage : offen) {
        const auto& g = frage.Geheimnis;
        const auto lokal = frage.Seit.Lokal();
        char uhrzeit[8];
        std::snprintf(uhrzeit, sizeof uhrzeit, "%02d:%02d", lokal.Stunde() % 100, lokal.Minute() % 100);
        s += "<div class=\"karte\"><p><b>" + Html(g.An) + "</b> will <code>" + Html(g.Quelle.value_or("")) + "/" +
             Html(g.Name) + "</code>" +
             (frage.Projekt ? " aus dem Projekt <code>" + Html(*frage.Projekt) + "</code>" : std::string()) +
             " nach <code>" + Html(g.Ziel) + "</code>.<br>Fingerabdruck von " + Html(g.An) +
             ": <code>" + Html(frage.Fingerabdruck) +
             "</code> – vergleiche ihn mit dem, den dieser Rechner selbst anzeigt.<br>Seit " + uhrzeit + "</p>";
        s += "<form method=\"post\" action=\"/freigabe\"><input type=\"hidden\" name=\"id\" value=\"" + Html(g.Id) +
             "\"><input type=\"hidden\" name=\"zeichen\" value=\"" + zeichen +
             "\"><button name=\"antwort\" value=\"ja\">Ja, weitergeben</button><button name=\"antwort\" "
             "value=\"nein\">Nein</button></form></div>";
    }
    s += "</body></html>";
    return s;
}

Freigabeseite::Routen::Routen(std::shared_ptr<Geheimnisbote> bote, std::function<std::uint16_t()> port)
    : bote_(std::move(bote)), port_(port) {
    if (!bote_) throw plattform::ArgumentFehler("Die Freigabeseite braucht den Geheimnisboten.");
}

HttpDienstAntwort Freigabeseite::Routen::Zeige(const HttpDienstAnfrage& anfrage) {
    if (!Lokal(anfrage, port_())) return OhneSpeicher(HttpDienstAntwort::Leer(404));
    // Each page load carries its own token, so a token seen once cannot be replayed for long.
    auto zeichen = NeuesZeichen();
    {
        std::lock_guard sperre(sperre_);
        zeichen_.push_back(zeichen);
        while (zeichen_.size() > Zeichenvorrat) zeichen_.pop_front();
    }
    HttpDienstAntwort antwort;
    antwort.Status = 200;
    antwort.Inhaltstyp = "text/html; charset=utf-8";
    antwort.Inhalt = Seite(*bote_, zeichen);
    return OhneSpeicher(std::move(antwort));
}

bool Freigabeseite::Routen::Gueltig(const std::string& zeichen) const {
    std::lock_guard sperre(sperre_);
    bool gefunden = false;
    for (const auto& z : zeichen_) gefunden |= KonstantGleich(z, zeichen);
    return gefunden;
}

HttpDienstAntwort Freigabeseite::Routen::Entscheide(const HttpDienstAnfrage& anfrage) {
    const auto kopf = anfrage.Kopfzeilen.Wert("Content-Type").value_or("");
    const auto typ = plattform::Text::Getrimmt(std::string_view(kopf).substr(0, kopf.find(';')));
    const bool formular = plattform::Text::GleichOhneFall(typ, "application/x-www-form-urlencoded");
    if (!Lokal(anfrage, port_()) || !formular) return OhneSpeicher(HttpDienstAntwort::Leer(404));
    std::string id, zeichen;
    int antworten = 0;
    bool ja = false;
    for (const auto& [name, wert] : HttpDienstAnfrage::ZerlegeAbfrage(anfrage.Inhalt)) {
        if (name == "id" && id.empty()) id = wert;
        if (name == "zeichen" && zeichen.empty()) zeichen = wert;
        if (name == "antwort") {
            ++antworten;
            ja = wert == "ja";
        }
    }
    if (!Gueltig(zeichen)) return OhneSpeicher(HttpDienstAntwort::Json("\"Seite neu laden.\"", 400));
    bote_->Entscheide(id, antworten == 1 && ja);
    auto antwort = HttpDienstAntwort::Leer(302);
    antwort.Kopfzeilen.Setze("Location", "/freigabe");
    return OhneSpeicher(std::move(antwort));
}

void Freigabeseite::Abbilden(plattform::HttpDienst& dienst, std::shared_ptr<Geheimnisbote> bote,
                             std::function<std::uint16_t()> port) {
    auto routen = std::make_shared<Routen>(std::move(bote), port);
    dienst.Route("GET", "/freigabe", [routen](const HttpDienstAnfrage& a) { return routen->Zeige(a); });
    // The form holds three short fields.
    dienst.Route("POST", "/freigabe", [routen](const HttpDienstAnfrage& a) { return routen->Entscheide(a); }, {},
                 std::size_t{64} << 10);
}

}  // namespace orvane::helfer
