/*
 * Turns a fremd_bauen call into a build order on another computer. Alle describes the tool and
 * routes each call through Sicher to BauenAsync, which reads the arguments, fills an input with
 * placeholders for everything not yet uploaded, and has it checked before any upload. It then
 * picks a computer, requires that computer's key to be confirmed here, and deposits the source and
 * an optional signing key encrypted for it. Only then is the order placed, and the target folder
 * is remembered under the order's number. Refusals come back as plain text, so the order of the
 * checks decides which message the caller sees.
 */
#include "mcp/werkzeuge/FremdbauWerkzeuge.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdbauziele.h"
#include "kunde/Fremdquelle.h"
#include "kunde/Vertrauen.h"
#include "modell/austausch/Ablageregeln.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/FremdbauEingabe.h"
#include "modell/bau/Verbund.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;
namespace fs = std::filesystem;
using TextOps = plattform::Text;

namespace {

// Puts the separator before each part but the first, so an empty list gives an empty text and a
// single part stands without a separator.
std::string Verbunden(const std::vector<std::string>& teile, std::string_view trenner) {
    std::string aus;
    for (std::size_t i = 0; i < teile.size(); ++i) aus += (i > 0 ? std::string(trenner) : "") + teile[i];
    return aus;
}

// Trimmed; white space alone counts as absent.
std::optional<std::string> Wert(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto wert = std::string(TextOps::Getrimmt(*text));
    if (wert.empty()) return std::nullopt;
    return wert;
}

// An absolute path is kept, a relative one is resolved against the root: with root D:/Repo,
// "../Probe" becomes D:/Probe. The ".." is removed from the text alone, without asking the file
// system, so the result need not exist and symbolic links are not followed.
fs::path Absolut(const std::string& pfad, const fs::path& wurzel) {
    fs::path p(pfad);
    return (p.is_absolute() ? p : wurzel / p).lexically_normal();
}

// The overload with an error code does not throw: a missing or unreachable path, like a folder,
// simply counts as not a file, and the caller answers with its own message.
bool IstDatei(const fs::path& pfad) {
    std::error_code fehler;
    return fs::is_regular_file(pfad, fehler);
}

// Stands in for a deposit key until the upload returns the real one. The digit is repeated 16
// times; BauenAsync uses '0' for the source and '1' for the signing key, so the two placeholders
// differ.
std::string Platzhalter(char ziffer) { return "fremdbau-" + std::string(16, ziffer); }

}  // namespace

// The base class is initialised first and gets a copy of kunde; only afterwards is the pointer
// moved into kunde_. Moving it in the base call would leave kunde_ empty, and the deposits in
// BauenAsync use kunde_.
FremdbauWerkzeuge::FremdbauWerkzeuge(std::shared_ptr<kunde::DienstKundeMcp> kunde, ChatOrt ort,
                                     std::optional<fs::path> ablage, fs::path einstellungen, Wurzelquelle wurzel)
    : Werkzeugklasse(kunde, std::move(ort), std::move(wurzel)),
      kunde_(std::move(kunde)),
      ablage_(std::move(ablage)),
      einstellungen_(std::move(einstellungen)) {}

// BauenAsync returns its own refusals as text, so this concerns exceptions from the calls beneath
// it, including the one it rethrows when depositing the signing key fails.
std::string FremdbauWerkzeuge::Sicher(const Handler& handler) {
    return SicherAuch<plattform::UngueltigeOperation, plattform::UngueltigeDaten, plattform::EinAusgabeFehler,
                      plattform::KryptoFehler, plattform::ZugriffVerweigert, plattform::ArgumentFehler>(handler);
}

