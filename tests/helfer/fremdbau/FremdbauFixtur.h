/*
 * Prepares a foreign build so that a test only has to name the source files and the order. The
 * constructor publishes the sender's public key through the stubbed service, and Versiegle then
 * packs, encrypts and signs a source, drops it into the store folder and registers the matching
 * order payload. Both sides share one store path and one settings folder, which is how fremdquelle
 * can open what Versiegle wrote. Bild and Arbeitsordner serve the checks afterwards.
 */
#pragma once

// Foreign builds through the executor: the stand-in service, a real drop store with a source
// sealed by the ordering computer "pc2" for this computer "pc1", and the executor's temporary
// folder redirected into the fixture.

#include <map>
#include <sstream>
#include <string>

#include "helfer/fremdbau/Abschottung.h"
#include "kunde/Ablageort.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdquelle.h"
#include "kunde/Vertrauen.h"
#include "modell/ModellJson.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Datei.h"
#include "plattform/Krypto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer::fixtur {

class FremdbauTest : public AusfuehrerTest {
protected:
    using Antwort = attrappen::DienstAttrappe::Antwort;
    // Members are initialised in declaration order, so both folders must stay above the keys and
    // the client that use them.
    fs::path einstellungsordner = repos.Ordner / "einstellungen";
    fs::path ablage = repos.Ordner / "ablage";
    // Versiegle encrypts to this key pair, while the client loads its own from the same folder; a
    // different folder would give it a different pair.
    kunde::EigeneSchluessel eigene = kunde::EigeneSchluessel::LadenOderErzeugen(einstellungsordner);
    kunde::EigeneSchluessel absender = kunde::EigeneSchluessel::Erzeuge();
    // The callback captures this, so the client must not be used after the fixture is gone. The
    // bare kunde is the inherited member; before :: the same name can only mean the namespace.
    std::shared_ptr<kunde::Fremdquelle> fremdquelle = std::make_shared<kunde::Fremdquelle>(
        kunde, ablage, "pc1", [this] { return kunde::EigeneSchluessel::LadenOderErzeugen(einstellungsordner); },
        std::make_shared<kunde::Vertrauen>(einstellungsordner),
        kunde::FremdquelleOptionen{.Abfrage = 20ms, .Frist = 2s});

    FremdbauTest() {
        dienst.Antworte("GET", "/api/rechnerschluessel",
                        Antwort::Json("[" + modell::ModellJson::Schreibe(absender.Oeffentlich("pc2")) + "]"));
        dienst.Antworte("DELETE", "/api/ablage", Antwort::Leer(204));
    }

    kunde::HelferEinstellungen Fremdeinstellungen() {
        auto e = Einstellungen();
        e.Repos = {};
        e.Schluessel = "zugangsschluessel-des-helfers-0123456789";
        return e;
    }

    // Seals the files as pc2 for pc1 into pc1's store and answers the order's payload.
    modell::FremdbauEingabe Versiegle(std::int64_t nr, const std::map<std::string, std::string>& dateien,
                                      modell::FremdbauEingabe e) {
        // One folder per order number keeps sources apart; a second call with the same number
        // would also pack the first call's files.
        const auto ordner = repos.Ordner / ("quelle-" + std::to_string(nr));
        for (const auto& [name, inhalt] : dateien) {
            fs::create_directories((ordner / name).parent_path());
            plattform::Datei::Ersetze(ordner / name, inhalt);
        }
        std::ostringstream gepackt;
        modell::Quellarchiv::PackenAsync(ordner, gepackt);
        std::istringstream ein(gepackt.str());
        std::ostringstream aus;
        // For order 7 this is "fremdbau-q7". The seal's context, the store path and e.Quelle must
        // all carry the same string.
        const auto schluessel = "fremdbau-q" + std::to_string(nr);
        modell::Quellsiegel::VerschluesselnAsync(ein, aus, modell::Quellsiegel::Kontext(schluessel, "pc2", "pc1"),
                                                 eigene.Oeffentlich("x").Verschluesseln, absender.Signatur());
        plattform::Datei::Ersetze(kunde::Ablageort::Datei(ablage, "proj", schluessel, "quelle.ofq"), aus.str());
        e.Quelle = schluessel;
        e.QuelleRechner = "pc2";
        // Hash and size describe the sealed bytes in the store, not the archive inside them.
        e.QuelleSha256 = plattform::Sha256Hex(aus.str());
        e.QuelleGroesse = static_cast<std::int64_t>(aus.str().size());
        // Zero counts as "not set"; a test that needs another limit passes its own.
        if (e.ZeitlimitMinuten == 0) e.ZeitlimitMinuten = 10;
        // Registered last, because the service must serve the payload with every field filled in.
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe",
                        Antwort::Text(modell::Fremdbau::Schreibe(e)));
        return e;
    }

    // Every file below the folder with its content.
    static std::map<std::string, std::string> Bild(const fs::path& ordner) {
        std::map<std::string, std::string> bild;
        // Empty folders leave no trace in the result, and a missing folder throws.
        for (const auto& eintrag : fs::recursive_directory_iterator(ordner))
            if (eintrag.is_regular_file())
                bild[eintrag.path().lexically_relative(ordner).string()] = plattform::Datei::LiesText(eintrag.path());
        return bild;
    }

    // Only computes the path; its parent is the root shared by all orders.
    fs::path Arbeitsordner(std::int64_t nr) const {
        return eigenerTemp / "steuerhof-fremdbau" / std::to_string(nr);
    }

    static std::string Cmakequelle(std::string_view extra = "") {
        return "cmake_minimum_required(VERSION 3.16)\nproject(hallo C)\nadd_executable(hallo hallo.c)\n"
               "install(TARGETS hallo DESTINATION bin)\n" +
               std::string(extra);
    }
};

}  // namespace orvane::helfer::fixtur
