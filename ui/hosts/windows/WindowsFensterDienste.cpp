// The native window's services: the system menu with the application's entries, plain clipboard
// text, dropped files, the OLE drop target, the drag out of the window and the folder picker.

#include <algorithm>
#include <cstring>

#include "plattform/Bibliothek.h"
#include "plattform/Fehler.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/NativesMenue.h"
#include "ui/eingabe/Utf16.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/hosts/windows/IZiehversprechen.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsAblage.h"
#include "ui/hosts/windows/WindowsDatenobjekt.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"
#include "ui/hosts/windows/WindowsZiehquelle.h"
#include "ui/hosts/windows/WindowsZiehziel.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

// ---- System menu -------------------------------------------------------------------------------

void WindowsFenster::SetzeSystemmenue(Quelle quelle) {
    PruefeThread();
    systemmenueQuelle_ = std::move(quelle);
}

void WindowsFenster::FuelleSystemmenue(HMENU menue) {
    if (hwnd_ == 0) return;
    auto& u = OleNativ::User32();
    if (menue == 0 || menue != u.GetSystemMenu(hwnd_, 0)) return;
    if (eigeneEintraege_ < 0) eigeneEintraege_ = u.GetMenuItemCount(menue);
    // Entries added at an earlier opening never pile up.
    for (int i = u.GetMenuItemCount(menue) - 1; i >= eigeneEintraege_; --i) u.DeleteMenu(menue, static_cast<UINT>(i), MF_BYPOSITION);
    auto eintraege = systemmenueQuelle_ ? systemmenueQuelle_() : nullptr;
    if (!eintraege) eintraege = NativerMenueeintrag::Leer();
    systemEintraege_ = eintraege;
    if (eintraege->empty()) return;
    WindowsTaskleiste::FuegeAn(menue, std::make_shared<const std::vector<NativerMenueeintrag>>(1, NativesMenue::Trennlinie()), 4);
    WindowsTaskleiste::FuegeAn(menue, eintraege, 4);
}

bool WindowsFenster::Systembefehl(WPARAM befehl) {
    if ((befehl & 0xF) != 0 || befehl > 0xEFFF || !systemEintraege_) return false;
    const auto* eintrag = NativesMenue::Finde(systemEintraege_, static_cast<std::int32_t>(befehl >> 4));
    if (eintrag == nullptr) return false;
    eintrag->Waehle();
    return true;
}

// ---- Clipboard text ----------------------------------------------------------------------------

namespace {

// Closes the clipboard on every way out once it was opened.
struct Ablageschloss {
    ~Ablageschloss() {
        try {
            OleNativ::User32().CloseClipboard();
        } catch (...) {
        }
    }
};

}  // namespace

std::optional<std::string> WindowsFenster::LeseText() {
    PruefeThread();
    auto& u = OleNativ::User32();
    if (!u.OpenClipboard(hwnd_)) return std::nullopt;
    const Ablageschloss zu;
    const HGLOBAL block = u.GetClipboardData(CF_UNICODETEXT);
    if (block == 0) return std::nullopt;
    auto& k = OleNativ::Kernel32();
    const auto* einheiten = static_cast<const std::uint8_t*>(k.GlobalLock(block));
    if (einheiten == nullptr) return std::nullopt;
    struct Frei {
        HGLOBAL b;
        ~Frei() {
            try {
                OleNativ::Kernel32().GlobalUnlock(b);
            } catch (...) {
            }
        }
    } frei{block};
    const std::size_t bytes = std::min(k.GlobalSize(block) / 2, Textgrenze) * 2;
    return utf16::NachUtf8(Formatwandler::Utf16(einheiten, bytes));
}

HGLOBAL WindowsFenster::ErzeugeZwischenablagetext(const std::u16string& text) {
    auto& k = OleNativ::Kernel32();
    const HGLOBAL block = k.GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    if (block == 0) return 0;
    auto* ziel = static_cast<char16_t*>(k.GlobalLock(block));
    if (ziel == nullptr) {
        k.GlobalFree(block);
        return 0;
    }
    std::memcpy(ziel, text.data(), text.size() * 2);
    ziel[text.size()] = 0;
    k.GlobalUnlock(block);
    return block;
}