std::vector<Werkzeug> FremdbauWerkzeuge::Alle() const {
    // The three lists come from the same modell::Fremdbau functions that BauenAsync uses in its
    // messages, so a new target, form or kind appears in the tool description without an edit
    // here.
    const auto ziele = Verbunden(modell::Fremdbau::Ziele(), ", ");
    const auto formen = Verbunden(modell::Fremdbau::Formen(), ", ");
    const auto arten = Verbunden(modell::Fremdbau::Arten(), ", ");
    // The last field is true for quelle and ziel alone, the two arguments BauenAsync refuses to go
    // without. A default named in these texts is applied in BauenAsync or its helpers, so a change
    // there has to be repeated here.
    const std::vector<Argument> argumente{
        {"quelle", "Quellordner (absolut oder relativ zum Repo)", true},
        {"ziel", "Zielsystem: " + ziele, true},
        {"form", "Form des Pakets: " + formen + " (Vorgabe zip, bei docker abbild)", false},
        {"art",
         "Bauart: " + arten +
             " (Vorgabe: aus der Quelle erkannt – .csproj/.sln → dotnet, CMakeLists.txt → cmake, Cargo.toml → cargo, "
             "package.json → npm, Dockerfile → docker)",
         false},
        {"zielordner", "Wohin das Paket hier kommt (Vorgabe artefakte/fremdbau/<nr> im Repo)", false},
        {"rechner", "Bauender Rechner (Vorgabe: der passende freie)", false},
        {"name", "Name des Pakets (Vorgabe: Name des Quellordners)", false},
        {"projekt", "dotnet: Projekt- oder Lösungsdatei relativ zur Quelle; cargo: Cargo.toml", false},
        {"konfiguration", "Release (Vorgabe) oder Debug", false},
        {"aot", "dotnet: Native AOT (braucht den Rechner der genauen Architektur)", false},
        {"einzeldatei", "dotnet: eine einzige Datei (PublishSingleFile)", false},
        {"ausgabe", "Ordner der Bauausgabe relativ zur Quelle (npm Vorgabe dist, cargo target/release)", false},
        {"datei", "Form datei: welche Datei der Ausgabe", false},
        {"vorschrift",
         "Art vorschrift: Name aus steuerhof-vorschriften.json der Quelle (muss dort freigeschaltet sein)", false},
        {"signieren", "Signieren (Vorgabe ja; Linux ohne Signierweg)", false},
        {"programm", "Windows: Programmname bei der Zertifikatsstelle, für den der bauende Rechner freigegeben ist",
         false},
        {"zeitlimit", "Minuten, Vorgabe 60 (höchstens 600)", false},
        {"schluessel",
         "Eigener Signierschlüssel (SW.59): .pfx/.p12 (Authenticode, NuGet, macOS codesign/productsign) oder geheimer "
         "GPG-Schlüssel (.asc/.gpg: abgelöste Signaturen der Pakete). Reist getrennt von der Quelle Ende-zu-Ende "
         "verschlüsselt, ist nur im Signierschritt da und wird danach auf dem bauenden Rechner überschrieben und "
         "gelöscht. Ersetzt unter Windows die Zertifikatsstelle",
         false},
        {"schluessel_art", "pkcs12 oder gpg (Vorgabe: aus der Endung)", false},
        {"kennwort_datei", "Datei mit dem Kennwort des Schlüssels (eine Zeile); das Kennwort nie als Argument", false},
        {"kennwort_variable", "Umgebungsvariable mit dem Kennwort des Schlüssels", false},
        {"fremder_code",
         "Code von aussen: nur im Container (art=docker) und nie mit unseren Schlüsseln (Zertifikatsstelle), nur mit "
         "eigenem Schlüssel oder signieren=nein",
         false}};
    // The names handed to Schema besides the arguments are the four that BauenAsync reads with Ja;
    // a new yes/no argument belongs in both places.
    return {Werkzeug{
        .Name = "fremd_bauen",
        .Beschreibung =
            "Einen Quellordner auf einem passenden anderen Rechner bauen lassen und das Paket zurückbekommen (SW.58): "
            "der Ordner reist gepackt (ohne .git, bin, obj, node_modules, target) und Ende-zu-Ende verschlüsselt über "
            "die Ablage; der Steuerhof wählt den Rechner nach Ziel und Angebot (oder rechner=…), der baut in einem "
            "eigenen Arbeitsordner (dotnet publish, cmake, cargo, npm, docker oder eine Vorschrift der Quelle), "
            "signiert (macOS ad hoc, Windows über die Zertifikatsstelle mit programm=…), schnürt die Form und räumt "
            "danach alles weg – auch bei Fehlschlag und Abbruch. Das Paket legt der Helfer hier in zielordner "
            "(Vorgabe artefakte/fremdbau/<nr>). Stand mit bau_stand, sofort holen mit ergebnis_holen, Abbruch mit "
            "bau_abbrechen. Befehlszeile: orvane-steuerhof-mcp werkzeug fremd_bauen quelle=D:/GitHub/Probe "
            "ziel=osx-arm64 form=zip zielordner=D:/Pakete",
        .Schema = Schema(argumente, {"aot", "einzeldatei", "signieren", "fremder_code"}),
        .Lauf = [this](const JsonWert& a, std::stop_token stop) {
            // The handler holds a plain pointer to this object, so the object must outlive the
            // tools returned by Alle.
            return Sicher([&] { return BauenAsync(a, stop); });
        }}};
}

