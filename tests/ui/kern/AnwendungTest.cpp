#include "ui/kern/Anwendung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "plattform/Fehler.h"
#include "ui/kern/PlattformMerkmale.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {
namespace {

// Counts the reports while attached.
struct Zaehler {
    int Anzahl = 0;
    bool Behandeln = false;
    Anwendung::AusnahmeHandler Handler;
    Zaehler() {
        Handler = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
            [this](const void*, UnbehandelteAusnahmeEventArgs& a) {
                ++Anzahl;
                a.Handled = Behandeln;
            });
        Anwendung::FuegeUnhandledExceptionHinzu(Handler);
    }
    ~Zaehler() { Anwendung::EntferneUnhandledException(Handler); }
};

TEST(AnwendungTest, OhneHandlerIstNichtsBehandelt) {
    auto f = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_FALSE(Anwendung::Melde(f));
    EXPECT_FALSE(Anwendung::MeldeAusnahme(f));
    EXPECT_THROW(Anwendung::MeldeAusnahme(nullptr), plattform::ArgumentFehler);
}

// The pattern of every dispatch level: enter, offer on failure, leave, rethrow.
void Ebene(const std::function<void()>& innen) {
    std::exception_ptr behalten;
    SignalArgs::Betrete();
    try {
        innen();
    } catch (...) {
        auto f = std::current_exception();
        if (!SignalArgs::MeldeEinmal(f)) behalten = f;
    }
    SignalArgs::Verlasse();
    if (behalten) std::rethrow_exception(behalten);
}

TEST(AnwendungTest, FehlerDurchZweiBereicheWirdEinmalGemeldet) {
    Zaehler z;
    auto fehler = std::make_exception_ptr(std::runtime_error("innen"));
    EXPECT_THROW(Ebene([&] { Ebene([&] { std::rethrow_exception(fehler); }); }), std::runtime_error);
    EXPECT_EQ(z.Anzahl, 1);
    EXPECT_EQ(SignalArgs::Tiefe(), 0);
    // Once the outermost scope is left the same object counts as new.
    EXPECT_THROW(Ebene([&] { std::rethrow_exception(fehler); }), std::runtime_error);
    EXPECT_EQ(z.Anzahl, 2);
    z.Behandeln = true;
    EXPECT_NO_THROW(Ebene([&] { Ebene([&] { std::rethrow_exception(fehler); }); }));
    EXPECT_EQ(z.Anzahl, 3);
}

TEST(AnwendungTest, VerlasseOhneBetretenBleibtBeiNull) {
    SignalArgs::Verlasse();
    SignalArgs::Verlasse();
    EXPECT_EQ(SignalArgs::Tiefe(), 0);
    SignalArgs::Betrete();
    EXPECT_EQ(SignalArgs::Tiefe(), 1);
    SignalArgs::Verlasse();
}

TEST(AnwendungTest, Leserichtung) {
    const std::string lang86(86, 'a');
    const std::string arab86 = "ar-" + std::string(83, 'x');
    struct Fall {
        std::string Name;
        bool Rtl;
    } faelle[] = {{"ar-SA", true},   {"az-Arab", true},     {"pa-Arab", true}, {"ur", true},
                  {"ur-Latn", false}, {"he", true},         {"fa-IR", true},   {"zh-Hant-TW", false},
                  {"de-CH", false},  {"", false},          {"AR", true},      {"ur_PK", true},
                  {lang86, false},   {arab86, false},      {"ar-" + std::string(82, 'x'), true}};
    for (const auto& f : faelle) EXPECT_EQ(Anwendung::RichtungDerSprache(f.Name), f.Rtl) << f.Name;
}

TEST(AnwendungTest, KulturAusDerUmgebungUndEingesetzt) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ar_SA.UTF-8", 1);
    EXPECT_EQ(Anwendung::Kultur(), "ar_SA");
    EXPECT_EQ(Anwendung::WirksameFlowDirection(), FlowDirection::RightToLeft);
    Anwendung::SetzeKultur("de-DE");
    EXPECT_EQ(Anwendung::WirksameFlowDirection(), FlowDirection::LeftToRight);
    Anwendung::SetzeKultur(std::nullopt);
    ::unsetenv("LC_MESSAGES");
}

TEST(AnwendungTest, LaeuftWeiter) {
    EXPECT_FALSE(Anwendung::LaeuftWeiter(0));
    EXPECT_TRUE(Anwendung::LaeuftWeiter(1));
    Anwendung::SetzeWeiterlaufen(true);
    EXPECT_TRUE(Anwendung::LaeuftWeiter(0));
    int gerufen = 0;
    auto h = MacheRueckruf<void()>([&] { ++gerufen; });
    Anwendung::FuegeBeendenHinzu(h);
    Anwendung::FordereEnde();
    EXPECT_EQ(gerufen, 1);
    EXPECT_FALSE(Anwendung::LaeuftWeiter(3));
    Anwendung::EntferneBeenden(h);
    Anwendung::LoescheEnde();
    Anwendung::SetzeWeiterlaufen(false);
}

TEST(AnwendungTest, DesktopNameUeberspringtLeerraum) {
    ::setenv("XDG_CURRENT_DESKTOP", "   ", 1);
    ::setenv("DESKTOP_SESSION", "gnome", 1);
    ::setenv("ORVANE_UI_THEME", " Dunkel", 1);
    auto m = PlattformMerkmale::Aktuell();
    EXPECT_EQ(m.Desktop, "gnome");
    EXPECT_EQ(m.ThemeVorgabe, " Dunkel");
    EXPECT_EQ(m.Plattform, 3);
    ::unsetenv("XDG_CURRENT_DESKTOP");
    ::unsetenv("DESKTOP_SESSION");
    ::unsetenv("ORVANE_UI_THEME");
}

}  // namespace
}  // namespace orvane::ui