bool WindowsFenster::SchreibeText(std::string_view text) {
    PruefeThread();
    const auto einheiten = utf16::Aus(text);
    auto& u = OleNativ::User32();
    if (einheiten.size() > Textgrenze || !u.OpenClipboard(hwnd_)) return false;
    const Ablageschloss zu;
    const HGLOBAL block = ErzeugeZwischenablagetext(einheiten);
    if (block == 0) return false;
    u.EmptyClipboard();
    if (u.SetClipboardData(CF_UNICODETEXT, block) != 0) return true;
    OleNativ::Kernel32().GlobalFree(block);
    return false;
}

// ---- Dropped files -----------------------------------------------------------------------------

void WindowsFenster::VerarbeiteDateiablage(HDROP ablage, std::int64_t zeit) {
    std::vector<std::u16string> pfade;
    POINT punkt{};
    {
        struct Fertig {
            HDROP a;
            ~Fertig() {
                try {
                    OleNativ::Shell32().DragFinish(a);
                } catch (...) {
                }
            }
        } fertig{ablage};
        OleNativ::Shell32().DragQueryPoint(ablage, &punkt);
        pfade = Formatwandler::Hdroppfade(ablage, Ablagegrenze);
    }
    if (pfade.empty()) return;
    auto daten = std::make_shared<DataObject>();
    Oledaten::SetzeDateien(*daten, pfade);
    const auto mods = Modifikatoren();
    for (const auto art : {EingabeArt::AblageDarueber, EingabeArt::AblageAbgelegt})
        Gib(Uebersetzer::Ablage(art, daten, DragDropEffects::Copy, mods, zeit, punkt.x, punkt.y, skalierung_));
}

// ---- OLE drop target ---------------------------------------------------------------------------

bool WindowsFenster::RegistriereAblage() {
    try {
        auto& ole = OleNativ::Ole32();
        // OleInitialize refuses a thread of the multi-threaded apartment.
        if (ole.OleInitialize(nullptr) < 0) return false;
        auto ziel = Komobjekt<IOleAblageziel>::Neu<WindowsAblage>(this);
        if (ole.RegisterDragDrop(hwnd_, ziel.Roh()) < 0) {
            ziel->Trenne();
            ziel.Leere();
            ole.OleUninitialize();
            return false;
        }
        ablage_ = std::move(ziel);
        return true;
    } catch (const plattform::BibliothekFehlt&) {
        return false;
    } catch (const plattform::EinsprungFehlt&) {
        return false;
    }
}

void WindowsFenster::GibAblageFrei() {
    if (!ablage_) return;
    auto ziel = std::move(ablage_);
    ziel->Trenne();
    auto& ole = OleNativ::Ole32();
    ole.RevokeDragDrop(hwnd_);
    ole.OleUninitialize();
}

DWORD WindowsFenster::MeldeAblage(EingabeArt art, std::shared_ptr<DataObject> daten, DWORD tasten, POINT punkt, DWORD erlaubt) {
    if (art != EingabeArt::AblageVerlassen && hwnd_ != 0) Win32::User32().ScreenToClient(hwnd_, &punkt);
    ModifierKeys mods = ModifierKeys::None;
    if ((tasten & MK_CONTROL) != 0) mods = mods | ModifierKeys::Control;
    if ((tasten & MK_SHIFT) != 0) mods = mods | ModifierKeys::Shift;
    if ((tasten & MK_ALT) != 0) mods = mods | ModifierKeys::Alt;
    const auto zeit = static_cast<std::int64_t>(Win32::Kernel32().GetTickCount64());
    Gib(Uebersetzer::Ablage(art, std::move(daten), static_cast<DragDropEffects>(erlaubt), mods, zeit, punkt.x, punkt.y,
                            skalierung_));
    if (verwaltung_ == nullptr || art == EingabeArt::AblageVerlassen) return 0;
    if (art == EingabeArt::AblageAbgelegt) return erlaubt & static_cast<DWORD>(verwaltung_->LetzterAblageeffekt());
    const auto& eingehend = verwaltung_->EingehendesZiehen();
    return eingehend ? erlaubt & static_cast<DWORD>(eingehend->Effekt()) : 0;
}

// ---- Drag out ----------------------------------------------------------------------------------