// Numbers are accepted as well as strings and come back in their JSON spelling, so zeitlimit may
// be sent as 90 or "90". A missing name, null, a boolean, a list or an object all give none.
// Nothing is trimmed here; that is left to Wert.
std::optional<std::string> FremdbauWerkzeuge::Text(const JsonWert& argumente, std::string_view name) {
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find(name);
    if (stelle == argumente.end()) return std::nullopt;
    if (stelle->is_string()) return stelle->get<std::string>();
    if (stelle->is_number()) return stelle->dump();
    return std::nullopt;
}

// Accepts a JSON boolean or one of the words ja, true, 1, nein, false, 0, ignoring case and
// surrounding white space. Everything else, a JSON number included, gives none, and the caller's
// value_or then applies its default: " JA " is true, while "vielleicht" for signieren falls back
// to true.
std::optional<bool> FremdbauWerkzeuge::Ja(const JsonWert& argumente, std::string_view name) {
    if (!argumente.is_object()) return std::nullopt;
    const auto stelle = argumente.find(name);
    if (stelle == argumente.end()) return std::nullopt;
    if (stelle->is_boolean()) return stelle->get<bool>();
    if (!stelle->is_string()) return std::nullopt;
    const auto wort = TextOps::Klein(TextOps::Getrimmt(stelle->get<std::string>()));
    if (wort == "ja" || wort == "true" || wort == "1") return true;
    if (wort == "nein" || wort == "false" || wort == "0") return false;
    return std::nullopt;
}

// Looks only at regular files directly in the folder, not in subfolders. The first match in the
// order below wins. An error while listing ends the loop without throwing, so an unreadable folder
// yields no names and therefore none.
std::optional<std::string> FremdbauWerkzeuge::Erkenne(const fs::path& ordner, const std::optional<std::string>& form) {
    std::vector<std::string> namen;
    std::error_code fehler;
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler)) {
        if (it->is_regular_file(fehler)) namen.push_back(it->path().filename().string());
    }
    const auto gibt = [&](auto&& passt) { return std::any_of(namen.begin(), namen.end(), passt); };
    const auto heisst = [&](std::string_view name) { return gibt([&](const std::string& n) { return n == name; }); };
    // An image wish puts the Dockerfile ahead of the project files: a folder with App.sln and
    // Dockerfile gives docker for form abbild and dotnet otherwise. The comparison is exact, so
    // the caller has to lower the case of form first.
    if (form == "abbild" && heisst("Dockerfile")) return "docker";
    if (gibt([](const std::string& n) {
            // The name must be longer than the ending, so a file called just ".sln" does not make
            // the folder a dotnet project.
            for (const auto endung : {".csproj", ".fsproj", ".vbproj", ".sln", ".slnx"})
                if (n.size() > std::string_view(endung).size() && n.ends_with(endung)) return true;
            return false;
        }))
        return "dotnet";
    if (heisst("CMakeLists.txt")) return "cmake";
    if (heisst("Cargo.toml")) return "cargo";
    if (heisst("package.json")) return "npm";
    if (heisst("Dockerfile")) return "docker";
    return std::nullopt;
}

