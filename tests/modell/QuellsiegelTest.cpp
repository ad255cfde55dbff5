#include "modell/bau/Quellsiegel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

using plattform::Schluessel;

namespace {

constexpr std::size_t MiB = 1048576;

struct Paar {
    Schluessel Absender = Schluessel::ErzeugeP256();
    Schluessel Empfaenger = Schluessel::ErzeugeP256();
    std::string Kontext = Quellsiegel::Kontext("fremdbau-q1", "pc1", "pc2");

    std::string EmpfaengerText() const { return plattform::Base64::Kodiere(Empfaenger.OeffentlichDer()); }
    std::string AbsenderText() const { return plattform::Base64::Kodiere(Absender.OeffentlichDer()); }

    std::string Versiegle(const std::string& klar) const {
        std::istringstream ein(klar);
        std::ostringstream aus;
        Quellsiegel::VerschluesselnAsync(ein, aus, Kontext, EmpfaengerText(), Absender);
        return aus.str();
    }
    std::string Oeffne(const std::string& siegel, const std::string* kontext = nullptr) const {
        std::istringstream ein(siegel);
        std::ostringstream aus;
        Quellsiegel::EntschluesselnAsync(ein, aus, kontext ? *kontext : Kontext, Empfaenger, AbsenderText());
        return aus.str();
    }
    std::string Fehler(const std::string& siegel, const std::string* kontext = nullptr) const {
        try {
            Oeffne(siegel, kontext);
        } catch (const plattform::KryptoFehler& f) {
            return f.Meldung();
        }
        return "(geöffnet)";
    }
};

std::string Muster(std::size_t laenge) {
    std::string text(laenge, '\0');
    for (std::size_t i = 0; i < laenge; ++i) text[i] = static_cast<char>((i * 7919) >> 3);
    return text;
}

// Offset of the first block: magic, S, signature, E, key, base nonce.
std::size_t ErsterBlock(const std::string& siegel) {
    auto s = (static_cast<std::uint8_t>(siegel[4]) << 8) | static_cast<std::uint8_t>(siegel[5]);
    auto e = (static_cast<std::uint8_t>(siegel[6 + s]) << 8) | static_cast<std::uint8_t>(siegel[7 + s]);
    return 16 + s + e;
}

std::uint32_t Laenge(const std::string& siegel, std::size_t block) {
    std::uint32_t l = 0;
    for (int i = 1; i <= 4; ++i) l = (l << 8) | static_cast<std::uint8_t>(siegel[block + i]);
    return l;
}

}  // namespace

TEST(Quellsiegel, RoundTripsAndBlockLayout) {
    Paar p;
    EXPECT_EQ(p.Kontext, "fremdbau-q1|pc1|pc2");
    EXPECT_EQ(Quellsiegel::Kontext(std::nullopt, "a", std::nullopt), "|a|");
    EXPECT_EQ(Quellsiegel::Etikett.size(), 28u);

    struct Fall {
        std::size_t laenge;
        std::vector<std::pair<int, std::uint32_t>> bloecke;  // flag, L
    };
    const Fall faelle[] = {
        {0, {{1, 0}}},
        {MiB, {{1, MiB}}},
        {MiB + 1, {{0, MiB}, {1, 1}}},
        {3 * MiB, {{0, MiB}, {0, MiB}, {1, MiB}}},
    };
    for (const auto& f : faelle) {
        auto klar = Muster(f.laenge);
        auto siegel = p.Versiegle(klar);
        EXPECT_EQ(siegel.substr(0, 4), "OFQ1");
        auto block = ErsterBlock(siegel);
        for (const auto& [flagge, laenge] : f.bloecke) {
            ASSERT_LT(block, siegel.size());
            EXPECT_EQ(siegel[block], flagge) << f.laenge;
            EXPECT_EQ(Laenge(siegel, block), laenge) << f.laenge;
            block += Quellsiegel::Blockkopf + laenge;
        }
        EXPECT_EQ(block, siegel.size()) << f.laenge;
        EXPECT_EQ(p.Oeffne(siegel), klar) << f.laenge;
    }
    // Fresh ephemeral key and nonce on every call.
    EXPECT_NE(p.Versiegle("x"), p.Versiegle("x"));
}

