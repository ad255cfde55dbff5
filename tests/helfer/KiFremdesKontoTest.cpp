// Model servers and endpoints on loopback that another account of the computer listens as: such
// a listener is not offered and gets neither a prompt nor a key, while the same server run by a
// system account or by the operator is offered and answers.

#include <gtest/gtest.h>

#include <unistd.h>

#include "helfer/ki/Anschluesse.h"
#include "plattform/Kontovertrauen.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/helfer/KiFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::FremderLauscher;
using attrappen::ZweitesKonto;
using modell::KiEingabe;

// A service account of the kind packaged model servers run as.
constexpr uid_t Dienstkonto = 998;

// One answer that serves as the model list and as the chat answer: the listener sends it on
// every connection, whatever is asked.
std::string Modellserver() {
    return FremderLauscher::Json(
        R"({"models":[{"name":"llama3"}],"choices":[{"message":{"content":"Antwort vom Server"}}]})");
}

std::string Abgewiesen(int port) {
    return "Port " + std::to_string(port) + " gehört einem anderen Konto (uid " + std::to_string(ZweitesKonto::Uid()) +
           "); der Auftrag wird nicht dorthin geschickt.";
}

class KiFremdesKontoTest : public ::testing::Test, protected fixtur::KiProgramme {
protected:
    void SetUp() override {
        if (auto grund = ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
        if (plattform::Kontovertrauen::Loginbeginn() <= Dienstkonto)
            GTEST_SKIP() << "uid " << Dienstkonto << " liegt hier im Bereich der Anmeldekonten.";
    }

    const KiEingabe frage{.Art = "frage", .Auftrag = "Was steht in geheim.txt?"};
};

TEST_F(KiFremdesKontoTest, AServerOnAModelPortIsOfferedOnlyWhenATrustedAccountRunsIt) {
    struct Fall {
        const char* Wer;
        uid_t Uid;
        bool Vertraut;
    };
    for (const auto& fall : {Fall{"zweites Konto", ZweitesKonto::Uid(), false},
                             Fall{"Dienstkonto", Dienstkonto, true}, Fall{"eigenes Konto", ::geteuid(), true}}) {
        SCOPED_TRACE(fall.Wer);
        FremderLauscher server(0, {.Uid = fall.Uid, .Antwort = Modellserver()});
        ASSERT_NE(server.Port(), 0);
        const auto basis = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
        auto optionen = Optionen();
        optionen.OllamaListe = basis + "api/tags";
        optionen.OllamaAdresse = basis + "v1";
        KiWerkzeuge w(std::make_shared<ki::KiStarter>(), {.Rechner = "pc1"}, nullptr, Finder(), optionen);

        const auto liste = w.ErkennenAsync({});
        const bool angeboten =
            std::any_of(liste.begin(), liste.end(), [](const modell::KiAngebot& a) { return a.Name == "ollama"; });
        EXPECT_EQ(angeboten, fall.Vertraut);
        if (fall.Vertraut) {
            EXPECT_EQ(w.AusfuehrenAsync("ollama", frage, Ordner.Pfad(), {}).Antwort, "Antwort vom Server");
            EXPECT_GT(server.Beende().Bytes, 0u);
        } else {
            EXPECT_EQ(attrappen::Meldung([&] { w.AusfuehrenAsync("ollama", frage, Ordner.Pfad(), {}); }),
                      "KI ollama ist auf pc1 nicht eingerichtet.");
            const auto bilanz = server.Beende();
            EXPECT_GE(bilanz.Verbindungen, 1u);
            EXPECT_EQ(bilanz.Bytes, 0u);
        }
    }
}

TEST_F(KiFremdesKontoTest, AnotherAccountOnALoopbackPortGetsNeitherPromptNorKey) {
    const auto schluessel = Ordner.Schreibe("schluessel.txt", "sk-geheim\n");
    Modelle.Antworte("GET", "/api/tags", attrappen::DienstAttrappe::Antwort::Json(R"({"models":[{"name":"llama3"}]})"));
    struct Fall {
        const char* Wo;
        bool V6;
        // An endpoint of the settings with a key; otherwise the chat port of a local server
        // whose model list the operator's own server answered.
        bool Anschluss;
    };
    // The IPv6 case comes last: a computer without ::1 skips only it.
    for (const auto& fall : {Fall{"Anschluss auf 127.0.0.1", false, true}, Fall{"Chat des lokalen Servers", false, false},
                             Fall{"Anschluss auf ::1", true, true}}) {
        SCOPED_TRACE(fall.Wo);
        FremderLauscher fremd(0, {.V6 = fall.V6, .Antwort = Modellserver()});
        if (fremd.Port() == 0 && fall.V6) GTEST_SKIP() << "Auf ::1 lässt sich hier nicht lauschen.";
        ASSERT_NE(fremd.Port(), 0);
        const auto adresse =
            std::string(fall.V6 ? "http://[::1]:" : "http://127.0.0.1:") + std::to_string(fremd.Port()) + "/v1";
        kunde::HelferEinstellungen einstellungen{
            .Rechner = "pc1",
            .Anschluesse = modell::TabelleVon<kunde::Anschluss>(
                {{"m1", {.Art = "openai", .Adresse = adresse, .Modell = "m", .SchluesselDatei = schluessel.string()}}})};
        auto optionen = Optionen();
        if (!fall.Anschluss) optionen.OllamaAdresse = adresse;
        KiWerkzeuge w(std::make_shared<ki::KiStarter>(), einstellungen, std::make_shared<Anschluesse>(einstellungen),
                      Finder(), optionen);
        w.ErkennenAsync({});

        const std::string werkzeug = fall.Anschluss ? "m1" : "ollama";
        EXPECT_EQ(attrappen::Meldung([&] { w.AusfuehrenAsync(werkzeug, frage, Ordner.Pfad(), {}); }),
                  Abgewiesen(fremd.Port()));
        const auto bilanz = fremd.Beende();
        EXPECT_GE(bilanz.Verbindungen, 1u);
        EXPECT_EQ(bilanz.Bytes, 0u);
    }
}

TEST_F(KiFremdesKontoTest, AServiceAccountsEndpointGetsTheKeyAndAnswers) {
    const auto schluessel = Ordner.Schreibe("schluessel.txt", "sk-geheim\n");
    for (const bool v6 : {false, true}) {
        SCOPED_TRACE(v6 ? "::1" : "127.0.0.1");
        FremderLauscher dienst(0, {.Uid = Dienstkonto, .V6 = v6, .Antwort = Modellserver()});
        if (dienst.Port() == 0 && v6) GTEST_SKIP() << "Auf ::1 lässt sich hier nicht lauschen.";
        ASSERT_NE(dienst.Port(), 0);
        auto einstellungen = kunde::HelferEinstellungen{
            .Rechner = "pc1",
            .Anschluesse = modell::TabelleVon<kunde::Anschluss>(
                {{"m1",
                  {.Art = "openai",
                   .Adresse = std::string(v6 ? "http://[::1]:" : "http://localhost:") + std::to_string(dienst.Port()) +
                              "/v1",
                   .Modell = "m",
                   .SchluesselDatei = schluessel.string()}}})};
        Anschluesse anschluesse(einstellungen);
        EXPECT_EQ(anschluesse.FrageAsync(anschluesse.Fuer("m1"), "Hallo", {}), "Antwort vom Server");
        EXPECT_GT(dienst.Beende().Bytes, 0u);
    }
}

TEST_F(KiFremdesKontoTest, AnEndpointOnAnotherLoopbackAddressIsNeverReachedThroughAProxy) {
    const auto schluessel = Ordner.Schreibe("schluessel.txt", "sk-geheim\n");
    // A proxy of a system account on loopback, as the operator's environment may name one.
    FremderLauscher proxy(0, {.Uid = Dienstkonto, .Antwort = Modellserver()});
    ASSERT_NE(proxy.Port(), 0);
    const auto umweg = "http://127.0.0.1:" + std::to_string(proxy.Port());
    ::setenv("http_proxy", umweg.c_str(), 1);
    for (const bool eigen : {false, true}) {
        SCOPED_TRACE(eigen ? "eigener Server" : "zweites Konto");
        FremderLauscher server(0, {.Uid = eigen ? std::optional<uid_t>(::geteuid()) : std::nullopt,
                                   .Adresse = "127.0.0.2",
                                   .Antwort = Modellserver()});
        ASSERT_NE(server.Port(), 0);
        const kunde::HelferEinstellungen einstellungen{
            .Rechner = "pc1",
            .Anschluesse = modell::TabelleVon<kunde::Anschluss>(
                {{"m1",
                  {.Art = "openai",
                   .Adresse = "http://127.0.0.2:" + std::to_string(server.Port()) + "/v1",
                   .Modell = "m",
                   .SchluesselDatei = schluessel.string()}}})};
        Anschluesse anschluesse(einstellungen);
        if (eigen) {
            EXPECT_EQ(anschluesse.FrageAsync(anschluesse.Fuer("m1"), "Hallo", {}), "Antwort vom Server");
            EXPECT_GT(server.Beende().Bytes, 0u);
        } else {
            EXPECT_EQ(attrappen::Meldung([&] { anschluesse.FrageAsync(anschluesse.Fuer("m1"), "Hallo", {}); }),
                      Abgewiesen(server.Port()));
            EXPECT_EQ(server.Beende().Bytes, 0u);
        }
    }
    ::unsetenv("http_proxy");
    EXPECT_EQ(proxy.Beende().Bytes, 0u);
}

}  // namespace

}  // namespace orvane::helfer