std::string FremdbauWerkzeuge::Name(const fs::path& ordner) {
    // A path with a trailing separator, such as "D:/Probe/", has an empty file name; the loop
    // steps up until a real name is left. The comparison with the parent ends it at a root, whose
    // parent is itself.
    auto p = ordner;
    while (!p.empty() && p.filename().empty() && p.has_parent_path() && p != p.parent_path()) p = p.parent_path();
    std::string name;
    // Works byte by byte, so a character encoded in several bytes becomes several dashes. "Mein
    // Projekt" becomes "Mein-Projekt".
    for (const char c : p.filename().string()) {
        const bool gut = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '.' || c == '_';
        name += gut ? c : '-';
    }
    // Leading dashes and dots are dropped, so ".config" becomes "config". A name made of nothing
    // else ends up empty and is replaced by "paket".
    const auto anfang = name.find_first_not_of("-.");
    name = anfang == std::string::npos ? std::string() : name.substr(anfang);
    return name.empty() ? "paket" : name;
}

// Gives the key, or an error text, or neither when no key was asked for. The caller must look at
// the error first, because an absent key alone does not tell a refusal from a call without a key.
std::pair<std::optional<modell::Signierschluessel>, std::optional<std::string>> FremdbauWerkzeuge::LiesSchluessel(
    const JsonWert& argumente, const fs::path& wurzel) {
    const auto pfadText = Wert(Text(argumente, "schluessel"));
    const auto kennwortDatei = Wert(Text(argumente, "kennwort_datei"));
    const auto kennwortVariable = Wert(Text(argumente, "kennwort_variable"));
    if (!pfadText) {
        // A password without a key is refused instead of ignored, so a forgotten schluessel=… does
        // not lead to a build without the caller's own key.
        if (kennwortDatei || kennwortVariable) return {std::nullopt, "Ein Kennwort ohne schluessel=… ergibt keinen Sinn."};
        return {std::nullopt, std::nullopt};
    }
    const auto pfad = Absolut(*pfadText, wurzel);
    if (!IstDatei(pfad)) return {std::nullopt, pfad.string() + " gibt es nicht."};
    auto art = Wert(Text(argumente, "schluessel_art"));
    if (art)
        art = TextOps::Klein(*art);
    else
        art = modell::Signierschluessel::ArtAusEndung(pfad);
    // Covers a mistyped schluessel_art as well as an ending from which neither of the two kinds
    // could be derived; an empty optional also compares unequal to both.
    if (art != "pkcs12" && art != "gpg")
        return {std::nullopt, "schluessel_art: pkcs12 (.pfx/.p12) oder gpg (.asc/.gpg) angeben."};
    std::error_code fehler;
    // The size is checked before reading, so a wrongly named huge file is never loaded into
    // memory.
    const auto groesse = fs::file_size(pfad, fehler);
    if (fehler || groesse == 0 || groesse > SchluesselHoechstens)
        return {std::nullopt, "Der Schlüssel ist leer oder zu gross."};
    std::optional<std::string> kennwort;
    // When both sources are given, the file wins and the variable is not looked at.
    if (kennwortDatei) {
        const auto datei = Absolut(*kennwortDatei, wurzel);
        if (!IstDatei(datei)) return {std::nullopt, "kennwort_datei " + datei.string() + " gibt es nicht."};
        // Only line ends at the very end are removed. Spaces stay, since they may belong to the
        // password: "abc \r\n" gives "abc " with its space.
        auto text = plattform::Datei::LiesText(datei);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        kennwort = std::move(text);
    } else if (kennwortVariable) {
        const char* wert = std::getenv(kennwortVariable->c_str());
        if (!wert)
            return {std::nullopt,
                    "kennwort_variable: die Umgebungsvariable " + *kennwortVariable + " ist nicht gesetzt."};
        // A variable that is set but empty gives an empty password, which is not the same as no
        // password at all.
        kennwort = wert;
    }
    const auto bytes = plattform::Datei::LiesBytes(pfad);
    // Checked again on the bytes actually read, because the file may have changed since its size
    // was asked.
    if (bytes.empty() || bytes.size() > SchluesselHoechstens) return {std::nullopt, "Der Schlüssel ist leer oder zu gross."};
    return {modell::Signierschluessel(*art, bytes, std::move(kennwort), std::nullopt), std::nullopt};
}

