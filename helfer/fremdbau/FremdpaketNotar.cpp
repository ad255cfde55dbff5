// macOS installer packages (pkgbuild, productbuild, productsign) and notarisation (notarytool,
// stapler, Gatekeeper).

#include "helfer/fremdbau/Fremdpaket.h"

#include <system_error>

#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// Parses without exceptions: the last argument turns them off, and the discarded value that bad
// input then yields becomes nullopt. Callers can therefore try text that may not be JSON at all.
std::optional<nlohmann::json> json(std::string_view text) {
    auto dokument = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (dokument.is_discarded()) return std::nullopt;
    return dokument;
}

// A value that is no object, a missing name and a member that is no string all give nullopt, so
// callers may pass in parsed JSON of unknown shape.
std::optional<std::string> textVon(const nlohmann::json& objekt, const char* name) {
    if (!objekt.is_object()) return std::nullopt;
    auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// Lowers the name and replaces each character outside a-z, 0-9, '-' and '.' with one '-'. "Mein
// Tool_2" becomes "org.orvane.fremdbau.mein-tool-2".
std::string Fremdpaket::PkgKennung(std::string_view name) {
    std::string kennung = "org.orvane.fremdbau.";
    const std::string klein = plattform::Text::Klein(name);
    std::size_t pos = 0;
    while (pos < klein.size()) {
        char32_t z = plattform::Text::NaechstesZeichen(klein, pos);
        const bool gut = (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9') || z == '-' || z == '.';
        kennung += gut ? static_cast<char>(z) : '-';
    }
    return kennung;
}

// Builds the package in up to three steps: pkgbuild makes a component, productbuild wraps it, and
// productsign signs the result if wanted. With signieren set, Koffer is dereferenced and must be
// present. The returned text names the install location.
std::string Fremdpaket::PkgAsync(const modell::FremdbauEingabe& e, const fs::path& ausgabe, const fs::path& paketpfad,
                                 bool signieren, std::stop_token stop) {
    const fs::path paketordner = paketpfad.parent_path();
    // The intermediates lie one level above the package folder, so they do not end up beside the
    // finished package: for /w/paket/a.pkg they are /w/pkg-komponente.pkg and /w/pkg-roh.pkg.
    const fs::path komponente = paketordner.parent_path() / "pkg-komponente.pkg";
    const fs::path roh = paketordner.parent_path() / "pkg-roh.pkg";
    // Removes both intermediates on every way out, also when a step throws. The error_code
    // overload keeps the destructor from throwing, and a file that was not created is no error.
    struct Aufraeumen {
        fs::path a, b;
        ~Aufraeumen() {
            std::error_code f;
            fs::remove(a, f);
            fs::remove(b, f);
        }
    } aufraeumen{komponente, roh};

    std::vector<fs::path> buendel;
    std::error_code f;
    // Looks only at the top level of the output. If the folder cannot be read, the list stays
    // empty and the --root form below is used.
    for (fs::directory_iterator it(ausgabe, f), ende; !f && it != ende; it.increment(f))
        if (it->is_directory(f) && it->path().filename().string().ends_with(".app")) buendel.push_back(it->path());
    // Exactly one bundle is packed as a component and goes straight into /Applications. With none
    // or several, the whole output folder becomes the root and goes into /Applications/<Name>, so
    // the parts stay together.
    if (buendel.size() == 1)
        LaufeAsync("pkgbuild",
                   {"--component", buendel.front().string(), "--identifier", PkgKennung(e.Name), "--install-location",
                    "/Applications", komponente.string()},
                   paketordner, stop);
    else
        LaufeAsync("pkgbuild",
                   {"--root", ausgabe.string(), "--identifier", PkgKennung(e.Name), "--version", "1.0",
                    "--install-location", "/Applications/" + e.Name, komponente.string()},
                   paketordner, stop);
    // Without signing this step already writes the final file. With signing it writes the raw
    // package, because productsign reads one file and writes another.
    LaufeAsync("productbuild", {"--package", komponente.string(), (signieren ? roh : paketpfad).string()}, paketordner,
               stop);
    const std::string ort = buendel.size() == 1 ? buendel.front().filename().string() + " nach /Applications"
                                                : "nach /Applications/" + e.Name;
    if (!signieren) return "pkg (" + ort + ").";
    const std::string installer = Koffer->InstallerIdentitaet.value_or("");
    // Only a Developer ID asks for a timestamp; other identities switch it off explicitly.
    LaufeAsync("productsign",
               {"--sign", installer, "--keychain", Koffer->Schluesselbund.value_or("").string(),
                Koffer->DeveloperId ? "--timestamp" : "--timestamp=none", roh.string(), paketpfad.string()},
               paketordner, stop);
    LaufeAsync("pkgutil", {"--check-signature", paketpfad.string()}, paketordner, stop);
    return "pkg (" + ort + "), mit dem eigenen Schlüssel signiert (productsign als " + installer + ").";
}

// Returns id and status from the output of notarytool, which may mix progress text with JSON. A
// status comes back only together with an id. A null pointer counts as empty text.
std::pair<std::optional<std::string>, std::optional<std::string>> Fremdpaket::NotarAntwort(const std::string* ausgabe) {
    const std::string text = ausgabe ? *ausgabe : std::string();
    std::vector<std::string_view> kandidaten;
    auto zeilen = plattform::Text::Teile(text, '\n');
    // Goes from the last line to the first, so the latest one-line JSON answer wins over earlier
    // ones.
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it) {
        auto z = plattform::Text::Getrimmt(*it);
        if (z.starts_with('{')) kandidaten.push_back(z);
    }
    auto erste = text.find('{');
    auto letzte = text.rfind('}');
    // Covers JSON spread over several lines: a line holding just "{" does not parse, but the span
    // from the first '{' to the last '}' does. The order check keeps the length below from
    // wrapping around.
    if (erste != std::string::npos && letzte != std::string::npos && erste < letzte)
        kandidaten.push_back(std::string_view(text).substr(erste, letzte - erste + 1));
    for (auto k : kandidaten) {
        auto dokument = json(k);
        if (!dokument) continue;
        if (auto id = textVon(*dokument, "id")) return {id, textVon(*dokument, "status")};
    }
    return {std::nullopt, std::nullopt};
}

// Builds the error text from the status, the messages found in the log and the shortened log. Two
// issues give "Notarisierung abgelehnt (Invalid): A (pfad); B." followed by the log. If the log
// does not parse, the list is left out and the log still appears.
std::string Fremdpaket::NotarFehler(std::string_view status, std::string_view protokoll) {
    std::vector<std::string> probleme;
    auto anfang = protokoll.find('{');
    if (anfang != std::string_view::npos) {
        auto dokument = json(protokoll.substr(anfang));
        if (dokument && dokument->is_object() && dokument->contains("issues") && (*dokument)["issues"].is_array()) {
            const auto& liste = (*dokument)["issues"];
            // Looks at the first five issues at most; one without a message is skipped but still
            // counts towards the five.
            for (std::size_t i = 0; i < liste.size() && i < 5; ++i) {
                auto meldung = textVon(liste[i], "message");
                if (!meldung) continue;
                auto pfad = textVon(liste[i], "path");
                probleme.push_back(*meldung + (pfad ? " (" + *pfad + ")" : ""));
            }
        }
    }
    std::string text = "Notarisierung abgelehnt (" + std::string(status) + ")";
    if (!probleme.empty()) {
        text += ": ";
        for (std::size_t i = 0; i < probleme.size(); ++i) text += (i ? "; " : "") + probleme[i];
    }
    return text + ".\n[Notarisierung] Protokoll von Apple:\n" + Kurz(protokoll);
}

// Submits the file, waits for the verdict, then staples and checks it. Anything but an accepted
// submission ends in an exception that carries the log. The installer flag selects the kind of
// Gatekeeper check: install for packages, otherwise open with the primary signature.
std::string Fremdpaket::NotarisierenAsync(const fs::path& datei, bool installer, std::stop_token stop) {
    if (!Koffer || !Koffer->DeveloperId)
        throw plattform::UngueltigeOperation(
            "Notarisieren geht nur mit einem Developer-ID-Zertifikat von Apple (Developer ID Application).");
    const std::vector<std::string> zugang{"--key",    Koffer->NotarDatei.value_or("").string(), "--key-id",
                                          Koffer->NotarKeyId.value_or(""), "--issuer", Koffer->NotarIssuer.value_or("")};
    const fs::path ordner = datei.parent_path();
    std::vector<std::string> senden{"notarytool", "submit", datei.string()};
    senden.insert(senden.end(), zugang.begin(), zugang.end());
    senden.insert(senden.end(), {"--wait", "--output-format", "json"});
    // LaufeKernAsync hands back exit code and text, so a rejection can be examined here and its
    // log fetched.
    auto lauf = Starter->LaufeKernAsync(Finde("xcrun"), senden, ordner, Notarfrist, std::nullopt, stop);
    auto [id, status] = NotarAntwort(&lauf.Text);
    // The exit code and the status must both be good; a missing status compares unequal. Since
    // NotarAntwort gives a status only with an id, *id below is set.
    if (lauf.Code == 0 && status == "Accepted") {
        // Stapling has to wait for acceptance, because the ticket it attaches exists only from
        // then on. The spctl check comes last and so judges the stapled file.
        LaufeAsync("xcrun", {"stapler", "staple", datei.string()}, ordner, stop);
        auto spctl = installer ? LaufeAsync("spctl", {"-a", "-vv", "-t", "install", datei.string()}, ordner, stop)
                               : LaufeAsync("spctl",
                                            {"-a", "-vv", "-t", "open", "--context", "context:primary-signature",
                                             datei.string()},
                                            ordner, stop);
        std::string stelle = "accepted";
        for (auto z : plattform::Text::Teile(spctl, '\n')) {
            auto t = plattform::Text::Getrimmt(z);
            if (t.starts_with("source=")) {
                stelle = std::string(t);
                break;
            }
        }
        return "Notarisiert (Apple: Accepted, Vorgang " + *id + "), geheftet (stapler) und von Gatekeeper angenommen (" +
               stelle + ").";
    }
    std::string protokoll;
    // Without an id there is no submission to ask about, and the output of the submit call serves
    // as the log instead.
    if (id) {
        std::vector<std::string> log{"notarytool", "log", *id};
        log.insert(log.end(), zugang.begin(), zugang.end());
        protokoll = Starter->LaufeKernAsync(Finde("xcrun"), log, ordner, Zeitlimit, std::nullopt, stop).Text;
    }
    const std::string statustext = status ? *status : "notarytool endete mit " + std::to_string(lauf.Code);
    if (protokoll.empty()) protokoll = lauf.Text;
    // The log passes through Maske before it becomes part of the exception text.
    throw plattform::UngueltigeOperation(NotarFehler(statustext, Koffer->Maske(protokoll)));
}

}  // namespace orvane::helfer
