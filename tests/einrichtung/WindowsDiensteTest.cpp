#include "einrichtung/WindowsDienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "einrichtung/Systemart.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/AufzeichnendeProzesse.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;
using test::AufzeichnendeProzesse;

struct Umgebung {
    TempOrdner tmp;
    Orte orte = Orte::Fuer(Systemart::Windows, "C:\\Users\\O'Brien", "C:\\Users\\O'Brien\\AppData\\Roaming",
                           "C:\\Users\\O'Brien\\AppData\\Local");
    AufzeichnendeProzesse prozesse;
    std::optional<std::string> pfad;
    int geschrieben = 0;
    WindowsDienste dienste{orte, prozesse,
                           BenutzerPfadZugang{.Lesen = [this] { return pfad; },
                                              .Schreiben =
                                                  [this](const std::string& text) {
                                                      pfad = text;
                                                      ++geschrieben;
                                                  }},
                           "RECHNER\\o&b", tmp.Pfad().string()};
};

std::string AusUtf16(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned einheit = bytes[i] | (bytes[i + 1] << 8);
        EXPECT_LT(einheit, 0x80u);
        text += static_cast<char>(einheit);
    }
    return text;
}

TEST(WindowsDiensteTest, AufgabendateiIstUtf16UndWohlgeformtUndVerschwindet) {
    Umgebung u;
    std::string datei;
    std::string text;
    u.prozesse.Beobachter = [&](const std::vector<std::string>& argumente) {
        datei = argumente.at(4);
        const auto bytes = plattform::Datei::LiesBytes(datei);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        text = AusUtf16({bytes.begin() + 2, bytes.end()});
    };
    u.dienste.AutostartEinrichtenAsync("C:\\P & 'Q'\\orvane-steuerhof-waechter.exe", {});
    EXPECT_EQ(u.prozesse.Aufrufe,
              (std::vector<std::string>{"schtasks.exe /Create /TN Orvane Steuerhof-Helfer /XML " + datei + " /F"}));
    EXPECT_EQ(fs::path(datei).parent_path(), u.tmp.Pfad());
    EXPECT_TRUE(fs::path(datei).filename().string().starts_with("steuerhof-aufgabe-"));
    EXPECT_EQ(fs::path(datei).filename().string().size(), 18u + 32u + 4u);
    EXPECT_FALSE(fs::exists(datei));

    EXPECT_FALSE(text.ends_with("\n"));
    std::size_t zeilen = 1;
    for (std::size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", pos + 2)) ++zeilen;
    EXPECT_EQ(zeilen, 16u);
    pugi::xml_document dokument;
    ASSERT_TRUE(dokument.load_string(text.c_str())) << text;
    const auto aufgabe = dokument.child("Task");
    EXPECT_EQ(std::string(aufgabe.child("Actions").child("Exec").child("Arguments").text().get()),
              "--headless \"C:\\P & 'Q'\\orvane-steuerhof-waechter.exe\"");
    EXPECT_EQ(std::string(aufgabe.child("Triggers").child("LogonTrigger").child("UserId").text().get()), "RECHNER\\o&b");

    AufzeichnendeProzesse scheitert;
    WindowsDienste dienste(u.orte, scheitert, {}, "R\\u", u.tmp.Pfad().string());
    scheitert.Beobachter = [&](const std::vector<std::string>& argumente) {
        datei = argumente.at(4);
        scheitert.Antworten["schtasks.exe /Create /TN Orvane Steuerhof-Helfer /XML " + datei + " /F"] = {
            .Code = 1, .Ausgabe = "Zugriff verweigert"};
    };
    try {
        dienste.AutostartEinrichtenAsync("C:\\w.exe", {});
        FAIL() << "no error";
    } catch (const plattform::UngueltigeOperation& fehler) {
        EXPECT_STREQ(fehler.what(), "Autostart nicht eingerichtet: Zugriff verweigert");
    }
    EXPECT_FALSE(fs::exists(datei));
}

TEST(WindowsDiensteTest, AufgabeStartenAnhaltenUndEntfernen) {
    Umgebung u;
    u.prozesse.Antworten["schtasks.exe /Query /TN Orvane Steuerhof-Helfer"] = {.Code = 1, .Ausgabe = "fehlt"};
    EXPECT_FALSE(u.dienste.AutostartVorhandenAsync({}));
    u.dienste.HelferStartenAsync({});
    u.dienste.AutostartEntfernenAsync({});
    EXPECT_EQ(u.prozesse.Aufrufe, (std::vector<std::string>{"schtasks.exe /Query /TN Orvane Steuerhof-Helfer",
                                                             "schtasks.exe /End /TN Orvane Steuerhof-Helfer",
                                                             "schtasks.exe /Run /TN Orvane Steuerhof-Helfer",
                                                             "schtasks.exe /End /TN Orvane Steuerhof-Helfer",
                                                             "schtasks.exe /Delete /TN Orvane Steuerhof-Helfer /F"}));
    u.prozesse.Antworten["schtasks.exe /Run /TN Orvane Steuerhof-Helfer"] = {.Code = -1, .Ausgabe = "schtasks.exe: x"};
    EXPECT_THROW(
        {
            try {
                u.dienste.HelferStartenAsync({});
            } catch (const plattform::UngueltigeOperation& fehler) {
                EXPECT_STREQ(fehler.what(), "Helfer startet nicht: schtasks.exe: x");
                throw;
            }
        },
        plattform::UngueltigeOperation);
}

TEST(WindowsDiensteTest, BenutzerPfadZaehltDieWurzelInJederSchreibungAlsVorhanden) {
    struct Fall {
        std::optional<std::string> vorher;
        std::optional<std::string> nachErgaenzen;
        std::string nachEntfernen;
    };
    Umgebung probe;
    const std::string wurzel = probe.orte.Programme;
    const std::string anders = " " + plattform::Text::Gross(wurzel) + "\\ ";
    for (const Fall& fall : {
             Fall{std::nullopt, wurzel, ""},
             Fall{"C:\\a;;C:\\b;", "C:\\a;C:\\b;" + wurzel, "C:\\a;;C:\\b;"},
             Fall{"C:\\a;" + anders, std::nullopt, "C:\\a"},
             Fall{wurzel + "\\;C:\\a;" + wurzel, std::nullopt, "C:\\a"},
         }) {
        SCOPED_TRACE(fall.vorher.value_or("(fehlt)"));
        Umgebung u;
        u.pfad = fall.vorher;
        u.dienste.PfadErgaenzen({"ignoriert"});
        EXPECT_EQ(u.geschrieben, fall.nachErgaenzen ? 1 : 0);
        if (fall.nachErgaenzen) {
            EXPECT_EQ(u.pfad, fall.nachErgaenzen);
        }
        u.pfad = fall.vorher;
        u.dienste.PfadEntfernen();
        EXPECT_EQ(u.pfad.value_or(""), fall.vorher ? fall.nachEntfernen : "");
    }
}

TEST(WindowsDiensteTest, ZitiertVerdoppeltAlleFuenfAnfuehrungszeichen) {
    EXPECT_EQ(WindowsDienste::Zitiert("O'Brien O\u2019Brien \u2018\u201A\u201B"),
              "'O''Brien O\u2019\u2019Brien \u2018\u2018\u201A\u201A\u201B\u201B'");
    Umgebung u;
    // On this system the Windows folder of the entry is one relative name: it must not stay in
    // the working folder.
    struct Aufraeumen {
        std::string ordner;
        ~Aufraeumen() {
            std::error_code fehler;
            fs::remove(ordner, fehler);
        }
    } aufraeumen{u.orte.Startpunkt.substr(0, u.orte.Startpunkt.find_last_of('\\'))};
    u.dienste.StartpunktAnlegenAsync("C:\\Pro'g\\einrichtung.exe", {});
    ASSERT_EQ(u.prozesse.Aufrufe.size(), 1u);
    const std::string erwartet =
        "$v = (New-Object -ComObject WScript.Shell).CreateShortcut(" + WindowsDienste::Zitiert(u.orte.Startpunkt) +
        "); $v.TargetPath = 'C:\\Pro''g\\einrichtung.exe'; $v.WorkingDirectory = 'C:\\Pro''g'; "
        "$v.Description = 'Steuerhof-Einrichtung'; $v.Save()";
    EXPECT_NE(WindowsDienste::Zitiert(u.orte.Startpunkt).find("O''Brien"), std::string::npos);
    EXPECT_EQ(u.prozesse.Aufrufe[0], "powershell.exe -NoProfile -NonInteractive -EncodedCommand " +
                                         plattform::Base64::Kodiere(plattform::Text::Utf16Le(erwartet)));

    u.prozesse.Antworten[u.prozesse.Aufrufe[0]] = {.Code = 1, .Ausgabe = "kaputt"};
    try {
        u.dienste.StartpunktAnlegenAsync("C:\\Pro'g\\einrichtung.exe", {});
        FAIL() << "no error";
    } catch (const plattform::UngueltigeOperation& fehler) {
        EXPECT_STREQ(fehler.what(), "Startmenü-Eintrag nicht angelegt: kaputt");
    }
}

TEST(WindowsDiensteTest, FreigebenLoeschtDieHerkunftsmarke) {
    Umgebung u;
    const auto programm = u.tmp.Schreibe("p.exe", "x");
    const auto marke = u.tmp.Schreibe("p.exe:Zone.Identifier", "[ZoneTransfer]");
    u.dienste.FreigebenAsync(programm.string(), {});
    EXPECT_FALSE(fs::exists(marke));
    EXPECT_TRUE(fs::exists(programm));
    EXPECT_NO_THROW(u.dienste.FreigebenAsync(programm.string(), {}));
}

}  // namespace
}  // namespace orvane::einrichtung
