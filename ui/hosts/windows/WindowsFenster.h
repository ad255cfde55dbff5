#pragma once

// The native top-level window of the Windows host. It registers and uses the class
// "Orvane.UI.Fenster" (process-wide, counted under one lock), turns the window options into
// styles, runs the window procedure, answers size, state, scale and frame changes with `Geaendert`,
// raises `BildTakt` inside WM_PAINT when a frame was requested, and presents the frame through the
// GPU link or by blitting the changed rectangles with SetDIBitsToDevice. Input messages become raw
// input records (`WindowsFensterEingabe.cpp`); size, state, full screen, position and frame
// appearance are in `WindowsFensterLage.cpp`.
//
// No exception leaves the window procedure: the first one of the thread waits in the thread's
// pending-exception slot (`MerkeAusnahme`) until the loop rethrows it after the dispatch.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

#include "plattform/windows/Komzeiger.h"
#include "plattform/windows/OleTypen.h"
#include "plattform/windows/Win32Typen.h"
#include "ui/eingabe/EingabeArt.h"
#include "ui/eingabe/IDateiauswahl.h"
#include "ui/eingabe/IHostZiehen.h"
#include "ui/eingabe/ISystemtasten.h"
#include "ui/eingabe/IZwischenablage.h"
#include "ui/eingabe/NativerMenueeintrag.h"
#include "ui/fenster/FensterOptionen.h"
#include "ui/fenster/IHostBarriere.h"
#include "ui/fenster/IHostAblage.h"
#include "ui/fenster/IHostCursor.h"
#include "ui/fenster/IHostDunklerRahmen.h"
#include "ui/fenster/IHostLage.h"
#include "ui/fenster/IHostMindestgroesse.h"
#include "ui/fenster/IHostRichtung.h"
#include "ui/fenster/IHostSystemmenue.h"
#include "ui/fenster/IHostTexteingabe.h"
#include "ui/fenster/IHostWindow.h"
#include "ui/hosts/GpuAnschluss.h"
#include "ui/hosts/windows/IImeLeser.h"
#include "ui/hosts/windows/Zeichenpuffer.h"