Erwartung<DragDropEffects> WindowsFenster::ZieheHinausAsync(std::shared_ptr<DataObject> daten, DragDropEffects erlaubt) {
    if (!daten) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "daten");
    PruefeThread();
    if (!ablage_) throw plattform::UngueltigeOperation(OhneOle);
    if (ziehtHinaus_) throw plattform::UngueltigeOperation(ZiehtSchon);
    ziehZusage_.emplace();
    ziehtHinaus_ = true;
    ziehDaten_ = std::move(daten);
    ziehErlaubt_ = static_cast<DragDropEffects>(static_cast<DWORD>(erlaubt) & 7);
    auto erwartung = ziehZusage_->GibErwartung();
    // The drag starts when the loop runs the message, after the caller's input handling.
    Win32::User32().PostMessageW(hwnd_, ZiehNachricht, 0, 0);
    return erwartung;
}

void WindowsFenster::beendeZiehen() {
    if (!ziehtHinaus_) return;
    ziehtHinaus_ = false;
    auto zusage = std::move(*ziehZusage_);
    ziehZusage_.reset();
    ziehDaten_.reset();
    zusage.SetzeWert(DragDropEffects::None);
}

void WindowsFenster::FuehreZiehenHinausAus() {
    if (!ziehtHinaus_) return;
    auto zusage = std::move(*ziehZusage_);
    ziehZusage_.reset();
    ziehtHinaus_ = false;
    const auto daten = std::move(ziehDaten_);
    const auto erlaubt = static_cast<DWORD>(ziehErlaubt_);
    Komzeiger<WindowsDatenobjekt> objekt;
    Komzeiger<WindowsZiehquelle> quelle;
    std::unique_ptr<WindowsZiehziel> ziel;
    try {
        const GUID marke = Oledaten::MerkeEigene(daten);
        auto versprechen = IZiehversprechen::Von(*daten);
        if (versprechen) ziel = WindowsZiehziel::Beginne();
        std::optional<std::u16string> ersatz;
        if (ziel) ersatz = utf16::Aus(ziel->Marke());
        objekt = Komobjekt<IOleDatenobjekt>::Neu<WindowsDatenobjekt>(daten, marke, ersatz);
        quelle = Komobjekt<IOleZiehquelle>::Neu<WindowsZiehquelle>();
        Win32::User32().ReleaseCapture();
        DWORD ergebnis = 0;
        const HRESULT hr = OleNativ::Ole32().DoDragDrop(objekt.Roh(), quelle.Roh(), erlaubt, &ergebnis);
        const DWORD wirkung = hr == DRAGDROP_S_DROP ? erlaubt & ergebnis : DROPEFFECT_NONE;
        if (ziel) {
            const DWORD endwirkung = WindowsZiehziel::Wirkung(wirkung, Win32::User32().GetKeyState(VK_SHIFT) < 0);
            WindowsZiehziel::SchliesseAbAsync(versprechen, std::move(ziel), endwirkung, std::chrono::seconds(10));
            zusage.SetzeWert(endwirkung != DROPEFFECT_NONE ? DragDropEffects::Copy : DragDropEffects::None);
        } else {
            zusage.SetzeWert(static_cast<DragDropEffects>(wirkung));
        }
    } catch (...) {
        zusage.SetzeFehler(std::current_exception());
    }
    objekt.Leere();
    quelle.Leere();
    Oledaten::VergissEigene();
    ziel.reset();
    if (hwnd_ == 0) return;
    // The system took the button release during the drag; the pointer slots learn of it here.
    POINT p{};
    OleNativ::User32().GetCursorPos(&p);
    Win32::User32().ScreenToClient(hwnd_, &p);
    const double teiler = Uebersetzer::Teiler(skalierung_);
    Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine, ZeigerTasten::Links,
                                Modifikatoren(), static_cast<std::int64_t>(Win32::Kernel32().GetTickCount64()),
                                p.x / teiler, p.y / teiler, 0.5f));
}

// ---- Folder picker -----------------------------------------------------------------------------

WindowsDateiauswahl& WindowsFenster::Auswahl() {
    if (!auswahl_) auswahl_ = std::make_shared<WindowsDateiauswahl>(hwnd_);
    return *auswahl_;
}

Erwartung<IDateiauswahl::Ordnerliste> WindowsFenster::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                       std::stop_token abbruch) {
    return Auswahl().WaehleOrdnerAsync(optionen, std::move(abbruch));
}

}  // namespace orvane::ui
