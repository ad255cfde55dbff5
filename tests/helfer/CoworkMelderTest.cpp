#include "helfer/CoworkMelder.h"

#include <gtest/gtest.h>

#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {
using attrappen::DienstAttrappe;
using namespace std::chrono_literals;

class CoworkTest : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    DienstAttrappe dienst;
    TestUhr uhr{plattform::DatumZeit::Aus(2030, 1, 1, 12)};
    CoworkMelder melder{{ordner / "wurzel", ordner / "fehlt"},
                        std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k"),
                        "pc1",
                        "gespraeche/team",
                        &uhr};

    std::int64_t MsVor(std::chrono::seconds s) const {
        return (uhr.Jetzt() - plattform::Dauer(s)).UnixSekunden() * 1000;
    }
    void Datei(const std::string& name, const std::string& json) { ordner.Schreibe("wurzel/a/b/" + name, json); }
    void Sitzung(const std::string& id, std::chrono::seconds vor, const std::string& titel = "", bool archiv = false) {
        Datei("local_" + id + ".json", R"({"sessionId":"local_)" + id + R"(","lastActivityAt":)" +
                                           std::to_string(MsVor(vor)) + R"(,"title":")" + titel +
                                           R"(","isArchived":)" + (archiv ? "true" : "false") + "}");
    }
    // The events sent since the last call: (session, event, folder, sequence).
    std::vector<std::tuple<std::string, std::string, std::string, std::int64_t>> Gesendet() {
        std::vector<std::tuple<std::string, std::string, std::string, std::int64_t>> aus;
        for (const auto& anfrage : dienst.Anfragen("POST", "/api/zeichen")) {
            auto stapel = plattform::Json::Lies(anfrage.Inhalt);
            EXPECT_EQ(stapel["projekt"], "gespraeche/team");
            EXPECT_EQ(stapel["art"], "gespraech");
            EXPECT_TRUE(stapel["zweig"].is_null());
            for (const auto& z : stapel["zeichen"])
                aus.emplace_back(z["sitzung"], z["art"], stapel["ordner"], z["folge"].get<std::int64_t>());
        }
        dienst.Vergiss();
        return aus;
    }
    void Runde() { melder.RundeAsync(); }
};
}  // namespace

TEST_F(CoworkTest, LifeOfASession) {
    dienst.Antworte("POST", "/api/zeichen", DienstAttrappe::Antwort::Leer(200));
    Sitzung("frisch", 119s, std::string(250, 't'));
    Sitzung("still", 121s);
    Runde();
    auto gesendet = Gesendet();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(std::get<0>(gesendet[0]), "frisch");
    EXPECT_EQ(std::get<1>(gesendet[0]), "start");
    EXPECT_EQ(std::get<2>(gesendet[0]), std::string(200, 't'));

    // Quiet for 120 s after its activity: one turn end, then nothing.
    uhr.Setze(uhr.Jetzt() + plattform::Dauer(1s));
    Runde();
    gesendet = Gesendet();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(std::get<1>(gesendet[0]), "zug_ende");
    Runde();
    EXPECT_TRUE(Gesendet().empty());

    // New activity, then archived: start, then end once, with "Cowork" for an empty title.
    Sitzung("frisch", 5s);
    Runde();
    gesendet = Gesendet();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(std::get<1>(gesendet[0]), "start");
    EXPECT_EQ(std::get<2>(gesendet[0]), "Cowork");
    uhr.Setze(uhr.Jetzt() + plattform::Dauer(1s));
    Sitzung("frisch", 4s, "", true);
    Runde();
    Runde();
    gesendet = Gesendet();
    ASSERT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(std::get<1>(gesendet[0]), "ende");

    // Archived when first seen: nothing.
    Sitzung("alt", 3s, "", true);
    Runde();
    EXPECT_TRUE(Gesendet().empty());
}

TEST_F(CoworkTest, RejectedEventGoesAgainWithANewIncreasingNumber) {
    dienst.AntworteNacheinander("POST", "/api/zeichen",
                                {DienstAttrappe::Antwort::Leer(500), DienstAttrappe::Antwort::Leer(200)});
    Sitzung("s", 10s);
    Runde();
    Runde();
    Runde();
    auto gesendet = Gesendet();
    ASSERT_EQ(gesendet.size(), 2u);
    EXPECT_EQ(std::get<1>(gesendet[0]), "start");
    EXPECT_EQ(std::get<1>(gesendet[1]), "start");
    // The clock stood still: the number still grows.
    EXPECT_EQ(std::get<3>(gesendet[0]), uhr.Jetzt().UtcTicks());
    EXPECT_GT(std::get<3>(gesendet[1]), std::get<3>(gesendet[0]));
}

TEST_F(CoworkTest, FilesAreReadOnceAndMalformedOnesIgnored) {
    Datei("local_ohnezeit.json", R"({"sessionId":"x"})");
    Datei("local_kaputt.json", "{");
    Datei("nicht_local.json", R"({"sessionId":"y","lastActivityAt":1})");
    ordner.Schreibe("wurzel/a/local_flach.json", R"({"sessionId":"z","lastActivityAt":1})");
    Sitzung("gut", 500s, "Titel");
    auto erste = melder.LiesGeaendert();
    ASSERT_EQ(erste.size(), 1u);
    EXPECT_EQ(erste[0].Kennung, "gut");
    EXPECT_EQ(erste[0].Titel, "Titel");
    EXPECT_EQ(erste[0].Letzte, uhr.Jetzt() - plattform::Dauer(500s));

    // An unchanged file is not parsed again: its broken content in place with the old time stays unseen.
    auto pfad = ordner / "wurzel/a/b/local_gut.json";
    auto zeit = std::filesystem::last_write_time(pfad);
    ordner.Schreibe("wurzel/a/b/local_gut.json", "{");
    std::filesystem::last_write_time(pfad, zeit);
    EXPECT_EQ(melder.LiesGeaendert().size(), 1u);
}

TEST(CoworkMelder, ReadingOneFile) {
    struct Fall {
        const char* Json;
        std::optional<CoworkSitzung> Sitzung;
    };
    const auto null = plattform::DatumZeit::AusUnixSekunden(0);
    std::vector<Fall> faelle = {
        {R"({"sessionId":"local_a","lastActivityAt":1000,"title":7,"isArchived":"ja"})",
         CoworkSitzung{.Kennung = "a", .Titel = "", .Letzte = null + plattform::Dauer(std::chrono::seconds(1))}},
        {R"({"sessionId":"b","lastActivityAt":0,"isArchived":true})",
         CoworkSitzung{.Kennung = "b", .Letzte = null, .Archiviert = true}},
        {R"({"sessionId":"","lastActivityAt":0})", std::nullopt},
        {R"({"sessionId":"c","lastActivityAt":"0"})", std::nullopt},
        {R"({"sessionId":"c","lastActivityAt":1.5})", std::nullopt},
        {R"({"sessionId":"c","lastActivityAt":9223372036854775807})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const auto& fall : faelle) EXPECT_EQ(CoworkMelder::AusText(fall.Json), fall.Sitzung) << fall.Json;
}

}  // namespace orvane::helfer