namespace orvane::ui {

class DataObject;
class UiaBruecke;
class WindowsAblage;
class WindowsDateiauswahl;
class WindowsSystemtasten;
class WindowsZeiger;

class WindowsFenster : public IHostWindow,
                       public IHostCursor,
                       public IHostTexteingabe,
                       public ISystemtasten,
                       public IHostLage,
                       public IHostRichtung,
                       public IHostMindestgroesse,
                       public IHostDunklerRahmen,
                       public IZwischenablage,
                       public IDateiauswahl,
                       public IHostZiehen,
                       public IHostAblage,
                       public IHostSystemmenue,
                       public IHostBarriere {
public:
    using HWND = plattform::w32::HWND;
    using UINT = plattform::w32::UINT;
    using WPARAM = plattform::w32::WPARAM;
    using LPARAM = plattform::w32::LPARAM;
    using LRESULT = plattform::w32::LRESULT;

    static constexpr const char16_t* Klassenname = u"Orvane.UI.Fenster";
    static constexpr const char* FremderThread = "Ein Fenster gehört dem Thread, der es erzeugt hat.";
    static constexpr UINT SystemtasteNachricht = 0x8031;
    static constexpr UINT ZiehNachricht = 0x8051;
    static constexpr std::size_t Textgrenze = 16777216;
    static constexpr std::size_t Ablagegrenze = 10000;
    static constexpr const char* OhneOle = "Ziehen hinaus braucht OLE (einen STA-Faden).";
    static constexpr const char* ZiehtSchon = "Es wird schon hinaus gezogen.";

    // Creates the native window, not shown yet. Use `Erzeuge`, which keeps the object alive while
    // the native window exists.
    explicit WindowsFenster(const FensterOptionen* optionen);
    static std::shared_ptr<WindowsFenster> Erzeuge(const FensterOptionen* optionen);
    ~WindowsFenster() override;
    WindowsFenster(const WindowsFenster&) = delete;
    WindowsFenster& operator=(const WindowsFenster&) = delete;

    // ---- IHostWindow ----
    void ZeigeBereiche(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) override;
    void SetzeGroesse(double breite, double hoehe) override;
    void FordereBildAn() override;
    void SetzeTitel(std::string_view titel) override;
    void Zeige() override;
    void SetzeZustand(std::uint8_t zustand) override;
    void Aktiviere() override;
    void SetzeBesitzer(IHostWindow* besitzer) override;
    void SetzeGesperrt(bool gesperrt) override;
    Size Groesse() const override { return groesse_; }
    double Skalierung() const override { return skalierung_; }
    std::optional<Point> Lage() const override;
    void Dispose() override;

    // ---- Capabilities ----
    void SetzeCursor(const std::shared_ptr<Cursor>& cursor) override;
    void SetzeTexteingabe(const TexteingabeZustand& zustand) override;
    void SetzeAbfangen(bool an) override;
    void SetzeLage(double x, double y) override;
    void SetzeRichtung(bool rechtsNachLinks) override;
    void SetzeMindestgroesse(double breite, double hoehe) override;
    void SetzeDunkel(bool dunkel) override;
    // The input method goes back to its default context when the binding lets go.
    void Loese();

    // ---- Services (WindowsFensterDienste.cpp) ----
    void SetzeSystemmenue(Quelle quelle) override;
    // Screen readers reach the tree through the UI Automation bridge; null detaches it.
    void SetzeBarriere(Barrierebaum* baum) override;
    void FuelleSystemmenue(plattform::w32::HMENU menue);
    // True when the command was one of the application's entries.
    bool Systembefehl(WPARAM befehl);
    std::optional<std::string> LeseText() override;
    bool SchreibeText(std::string_view text) override;
    static plattform::w32::HGLOBAL ErzeugeZwischenablagetext(const std::u16string& text);
    void VerarbeiteDateiablage(plattform::w32::HDROP ablage, std::int64_t zeit);
    bool RegistriereAblage();
    void GibAblageFrei();
    bool HatAblage() const { return static_cast<bool>(ablage_); }
    // The effects the window accepts for one report of its drop target.
    plattform::w32::DWORD MeldeAblage(EingabeArt art, std::shared_ptr<DataObject> daten, plattform::w32::DWORD tasten,
                                      plattform::w32::POINT punkt, plattform::w32::DWORD erlaubt);
    void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) override { verwaltung_ = verwaltung; }
    Erwartung<DragDropEffects> ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) override;
    void FuehreZiehenHinausAus();
    WindowsDateiauswahl& Auswahl();
    Erwartung<Ordnerliste> WaehleOrdnerAsync(const OrdnerOptionen& optionen, std::stop_token abbruch) override;

    Ereignisliste<void()> SystemGeaendert;

    // ---- Window, thread, class ----
    HWND Griff() const { return hwnd_; }
    void PruefeThread() const;
    static void ReserviereKlasse();
    static void RegistriereKlasse();
    void ZaehleAb();
    static void GibKlasseFrei();
    static LRESULT Fensterprozedur(HWND fenster, UINT msg, WPARAM w, LPARAM l);
    // Handled, and the answer then.
    std::pair<bool, LRESULT> Behandle(UINT msg, WPARAM w, LPARAM l);

    // ---- The thread's pending-exception slot ----
    static void MerkeAusnahme(std::exception_ptr ausnahme);
    static void WirfAusstehende();

    // ---- Shared with the input and placement parts ----
    static plattform::w32::BITMAPINFOHEADER DibKopf(int breite, int hoehe);
    static ModifierKeys Modifikatoren();
    // The caret form: rounded, limited to −32,768 … 32,767; not finite → 0.
    static std::int32_t Pixel(double wert);
    void Gib(EingabeEreignis e);
    GpuAnschluss& Gpu() { return *gpu_; }
    std::uint8_t Zustand() const { return zustand_; }
    bool Vollbild() const { return vollbild_; }
    WindowsZeiger& Zeiger() { return *zeiger_; }
    WindowsSystemtasten* Systemtasten() { return systemtasten_.get(); }

    // The input method's strings of the composition message being translated.
    class ImeLeser : public IImeLeser {
    public:
        plattform::w32::HIMC Kontext = 0;
        std::string Lese(std::uint32_t art) override;
        std::int32_t Cursor() override;
    };

