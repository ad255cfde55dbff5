#include "installierer/Adminmodus.h"

#include "modell/ModellJson.h"
#include "modell/mcp/Katalogsignatur.h"
#include "modell/ressourcen/Adminmodus.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::installierer {

namespace {

std::string XmlText(std::string_view text) {
    std::string aus;
    for (char c : text) {
        switch (c) {
            case '<': aus += "&lt;"; break;
            case '>': aus += "&gt;"; break;
            case '&': aus += "&amp;"; break;
            case '"': aus += "&quot;"; break;
            case '\'': aus += "&apos;"; break;
            default: aus.push_back(c);
        }
    }
    return aus;
}

}  // namespace

std::string Adminmodus::Sicherheitsbeschreibung(std::string_view benutzerSid) {
    if (!modell::Adminmodus::GueltigeSid(benutzerSid)) throw plattform::ArgumentFehler("Ungültige SID.", "benutzerSid");
    return "D:(A;;FA;;;BA)(A;;FA;;;SY)(A;;GRGX;;;" + std::string(benutzerSid) + ")";
}

std::string Adminmodus::AufgabeXml(std::optional<std::string_view> programm, std::string_view benutzerSid) {
    if (!programm) throw plattform::ArgumentFehler("programm: Der Pfad fehlt.", "programm");
    const std::string sddl = Sicherheitsbeschreibung(benutzerSid);
    const std::vector<std::string> zeilen = {
        R"(<?xml version="1.0" encoding="UTF-16"?>)",
        R"(<Task version="1.2" xmlns="http://schemas.microsoft.com/windows/2004/02/mit/task">)",
        "  <RegistrationInfo><Description>Orvane Steuerhof: Installierer des Adminmodus (nur signierte "
        "Werkzeugaufträge)</Description><SecurityDescriptor>" + sddl + "</SecurityDescriptor></RegistrationInfo>",
        R"(  <Principals><Principal id="Author"><UserId>S-1-5-18</UserId><RunLevel>HighestAvailable</RunLevel></Principal></Principals>)",
        "  <Settings>",
        "    <MultipleInstancesPolicy>Queue</MultipleInstancesPolicy>",
        "    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
        "    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
        "    <AllowStartOnDemand>true</AllowStartOnDemand>",
        "    <ExecutionTimeLimit>PT2H</ExecutionTimeLimit>",
        "    <Enabled>true</Enabled>",
        "  </Settings>",
        R"(  <Actions Context="Author"><Exec><Command>)" + XmlText(*programm) +
            "</Command><Arguments>--auftraege</Arguments></Exec></Actions>",
        "</Task>",
    };
    std::string text;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += zeilen[i];
    }
    return text;
}

std::vector<std::string> Adminmodus::AufgabeAnlegen(std::string_view xmlDatei) {
    return {"/create", "/tn", std::string(Aufgabenname), "/xml", std::string(xmlDatei), "/f"};
}

std::vector<std::string> Adminmodus::AufgabeRechteSetzen(std::string_view benutzerSid) {
    const std::string befehl =
        "$ErrorActionPreference='Stop'; $s = New-Object -ComObject Schedule.Service; $s.Connect(); "
        "$s.GetFolder('\\').GetTask('" + std::string(Aufgabenname) + "').SetSecurityDescriptor('" +
        Sicherheitsbeschreibung(benutzerSid) + "', 0)";
    return {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command", befehl};
}

std::string Adminmodus::PowerShell(std::string_view systemordner) {
    return std::string(systemordner) + "\\WindowsPowerShell\\v1.0\\powershell.exe";
}

std::optional<modell::AdminAuftrag> Adminmodus::Lies(std::string_view text) {
    try {
        return modell::ModellJson::Lies<std::optional<modell::AdminAuftrag>>(text);
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
}

Pruefung Adminmodus::Pruefe(const modell::AdminAuftrag& a, std::string_view schluessel) {
    Pruefung p;
    if (a.Aktion != Installieren && a.Aktion != Entfernen) {
        // Only a prefix: the value is the caller's, and the result file is written as root.
        p.Ablehnung = "Unbekannte Aktion " + plattform::Text::Gekuerzt(a.Aktion, Echo) + ".";
        return p;
    }
    if (!modell::Werkzeugpflege::GueltigerName(a.Werkzeug) || !modell::Werkzeugpflege::GueltigeFassung(a.Fassung)) {
        p.Ablehnung = "Werkzeug oder Fassung ungültig.";
        return p;
    }
    if (a.Fremd && a.Aktion != Entfernen) {
        p.Ablehnung = "„fremd“ gilt nur beim Entfernen.";
        return p;
    }
    // The catalogue is parsed only after its signature holds.
    if (!modell::Katalogsignatur::Pruefe(a.Katalog, a.Signatur, schluessel)) {
        p.Ablehnung = "Der Werkzeugkatalog ist nicht mit dem Steuerhof-Schlüssel signiert – nichts getan.";
        return p;
    }
    try {
        p.Katalog = modell::Werkzeugpflege::Lies(a.Katalog);
    } catch (const plattform::UngueltigeDaten& fehler) {
        p.Ablehnung = fehler.Meldung();
        return p;
    }
    bool gefunden = false;
    if (p.Katalog->Werkzeuge)
        for (const auto& eintrag : *p.Katalog->Werkzeuge)
            if (eintrag.Name == a.Werkzeug && eintrag.Weg) gefunden = true;
    if (!gefunden) p.Ablehnung = a.Werkzeug + " steht im signierten Katalog nicht mit einem Weg.";
    return p;
}

std::string Adminmodus::Utf16Le(std::string_view text) {
    std::string aus = "\xFF\xFE";
    auto einheit = [&](char32_t e) {
        aus.push_back(static_cast<char>(e & 0xFF));
        aus.push_back(static_cast<char>((e >> 8) & 0xFF));
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t z = plattform::Text::NaechstesZeichen(text, pos);
        if (z >= 0x10000) {
            z -= 0x10000;
            einheit(0xD800 + (z >> 10));
            einheit(0xDC00 + (z & 0x3FF));
        } else {
            einheit(z);
        }
    }
    return aus;
}

}  // namespace orvane::installierer