TEST(Quellsiegel, RefusesEveryTampering) {
    Paar p;
    auto siegel = p.Versiegle(Muster(2 * MiB + 10));
    auto erster = ErsterBlock(siegel);
    auto zweiter = erster + Quellsiegel::Blockkopf + MiB;
    auto dritter = zweiter + Quellsiegel::Blockkopf + MiB;
    const std::string tag = "Die Daten sind nicht authentisch (GCM-Tag stimmt nicht).";

    EXPECT_EQ(p.Fehler(siegel.substr(0, siegel.size() - 1)), "Die Quelle ist abgeschnitten.");
    EXPECT_EQ(p.Fehler(siegel.substr(0, zweiter + 100)), "Die Quelle ist abgeschnitten.");
    EXPECT_EQ(p.Fehler(siegel.substr(0, 30)), "Die Quelle ist abgeschnitten.");
    EXPECT_EQ(p.Fehler(siegel + "x"), "Daten nach dem letzten Block.");
    EXPECT_EQ(p.Fehler("OFQ2" + siegel.substr(4)), "Keine verschlüsselte Quelle (Kennung fehlt).");
    EXPECT_EQ(p.Fehler("OF"), "Die Quelle ist abgeschnitten.");

    auto getauscht = siegel.substr(0, erster) + siegel.substr(zweiter, dritter - zweiter) +
                     siegel.substr(erster, zweiter - erster) + siegel.substr(dritter);
    EXPECT_EQ(p.Fehler(getauscht), tag);

    auto geflaggt = siegel;
    geflaggt[erster] = 1;
    EXPECT_EQ(p.Fehler(geflaggt), tag);
    geflaggt[erster] = 2;
    EXPECT_EQ(p.Fehler(geflaggt), "Block beschädigt.");

    auto kuerzer = siegel;
    // L = 0x000FFFFF = 1,048,575 in a block flagged as not the last.
    kuerzer[erster + 2] = static_cast<char>(0x0F);
    kuerzer[erster + 3] = static_cast<char>(0xFF);
    kuerzer[erster + 4] = static_cast<char>(0xFF);
    EXPECT_EQ(Laenge(kuerzer, erster), MiB - 1);
    EXPECT_EQ(p.Fehler(kuerzer), "Block beschädigt.");

    auto gekippt = siegel;
    gekippt[zweiter + 30] ^= 1;
    EXPECT_EQ(p.Fehler(gekippt), tag);

    auto andererKontext = Quellsiegel::Kontext("fremdbau-q1", "pc1", "pc3");
    EXPECT_EQ(p.Fehler(siegel, &andererKontext), "Signatur des Absenders stimmt nicht.");
    auto signatur = siegel;
    signatur[10] ^= 1;
    EXPECT_EQ(p.Fehler(signatur), "Signatur des Absenders stimmt nicht.");

    // Another receiver fails at the tag of the first block.
    Paar fremd;
    std::istringstream ein(siegel);
    std::ostringstream aus;
    EXPECT_THROW(Quellsiegel::EntschluesselnAsync(ein, aus, p.Kontext, fremd.Empfaenger, p.AbsenderText()),
                 plattform::KryptoFehler);
}

TEST(Quellsiegel, InvalidEphemeralKeyAfterAValidSignature) {
    Paar p;
    // A sender that signs a key which is no P-256 point.
    std::vector<std::uint8_t> ephemer(91, 0x30);
    std::vector<std::uint8_t> nonce(8, 1);
    auto k = plattform::AlsBytes(p.Kontext);
    auto signatur = p.Absender.Signiere(Quellsiegel::Signiert(k, ephemer, nonce));
    std::string siegel = "OFQ1";
    siegel += static_cast<char>(0);
    siegel += static_cast<char>(signatur.size());
    siegel.append(signatur.begin(), signatur.end());
    siegel += static_cast<char>(0);
    siegel += static_cast<char>(ephemer.size());
    siegel.append(ephemer.begin(), ephemer.end());
    siegel.append(nonce.begin(), nonce.end());
    EXPECT_THROW(p.Oeffne(siegel), plattform::KryptoFehler);

    EXPECT_EQ(Quellsiegel::Nonce(nonce, 0x01020304),
              (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4}));
    auto zusatz = Quellsiegel::Zusatz(plattform::AlsBytes("k"), 2, true);
    EXPECT_EQ(zusatz, (std::vector<std::uint8_t>{'k', 0, 0, 0, 2, 1}));
}

}  // namespace orvane::modell