private:

    void male(std::int64_t zeit);
    void blitte(plattform::w32::HDC dc, const PixelFlaeche& flaeche, const PixelRechteck& rechteck);
    void setzeClientGroesse(double breite, double hoehe);
    void mindestmasse(plattform::w32::MINMAXINFO& info);
    void verarbeiteGroesse(WPARAM w, LPARAM l);
    void verarbeiteDpi(WPARAM w, LPARAM l);
    void betreteVollbild();
    void verlasseVollbild();
    static int befehl(std::uint8_t zustand);
    void schliesse();
    void beendeZiehen();
    void aendere(FensterAenderungsArt art);
    int clientBreite() const;

    // Input.
    std::pair<bool, LRESULT> eingabe(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit);
    void verarbeiteMaus(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit);
    bool verarbeiteZeiger(UINT msg, WPARAM w, std::int64_t zeit);
    void verarbeiteRad(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit);
    void verarbeiteIme(UINT msg, LPARAM l, std::int64_t zeit);
    void verarbeiteTaste(UINT msg, WPARAM w, LPARAM l, std::int64_t zeit);

    HWND hwnd_ = 0;
    std::shared_ptr<WindowsFenster> selbst_;
    std::thread::id thread_;
    double skalierung_ = 1;
    Size groesse_{};
    plattform::w32::DWORD exStil_ = 0, stil_ = 0;
    bool ohneAktivierung_ = false;
    bool dunkel_ = false, rechtsNachLinks_ = false;
    std::uint8_t zustand_ = 0, gewuenscht_ = 0;
    bool vollbild_ = false;
    plattform::w32::WINDOWPLACEMENT gespeichert_{};
    double mindestBreite_ = 0, mindestHoehe_ = 0;
    bool bildAngefordert_ = false;
    std::shared_ptr<PixelFlaeche> letzte_;
    plattform::w32::RECT ungueltig_{};
    bool geschlossen_ = false;
    bool abgezaehlt_ = false;
    std::unique_ptr<GpuAnschluss> gpu_;
    std::unique_ptr<WindowsZeiger> zeiger_;
    std::unique_ptr<WindowsSystemtasten> systemtasten_;
    Zeichenpuffer zeichen_;
    std::unique_ptr<ImeLeser> imeLeser_;
    EingabeEreignis kompositionen_[3];
    bool komponiert_ = false, imeAus_ = false, verfolgt_ = false, gefangen_ = false;
    Point letzteMaus_{};

    // Services.
    Quelle systemmenueQuelle_;
    NativerMenueeintrag::Liste systemEintraege_;
    int eigeneEintraege_ = -1;
    std::shared_ptr<WindowsDateiauswahl> auswahl_;
    plattform::w32::Komzeiger<WindowsAblage> ablage_;
    EingabeVerwaltung* verwaltung_ = nullptr;
    bool ziehtHinaus_ = false;
    std::shared_ptr<DataObject> ziehDaten_;
    DragDropEffects ziehErlaubt_ = DragDropEffects::None;
    std::optional<Zusage<DragDropEffects>> ziehZusage_;
    std::shared_ptr<UiaBruecke> bruecke_;
};

}  // namespace orvane::ui
