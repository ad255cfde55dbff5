/*
 * Checks the parts of the admin mode that take text and give text: the definition of the scheduled
 * task, the command lines that create it and set its rights, and the reading and checking of an
 * order. An order first passes Lies, which gives nothing for unusable JSON, and then Pruefe, which
 * gives back a refusal text or none, and the catalogue it read. Nothing here touches a real task
 * scheduler.
 */
#include "installierer/Adminmodus.h"

#include "modell/mcp/Fassungssignatur.h"
#include "modell/mcp/Produktsignatur.h"

#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

constexpr const char* Sid = "S-1-5-21-1000-2000-3000-1001";

TEST(AdminmodusAufgabe, DefinitionGleichtDerVorlageByteFuerByte) {
    // The path holds an ampersand, which XML allows only escaped, so the byte comparison covers
    // that as well.
    auto xml = Adminmodus::AufgabeXml(std::string("C:\\Tools & Co\\orvane-steuerhof-installierer.exe"), Sid);
    EXPECT_EQ(Adminmodus::Utf16Le(xml), attrappen::Testdatei("installierer/aufgabe.xml"));
    // Without a trigger the task runs only when someone starts it.
    EXPECT_EQ(xml.find("Trigger"), std::string::npos);
    EXPECT_FALSE(xml.ends_with("\r\n"));
}

TEST(AdminmodusAufgabe, UngueltigeSidUndFehlenderPfadWerdenAbgelehnt) {
    try {
        Adminmodus::Sicherheitsbeschreibung("s-1-5-21");
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_STREQ(e.Meldung(), "Ungültige SID.");
        EXPECT_EQ(e.Parameter(), "benutzerSid");
    }
    EXPECT_THROW(Adminmodus::AufgabeXml(std::nullopt, Sid), plattform::ArgumentFehler);
    // The SID ends up inside a quoted PowerShell string, so a malformed one has to be refused
    // instead of written into the command.
    EXPECT_THROW(Adminmodus::AufgabeRechteSetzen("S-1-5--1"), plattform::ArgumentFehler);
}

TEST(AdminmodusAufgabe, BefehlszeilenDerAufgabe) {
    EXPECT_EQ(Adminmodus::AufgabeAnlegen("C:\\a.xml"),
              (std::vector<std::string>{"/create", "/tn", "Orvane Steuerhof Installierer", "/xml", "C:\\a.xml", "/f"}));
    auto ps = Adminmodus::AufgabeRechteSetzen(Sid);
    ASSERT_EQ(ps.size(), 6u);
    // Administrators (BA) and SYSTEM (SY) get full access (FA); the user gets GRGX, read and
    // execute, which is enough to start the task but not to change it.
    EXPECT_EQ(ps[5],
              "$ErrorActionPreference='Stop'; $s = New-Object -ComObject Schedule.Service; $s.Connect(); "
              "$s.GetFolder('\\').GetTask('Orvane Steuerhof Installierer').SetSecurityDescriptor('"
              "D:(A;;FA;;;BA)(A;;FA;;;SY)(A;;GRGX;;;S-1-5-21-1000-2000-3000-1001)', 0)");
    EXPECT_EQ(Adminmodus::PowerShell("C:\\Windows\\System32"),
              "C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe");
}

TEST(AdminmodusLies, NullUndKaputtesJsonGebenNichts) {
    for (const char* text : {"null", "{", "[]", "\"x\"", "{\"aktion\": 5}"}) EXPECT_FALSE(Adminmodus::Lies(text)) << text;
    // Missing fields are no error here: an order without catalogue and signature is read, and
    // refusing it is left to Pruefe.
    auto a = Adminmodus::Lies(R"({"aktion":"werkzeug-installieren","werkzeug":"node","fassung":"22.1.0"})");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Werkzeug, "node");
}

