#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Utf16.h"
#include "ui/eingabe/Ziehordner.h"
#include "ui/hosts/windows/IZiehversprechen.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsZiehziel.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

using test::Bis;

struct Wurzel : test::Testordner {
    Wurzel() : Testordner("ziehziel") {}
};

struct Versprechen : IZiehversprechen {
    std::mutex Sperre;
    std::optional<std::pair<std::string, DWORD>> Geliefert;
    std::atomic<int> Ohne{0};
    void Liefere(const std::string& ordner, DWORD wirkung, std::stop_token) override {
        std::lock_guard s(Sperre);
        Geliefert = {ordner, wirkung};
    }
    void KeinOrdner() override { ++Ohne; }
    std::optional<std::pair<std::string, DWORD>> Lies() {
        std::lock_guard s(Sperre);
        return Geliefert;
    }
};

// The report a cooperating process writes: the unit count, then the path.
std::vector<std::uint8_t> Meldung(const std::u16string& pfad, std::int32_t anzahl) {
    std::vector<std::uint8_t> b(4 + 2 * pfad.size());
    std::memcpy(b.data(), &anzahl, 4);
    std::memcpy(b.data() + 4, pfad.data(), 2 * pfad.size());
    return b;
}

TEST(WindowsZiehziel, FindetDieKopieUnterNeuemNamenInJederTiefe) {
    test::Schreibtisch s;
    Wurzel w;
    auto ziel = WindowsZiehziel::Beginne(std::vector<std::string>{w.Pfad.string(), "/gibt/es/nicht"});
    const std::string name = fs::path(ziel->Marke()).filename().string();
    EXPECT_TRUE(fs::is_directory(ziel->Marke()));
    EXPECT_EQ(s.Ole.Schutz(WindowsZiehziel::Abbildungsname(ziel->Kennung())), std::u16string(WindowsZiehziel::Schutz));
    EXPECT_EQ(s.Ole.Schutz(WindowsZiehziel::Ereignisname(ziel->Kennung())), std::u16string(WindowsZiehziel::Schutz));

    fs::create_directories(w.Pfad / "x" / "y" / "Neuer Ordner");
    std::this_thread::sleep_for(50ms);
    fs::rename(w.Pfad / "x" / "y" / "Neuer Ordner", w.Pfad / "x" / "y" / name);
    EXPECT_EQ(ziel->WarteAufZielAsync(5s), (w.Pfad / "x" / "y").string());
    EXPECT_TRUE(Bis([&] { return !fs::exists(w.Pfad / "x" / "y" / name); }));

    // A whole new tree at once: the copy inside it is found when its folders are watched.
    auto zweites = WindowsZiehziel::Beginne(std::vector<std::string>{w.Pfad.string()});
    fs::create_directories(w.Pfad / "a" / "b" / "c" / fs::path(zweites->Marke()).filename());
    EXPECT_EQ(zweites->WarteAufZielAsync(5s), (w.Pfad / "a" / "b" / "c").string());

    const std::string marke = ziel->Marke();
    const auto kennung = ziel->Kennung();
    ziel.reset();
    EXPECT_FALSE(fs::exists(marke));
    EXPECT_FALSE(s.Ole.Benannt(WindowsZiehziel::Abbildungsname(kennung)));
}

TEST(WindowsZiehziel, EineMeldungZaehltNurMitVollemPfadUndDemNamenDerMarke) {
    test::Schreibtisch s;
    struct Fall {
        const char* Name;
        std::function<std::vector<std::uint8_t>(const std::string& marke)> Bytes;
        bool Gefunden;
    };
    const std::vector<Fall> faelle{
        {"Gut", [](const std::string& m) { return Meldung(utf16::Aus("/media/stick/" + m + "/"), 0); }, true},
        {"Relativ", [](const std::string& m) { return Meldung(utf16::Aus("stick/" + m), 0); }, false},
        {"FremderName", [](const std::string&) { return Meldung(u"/home/andere/.ssh", 0); }, false},
        {"Leer", [](const std::string&) { return Meldung(u"", 0); }, false},
        {"ZuLang", [](const std::string& m) { return Meldung(utf16::Aus("/" + m), 32768); }, false},
    };
    for (const auto& f : faelle) {
        auto ziel = WindowsZiehziel::Beginne(std::vector<std::string>{});
        const std::string name = fs::path(ziel->Marke()).filename().string();
        auto bytes = f.Bytes(name);
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "\0\0\0\0", 4) == 0) {
            const auto n = static_cast<std::int32_t>((bytes.size() - 4) / 2 - (f.Gefunden ? 1 : 0));
            std::memcpy(bytes.data(), &n, 4);
        }
        ASSERT_TRUE(s.Ole.SchreibeAbbildung(WindowsZiehziel::Abbildungsname(ziel->Kennung()), bytes));
        ASSERT_TRUE(s.Ole.SetzeEreignis(WindowsZiehziel::Ereignisname(ziel->Kennung())));
        const auto gefunden = ziel->WarteAufZielAsync(5s);
        EXPECT_EQ(gefunden.has_value(), f.Gefunden) << f.Name;
        if (f.Gefunden) {
            EXPECT_EQ(gefunden, "/media/stick") << f.Name;
        }
    }
    // Nobody reports: the limit ends the wait.
    auto still = WindowsZiehziel::Beginne(std::vector<std::string>{});
    EXPECT_EQ(still->WarteAufZielAsync(30ms), std::nullopt);
}

