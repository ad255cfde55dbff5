#include "modell/ressourcen/Prozesswarten.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/Schlafmeldung.h"
#include "modell/ressourcen/Schlafzeile.h"
#include "modell/ressourcen/Wachauskunft.h"
#include "plattform/ProzessListe.h"

#include <unistd.h>

namespace orvane::modell {
namespace {

TEST(Prozesswarten, NameNormalisiert) {
    const std::pair<std::optional<std::string>, std::optional<std::string>> faelle[] = {
        {"  Notepad.EXE ", "Notepad"},
        {"a.exe", "a"},
        {".exe", std::nullopt},
        {"python3.11", "python3.11"},
        {"my_tool-2", "my_tool-2"},
        {std::string(100, 'a'), std::string(100, 'a')},
        {std::string(101, 'a'), std::nullopt},
        {std::string(100, 'a') + ".exe", std::string(100, 'a')},
        {"zwei worte", std::nullopt},
        {"bin/x", std::nullopt},
        {"Grün", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(Prozesswarten::Name(text), erwartet) << text.value_or("<null>");
}

TEST(Prozesswarten, LaeuftFindetDenEigenenProzess) {
    auto selbst = plattform::ProzessListe::NachId(::getpid());
    ASSERT_TRUE(selbst);
    EXPECT_TRUE(Prozesswarten::Laeuft(selbst->Name));
    EXPECT_FALSE(Prozesswarten::Laeuft("gibt-es-nicht-7f3a9c"));
}

TEST(Schlafmeldung, NullSekundenDruckenLeer) {
    Schlafmeldung m{.Rechner = "r", .Schlaeft = false};
    EXPECT_EQ(Gedruckt(m), "Schlafmeldung { Rechner = r, Schlaeft = False, GeschlafenSekunden =  }");
    EXPECT_EQ(ModellJson::Schreibe(m), R"({"rechner":"r","schlaeft":false,"geschlafenSekunden":null})");

    auto zeile = ModellJson::Lies<Schlafzeile>(R"({"rechner":"r","schlaeft":true,"seit":"2026-04-01T14:00:00+01:00"})");
    EXPECT_EQ(zeile.Seit, plattform::DatumZeit::Aus(2026, 4, 1, 13, 0, 0));
    EXPECT_EQ(ModellJson::Lies<Wachauskunft>(R"({"sekunden":"-5"})").Sekunden, -5);
}

}  // namespace
}  // namespace orvane::modell