TEST(AdminmodusPruefe, ErsteAblehnungGewinnt) {
    struct Fall {
        modell::AdminAuftrag a;
        std::optional<std::string> ablehnung;
    };
    auto ohneSignatur = Auftrag("werkzeug-installieren", "node", "22.1.0");
    ohneSignatur.Signatur = "  \n";
    auto veraendert = Auftrag("werkzeug-installieren", "node", "22.1.0");
    // Signing came first, so one added blank is enough to break the signature.
    veraendert.Katalog += " ";
    // The release label instead of the catalogue label signs another message.
    auto freigabeLabel = Auftrag("werkzeug-installieren", "node", "22.1.0");
    freigabeLabel.Signatur = modell::Produktsignatur::Signiere(
        attrappen::Testdatei("krypto/produkt-pkcs8.pem"),
        std::string(modell::Fassungssignatur::Kennzeichen) + modell::Katalogsignatur::Pruefsumme(freigabeLabel.Katalog));
    const std::string nichtSigniert =
        "Der Werkzeugkatalog ist nicht mit dem Steuerhof-Schlüssel signiert – nichts getan.";
    // Each case departs from a valid order in one point, so the text shows which check caught it.
    // No text means the order passes.
    std::vector<Fall> faelle = {
        {Auftrag("Werkzeug-installieren", "node", "22.1.0"), "Unbekannte Aktion Werkzeug-installieren."},
        // Only a prefix of a long value comes back.
        {Auftrag(std::string(300, 'x'), "node", "22.1.0"), "Unbekannte Aktion " + std::string(199, 'x') + "…."},
        {Auftrag("werkzeug-installieren", "Node", "22.1.0"), "Werkzeug oder Fassung ungültig."},
        {Auftrag("werkzeug-installieren", "node", "22..1"), "Werkzeug oder Fassung ungültig."},
        {Auftrag("werkzeug-installieren", "node", "22.1.0", true), "„fremd“ gilt nur beim Entfernen."},
        {Auftrag("werkzeug-installieren", "node", "22.1.0", false, Katalog(), "krypto/produkt-sec1.pem"), nichtSigniert},
        {ohneSignatur, nichtSigniert},
        {veraendert, nichtSigniert},
        {freigabeLabel, nichtSigniert},
        {Auftrag("werkzeug-installieren", "go", "1.22.0"), "go steht im signierten Katalog nicht mit einem Weg."},
        {Auftrag("werkzeug-installieren", "notiz", "1.0"), "notiz steht im signierten Katalog nicht mit einem Weg."},
        {Auftrag("werkzeug-installieren", "node", "neueste"), std::nullopt},
        {Auftrag("werkzeug-entfernen", "dotnet-sdk", "8.0.100", true), std::nullopt},
    };
    for (const auto& f : faelle) {
        auto p = Adminmodus::Pruefe(f.a, Schluessel());
        EXPECT_EQ(p.Ablehnung, f.ablehnung) << f.a.Aktion << " " << f.a.Werkzeug << " " << f.a.Fassung;
    }
    // The catalogue is read once its signature held, also when the tool is then refused.
    EXPECT_TRUE(Adminmodus::Pruefe(Auftrag("werkzeug-installieren", "go", "1.22.0"), Schluessel()).Katalog);
    // Auftrag signs whatever catalogue it is given, so the signature holds here and the refusal
    // comes from reading the content.
    auto kaputt = Auftrag("werkzeug-installieren", "node", "22.1.0", false, "{\"werkzeuge\": 5}");
    auto p = Adminmodus::Pruefe(kaputt, Schluessel());
    ASSERT_TRUE(p.Ablehnung);
    EXPECT_NE(*p.Ablehnung, nichtSigniert);
}

TEST(AdminmodusPruefe, ZeilenendenZaehlenNicht) {
    auto lf = Auftrag("werkzeug-installieren", "node", "22.1.0");
    auto crlf = lf;
    std::string text;
    // The signature was made over the text as it stood; it must still hold when each line feed
    // becomes CR LF and the signature itself gains a line end.
    for (char c : lf.Katalog) {
        if (c == '\n') text += '\r';
        text += c;
    }
    crlf.Katalog = text;
    crlf.Signatur += "\r\n";
    EXPECT_FALSE(Adminmodus::Pruefe(crlf, Schluessel()).Ablehnung);
}

}  // namespace
}  // namespace orvane::installierer