TEST(WindowsZiehziel, EinVorhandenerNameWirdNieGeteilt) {
    test::Schreibtisch s;
    const auto marke = Ziehordner::NeueMarke();
    const auto name = WindowsZiehziel::Abbildungsname(*Ziehordner::Kennung(marke));
    const HANDLE fremd = s.Ole.CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 65540, name.c_str());
    EXPECT_THROW(WindowsZiehziel(marke, {}), plattform::UngueltigeOperation);
    // Only the squatter's handle holds the name now.
    s.Ole.CloseHandle(fremd);
    EXPECT_FALSE(s.Ole.Benannt(name));
    EXPECT_FALSE(fs::exists(marke));
}

TEST(WindowsZiehziel, WirkungUndAbschlussDesVersprechens) {
    test::Schreibtisch s;
    struct Fall {
        DWORD Wirkung;
        bool Verschieben;
        DWORD Erwartet;
    };
    for (const auto& f : {Fall{DROPEFFECT_COPY | DROPEFFECT_MOVE, true, DROPEFFECT_MOVE}, Fall{DROPEFFECT_COPY, true, DROPEFFECT_COPY},
                          Fall{DROPEFFECT_MOVE, false, DROPEFFECT_COPY}, Fall{DROPEFFECT_LINK, true, DROPEFFECT_NONE},
                          Fall{DROPEFFECT_NONE, false, DROPEFFECT_NONE}})
        EXPECT_EQ(WindowsZiehziel::Wirkung(f.Wirkung, f.Verschieben), f.Erwartet) << f.Wirkung;

    auto v = std::make_shared<Versprechen>();
    auto nichts = WindowsZiehziel::Beginne(std::vector<std::string>{});
    const std::string marke = nichts->Marke();
    WindowsZiehziel::SchliesseAbAsync(v, std::move(nichts), DROPEFFECT_NONE, 10s).get();
    EXPECT_FALSE(v->Lies());
    EXPECT_EQ(v->Ohne, 0);
    EXPECT_FALSE(fs::exists(marke));

    WindowsZiehziel::SchliesseAbAsync(v, WindowsZiehziel::Beginne(std::vector<std::string>{}), DROPEFFECT_COPY, 20ms).get();
    EXPECT_EQ(v->Ohne, 1);
    try {
        WindowsZiehziel::SchliesseAbAsync(nullptr, WindowsZiehziel::Beginne(std::vector<std::string>{}), 1, 1s);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_EQ(f.Parameter(), "versprechen");
    }
    EXPECT_THROW(WindowsZiehziel::SchliesseAbAsync(v, nullptr, 1, 1s), plattform::ArgumentFehler);
}

TEST(WindowsZiehziel, EinVersprochenesZiehenHinausLiefertInDenAblageordner) {
    test::Schreibtisch s;
    test::Fensterprobe p;
    Wurzel heim;
    const char* alt = std::getenv("HOME");
    const std::string altesHeim = alt != nullptr ? alt : "";
    ::setenv("HOME", heim.Pfad.c_str(), 1);
    auto v = std::make_shared<Versprechen>();
    auto daten = std::make_shared<DataObject>();
    daten->SetData(IZiehversprechen::Format, std::shared_ptr<IZiehversprechen>(v));
    s.Ole.FremdeWirkung = DROPEFFECT_MOVE;
    s.Ole.Ziehplan = {{MK_LBUTTON | MK_SHIFT, false, {}}, {MK_SHIFT, false, {}}};
    s.W32.SetzeTaste(static_cast<int>(VK_SHIFT), true);
    const auto e = p.F->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Move);
    s.Pumpe();
    ::setenv("HOME", altesHeim.c_str(), 1);
    ASSERT_TRUE(e.IstFertig());
    EXPECT_EQ(e.Wert(), DragDropEffects::Copy);
    // The file manager received the empty marker folder as the one dragged file, and copies it.
    const auto gelesen = s.Ole.Gelesen();
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[1].first, CF_HDROP);
    const HGLOBAL block = s.Ole.Block(gelesen[1].second);
    const auto pfade = Formatwandler::Hdroppfade(block, 10);
    s.Ole.GlobalFree(block);
    ASSERT_EQ(pfade.size(), 1u);
    const auto marke = fs::path(utf16::NachUtf8(pfade[0]));
    fs::create_directories(heim.Pfad / "Ablage" / marke.filename());
    ASSERT_TRUE(Bis([&] { return v->Lies().has_value(); }));
    EXPECT_EQ(v->Lies()->first, (heim.Pfad / "Ablage").string());
    EXPECT_EQ(v->Lies()->second, DROPEFFECT_MOVE);
    EXPECT_TRUE(Bis([&] { return !fs::exists(marke); }));
    s.W32.SetzeTaste(static_cast<int>(VK_SHIFT), false);
}

}  // namespace
}  // namespace orvane::ui