std::string FremdbauWerkzeuge::BauenAsync(const JsonWert& a, std::stop_token stop) const {
    const auto projekt = OrtAsync(stop).first;
    const fs::path wurzel = WurzelAsync(stop);

    const auto quelleText = Wert(Text(a, "quelle"));
    if (!quelleText) return "quelle fehlt: der Ordner, der gebaut werden soll.";
    const auto quelle = Absolut(*quelleText, wurzel);
    std::error_code fehler;
    if (!fs::is_directory(quelle, fehler)) return quelle.string() + " gibt es nicht.";
    const auto ziel = Wert(Text(a, "ziel"));
    if (!ziel) return "ziel fehlt: " + Verbunden(modell::Fremdbau::Ziele(), ", ") + ".";
    // form stays empty for now: Erkenne needs to know whether the caller asked for an image, and
    // the default for a missing form depends on the kind found there.
    auto form = Wert(Text(a, "form"));
    if (form) form = TextOps::Klein(*form);
    auto art = Wert(Text(a, "art"));
    if (art) art = TextOps::Klein(*art);
    if (!art) art = Erkenne(quelle, form);
    if (!art)
        return "Die Bauart lässt sich aus der Quelle nicht erkennen: art=" + Verbunden(modell::Fremdbau::Arten(), "|") +
               " angeben.";
    if (!form) form = *art == "docker" ? "abbild" : "zip";
    std::int64_t minuten = 60;
    if (const auto zeit = Text(a, "zeitlimit")) {
        auto t = TextOps::Getrimmt(*zeit);
        // Allows "+90" for 90. The plus stays in front of a minus, so that "+-5" is not turned
        // into a valid -5.
        if (t.size() > 1 && t.front() == '+' && t[1] != '-') t.remove_prefix(1);
        const auto zahl = TextOps::LiesGanzzahl(t);
        if (!zahl) return "zeitlimit: Minuten als Zahl.";
        minuten = *zahl;
    }

    // Filled completely before anything is uploaded, so that Pruefe can judge the whole order.
    // Key, hash and size of the source are placeholders of plausible shape; the real values
    // replace them once the deposit succeeds.
    modell::FremdbauEingabe eingabe;
    eingabe.Ziel = *ziel;
    eingabe.Form = *form;
    eingabe.Name = Wert(Text(a, "name")).value_or(Name(quelle));
    eingabe.Quelle = Platzhalter('0');
    eingabe.QuelleRechner = Ort().Rechner;
    eingabe.QuelleSha256 = std::string(64, '0');
    eingabe.QuelleGroesse = 1;
    eingabe.Projekt = Wert(Text(a, "projekt"));
    eingabe.Konfiguration = Wert(Text(a, "konfiguration")).value_or("Release");
    eingabe.Aot = Ja(a, "aot").value_or(false);
    eingabe.Einzeldatei = Ja(a, "einzeldatei").value_or(false);
    eingabe.Ausgabe = Wert(Text(a, "ausgabe"));
    eingabe.Datei = Wert(Text(a, "datei"));
    eingabe.Vorschrift = Wert(Text(a, "vorschrift"));
    eingabe.Signieren = Ja(a, "signieren").value_or(true);
    eingabe.Programm = Wert(Text(a, "programm"));
    // Clamping before the cast keeps a huge number from wrapping into a plausible one:
    // 5,000,000,000 becomes 1,000,000 and not 705,032,704. Zero and negative values stay below 1,
    // so they are not turned into a usable limit.
    eingabe.ZeitlimitMinuten = static_cast<std::int32_t>(std::clamp<std::int64_t>(minuten, -1, 1'000'000));
    eingabe.FremderCode = Ja(a, "fremder_code").value_or(false);
    eingabe.Extern = false;

    // Read before Pruefe, because the check also covers the kind of key, and before any upload, so
    // a wrong path or a missing password variable costs no transfer.
    auto [schluessel, schluesselFehler] = LiesSchluessel(a, wurzel);
    if (schluesselFehler) return *schluesselFehler;
    std::string schluesselHinweis;
    if (schluessel) {
        // The same placeholder scheme as for the source. Whether eingabe.Schluessel is set also
        // decides later on the clean-up and on the extra sentence in the answer.
        eingabe.Schluessel = Platzhalter('1');
        eingabe.SchluesselSha256 = std::string(64, '0');
        eingabe.SchluesselGroesse = 1;
        eingabe.SchluesselArt = schluessel->Art();
        if (schluessel->Art() == "pkcs12") {
            // The text is built now because the key is disposed of before the answer is put
            // together.
            const auto beschreibung = modell::Signierschluessel::Beschreibe(*schluessel);
            schluesselHinweis = "Eigener Schlüssel: Inhaber " + beschreibung.Inhaber + ", Fingerabdruck (SHA-256) " +
                                beschreibung.Fingerabdruck + ".";
        } else {
            schluesselHinweis = "Eigener GPG-Schlüssel (Fingerabdruck nennt der bauende Rechner).";
        }
    }
    // The last check that needs only the arguments; the steps from here on depend on this
    // computer's setup or on the service.
    if (const auto falsch = modell::Fremdbau::Pruefe(*art, eingabe)) return *falsch;
    if (!ablage_)
        return "Auf diesem Rechner ist kein Steuerhof-Helfer eingerichtet (die Quelle reist über seine Ablage).";

    // Computers with an order of this project in a state below 3 count as occupied when Waehle
    // picks one. Orders of other projects are not asked for here.
    std::set<std::string> besetzt;
    for (const auto& auftrag : Kunde().ProjektBauauftraegeAsync(projekt, stop)) {
        if (static_cast<int>(auftrag.Zustand) < 3) besetzt.insert(auftrag.AnRechner);
    }
    const auto angebote = Kunde().AngeboteAsync(stop);
    const auto [angebot, keinRechner] = modell::Fremdbau::Waehle(*art, eingabe, angebote, Wert(Text(a, "rechner")),
                                                                 besetzt);
    if (!angebot) return keinRechner.value_or("");

    // An offer's name can carry a node part, while the reported keys are looked up by the computer
    // part alone. Comparing the full name would miss them.
    const auto rechnerName = modell::Verbund::RechnerUndKnoten(angebot->Rechner).first;
    std::optional<modell::RechnerSchluessel> eintrag;
    for (auto& s : Kunde().RechnerSchluesselOderFehlerAsync(stop)) {
        if (s.Rechner == rechnerName) {
            eintrag = std::move(s);
            break;
        }
    }
    if (!eintrag)
        return angebot->Rechner + " hat keine Rechnerschlüssel gemeldet – die Quelle lässt sich nicht verschlüsseln.";
    auto vertrauen = std::make_shared<kunde::Vertrauen>(einstellungen_);
    const auto lage = vertrauen->Pruefe(*eintrag);
    // The key on record here must match the reported one. This comes before the confirmation test,
    // so a changed key gets its own message and not the request to confirm it.
    if (!lage.Gleich) return lage.Fehler.value_or("");
    // A key seen for the first time may be the service's own: nothing is sealed for it until the
    // operator has compared the fingerprint.
    if (!lage.Bestaetigt)
        return angebot->Rechner + " ist hier nicht bestätigt (Fingerabdruck " + lage.Fingerabdruck + "); " +
               (schluessel ? "der eigene Schlüssel" : "die Quelle") + " reist erst nach geheimnis_vertrauen.";
    // Asked before the first LadenOderErzeugen, so that setting up the keys stays with the helper,
    // as the answer tells the caller.
    if (!IstDatei(einstellungen_ / std::string(kunde::EigeneSchluessel::Dateiname)))
        return "Noch keine Rechnerschlüssel hier: der Helfer legt sie beim Start an.";

    const auto ordner = Ort().Ordner;
    // Builds the object for removing deposits only when one is needed. The lambda refers to local
    // variables and must not be kept beyond this call.
    const auto wegraeumer = [&] {
        return kunde::Fremdquelle(
            kunde_, *ablage_, Ort().Rechner, [this] { return kunde::EigeneSchluessel::LadenOderErzeugen(einstellungen_); },
            vertrauen);
    };
    kunde::AbgelegteQuelle abgelegt;
    {
        // This computer's own keys supply the signature for both deposits. The block limits them
        // to this step, and they are disposed of before the order is placed.
        auto eigene = kunde::EigeneSchluessel::LadenOderErzeugen(einstellungen_);
        abgelegt = kunde::Fremdquelle::AblegenAsync(kunde_.get(), *ablage_, projekt, quelle, Ort().Rechner, eintrag,
                                                    eigene.Signatur(), stop);
        // From here on the input names the real deposit; the order and the clean-up both rely on
        // these values.
        eingabe.Quelle = abgelegt.Schluessel;
        eingabe.QuelleSha256 = abgelegt.Sha256;
        eingabe.QuelleGroesse = abgelegt.Groesse;
        if (schluessel) {
            try {
                // The signing key is a deposit of its own, encrypted for the same computer as the
                // source but never packed with it.
                const auto s = kunde::Fremdquelle::SchluesselAblegenAsync(kunde_.get(), *ablage_, projekt, *schluessel,
                                                                          Ort().Rechner, eintrag, eigene.Signatur(),
                                                                          stop);
                eingabe.Schluessel = s.Schluessel;
                eingabe.SchluesselSha256 = s.Sha256;
                eingabe.SchluesselGroesse = s.Groesse;
            } catch (...) {
                // Without its key the source is of no use to anybody: take it out again.
                wegraeumer().WegraeumenAsync(projekt, abgelegt.Schluessel, kunde::Fremdquelle::QuellDatei, {});
                // The exception goes on to Sicher after the clean-up. The empty stop token passed
                // above lets the removal run even when the caller's own token has already been
                // stopped.
                throw;
            }
        }
        eigene.Dispose();
    }
    // The deposit holds the encrypted copy, so the key is not needed in memory any longer. The
    // optional itself stays filled; later steps look at eingabe.Schluessel instead.
    if (schluessel) schluessel->Dispose();

    const auto antwort = Kunde().AuftragMitEingabeAsync(projekt, angebot->Rechner, modell::Fremdbau::Regelname(*art),
                                                        modell::Fremdbau::Schreibe(eingabe), Ort().Rechner, ordner,
                                                        stop);
    // Without a number no order exists that would use the deposits, so the source and, if present,
    // the key are taken out again, once more with an empty stop token.
    if (!antwort.Nr) {
        auto raeumer = wegraeumer();
        raeumer.WegraeumenAsync(projekt, eingabe.Quelle, kunde::Fremdquelle::QuellDatei, {});
        if (eingabe.Schluessel)
            raeumer.WegraeumenAsync(projekt, *eingabe.Schluessel, kunde::Fremdquelle::SchluesselDatei, {});
        return "Nicht angelegt: " + antwort.Fehler.value_or("");
    }
    const auto nr = std::to_string(*antwort.Nr);
    // Decided only now because the default contains the order's number: with root D:/Repo and
    // order 17 it is D:/Repo/artefakte/fremdbau/17.
    fs::path zielordner;
    if (const auto z = Wert(Text(a, "zielordner")))
        zielordner = fs::absolute(Absolut(*z, wurzel));
    else
        zielordner = wurzel / "artefakte" / "fremdbau" / nr;
    // The order itself does not carry the target folder. It is noted in this computer's settings
    // folder under the order's number, so it has to be written after the number is known.
    kunde::Fremdbauziele::Merken(einstellungen_, *antwort.Nr, zielordner);

    // Both sizes are shown: the plain content of the source and the encrypted package that was
    // really deposited.
    auto text = "Fremdbau " + nr + " an " + angebot->Rechner + " (" + angebot->System + ", " + angebot->Architektur +
                "): " + *art + " → " + *ziel + " als " + *form + ". Quelle: " + std::to_string(abgelegt.Dateien) +
                " Datei(en), " + modell::Ablageregeln::Groesse(abgelegt.Klartext) + ", verschlüsselt " +
                modell::Ablageregeln::Groesse(abgelegt.Groesse) + ".\n";
    if (eingabe.Schluessel)
        text += schluesselHinweis + " Er reist getrennt und versiegelt und wird nach dem Signieren dort gelöscht.\n";
    text += "Das Paket kommt nach " + zielordner.string() + ". Stand: bau_stand nr=" + nr +
            "; sofort holen: ergebnis_holen nr=" + nr + ".";
    return text;
}

}  // namespace orvane::mcp
