#include "ui/hosts/windows/WindowsZiehziel.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "plattform/Fehler.h"
#include "plattform/Pool.h"
#include "plattform/Text.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Utf16.h"
#include "ui/eingabe/Ziehordner.h"
#include "ui/hosts/windows/IZiehversprechen.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;
namespace fs = std::filesystem;

namespace {

std::string ohneTrenner(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string elternteil(const std::string& p) {
    const auto stelle = p.find_last_of('/');
    if (stelle == std::string::npos) return p;
    return stelle == 0 ? "/" : p.substr(0, stelle);
}

std::string letzterTeil(const std::string& p) {
    const auto stelle = p.find_last_of('/');
    return stelle == std::string::npos ? p : p.substr(stelle + 1);
}

// A security descriptor from SDDL, for one object's creation.
struct Schutzattribute {
    SECURITY_ATTRIBUTES Attribute{};
    void* Beschreibung = nullptr;
    Schutzattribute() {
        if (OleNativ::Advapi32().ConvertStringSecurityDescriptorToSecurityDescriptorW(WindowsZiehziel::Schutz, SDDL_REVISION_1,
                                                                                     &Beschreibung, nullptr) == 0)
            throw plattform::ZugriffVerweigert("Der Schutz der Ablagemeldung lässt sich nicht bilden.");
        Attribute.nLength = sizeof Attribute;
        Attribute.lpSecurityDescriptor = Beschreibung;
    }
    ~Schutzattribute() { OleNativ::Kernel32().LocalFree(Beschreibung); }
};

}  // namespace

std::shared_ptr<IZiehversprechen> IZiehversprechen::Von(const DataObject& daten) {
    const auto* wert = daten.GetData(Format);
    if (wert == nullptr) return nullptr;
    const auto* v = std::any_cast<std::shared_ptr<IZiehversprechen>>(wert);
    return v != nullptr ? *v : nullptr;
}

std::u16string WindowsZiehziel::Abbildungsname(const std::string& kennung) {
    return utf16::Aus("Local\\Orvane.UI.Ziehen." + kennung);
}

std::u16string WindowsZiehziel::Ereignisname(const std::string& kennung) {
    return utf16::Aus("Local\\Orvane.UI.Ziehen." + kennung + ".Fertig");
}

std::unique_ptr<WindowsZiehziel> WindowsZiehziel::Beginne(std::optional<std::vector<std::string>> wurzeln) {
    std::vector<std::string> liste;
    if (wurzeln) liste = std::move(*wurzeln);
    else if (const char* heim = std::getenv("HOME"); heim != nullptr && heim[0] == '/') liste.push_back(heim);
    auto marke = Ziehordner::NeueMarke();
    try {
        return std::make_unique<WindowsZiehziel>(marke, liste);
    } catch (...) {
        std::error_code f;
        fs::remove_all(marke, f);
        throw;
    }
}

WindowsZiehziel::WindowsZiehziel(std::string marke, const std::vector<std::string>& wurzeln)
    : marke_(ohneTrenner(std::move(marke))) {
    const auto kennung = Ziehordner::Kennung(marke_);
    if (!kennung) throw plattform::ArgumentFehler("Kein Ziehordner.", "marke");
    kennung_ = *kennung;
    auto& k = OleNativ::Kernel32();
    try {
        {
            Schutzattribute schutz;
            const auto name = Abbildungsname(kennung_);
            // A name that exists already belongs to someone else: never share it.
            const auto [griff, fehler] = Win32::MitFehler([&] {
                return k.CreateFileMappingW(INVALID_HANDLE_VALUE, &schutz.Attribute, PAGE_READWRITE, 0,
                                            static_cast<DWORD>(Abbildungsgroesse), name.c_str());
            });
            abbildung_ = griff;
            if (griff != 0 && fehler == ERROR_ALREADY_EXISTS)
                throw plattform::UngueltigeOperation("Die Ablagemeldung gibt es schon.");
            const auto ereignisname = Ereignisname(kennung_);
            const auto [ereignis, ereignisfehler] =
                Win32::MitFehler([&] { return k.CreateEventW(&schutz.Attribute, 1, 0, ereignisname.c_str()); });
            ereignis_ = ereignis;
            if (ereignis != 0 && ereignisfehler == ERROR_ALREADY_EXISTS)
                throw plattform::UngueltigeOperation("Die Ablagemeldung gibt es schon.");
        }
        if (abbildung_ == 0 || ereignis_ == 0)
            throw plattform::EinAusgabeFehler("Die Ablagemeldung lässt sich nicht anlegen.");
        halt_ = k.CreateEventW(nullptr, 1, 0, nullptr);
        const std::string filter = letzterTeil(marke_);
        for (const auto& wurzel : wurzeln) {
            try {
                waechter_.push_back(std::make_unique<plattform::Ordnerwaechter>(
                    wurzel, filter, [this](const std::string& p) { Gesehen(p); }));
            } catch (const plattform::EinAusgabeFehler&) {
            } catch (const plattform::ZugriffVerweigert&) {
            } catch (const plattform::ArgumentFehler&) {
            }
        }
    } catch (...) {
        Dispose();
        throw;
    }
}

WindowsZiehziel::~WindowsZiehziel() {
    try {
        Dispose();
    } catch (...) {
    }
}

DWORD WindowsZiehziel::Wirkung(DWORD wirkung, bool verschieben) {
    if ((wirkung & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == 0) return DROPEFFECT_NONE;
    return verschieben && (wirkung & DROPEFFECT_MOVE) != 0 ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

void WindowsZiehziel::vollende(std::optional<std::string> ordner) {
    std::lock_guard schloss(sperre_);
    if (vollendet_) return;
    vollendet_ = true;
    ergebnis_ = std::move(ordner);
    fertig_.notify_all();
}

void WindowsZiehziel::Gesehen(const std::string& pfad) {
    const std::string p = ohneTrenner(pfad);
    if (plattform::Text::GleichOhneFall(p, marke_)) return;
    {
        std::lock_guard schloss(sperre_);
        if (vollendet_ || entsorgt_) return;
    }
    // The empty copy the receiver made; never recursive.
    std::error_code f;
    fs::remove(p, f);
    vollende(elternteil(p));
}

std::optional<std::string> WindowsZiehziel::LiesAbbildung() {
    auto& k = OleNativ::Kernel32();
    const auto* ansicht = static_cast<const std::uint8_t*>(k.MapViewOfFile(abbildung_, FILE_MAP_READ, 0, 0, Abbildungsgroesse));
    if (ansicht == nullptr) return std::nullopt;
    struct Zu {
        const void* a;
        ~Zu() { OleNativ::Kernel32().UnmapViewOfFile(a); }
    } zu{ansicht};
    std::uint32_t anzahl = 0;
    std::memcpy(&anzahl, ansicht, 4);
    if (anzahl == 0 || anzahl > 32767) return std::nullopt;
    std::u16string einheiten(anzahl, u'\0');
    std::memcpy(einheiten.data(), ansicht + 4, 2 * static_cast<std::size_t>(anzahl));
    std::string normal;
    if (!Pfaddatei::Normalisiere(utf16::NachUtf8(einheiten), normal)) return std::nullopt;
    // Only the receiver's copy of the marker folder is a drop report.
    if (letzterTeil(normal) != letzterTeil(marke_)) return std::nullopt;
    return elternteil(normal);
}

std::optional<std::string> WindowsZiehziel::WarteAufZielAsync(std::chrono::milliseconds grenze) {
    // The event wait, unregistered on every way out through the stop event.
    std::optional<std::optional<std::string>> ausEreignis;
    std::mutex ereignisSperre;
    std::thread warte([&] {
        const HANDLE griffe[2] = {ereignis_, halt_};
        const DWORD r = OleNativ::Kernel32().WaitForMultipleObjects(2, griffe, 0, static_cast<DWORD>(grenze.count()));
        std::optional<std::string> gelesen;
        if (r == WAIT_OBJECT_0) gelesen = LiesAbbildung();
        {
            std::lock_guard s(ereignisSperre);
            if (r == WAIT_OBJECT_0) ausEreignis = gelesen;
        }
        std::lock_guard s(sperre_);
        fertig_.notify_all();
    });
    std::optional<std::string> ergebnis;
    {
        std::unique_lock schloss(sperre_);
        fertig_.wait_for(schloss, grenze, [&] {
            std::lock_guard s(ereignisSperre);
            return vollendet_ || ausEreignis.has_value();
        });
        std::lock_guard s(ereignisSperre);
        if (vollendet_) ergebnis = ergebnis_;
        else if (ausEreignis) ergebnis = *ausEreignis;
    }
    OleNativ::Kernel32().SetEvent(halt_);
    warte.join();
    return ergebnis;
}

std::future<void> WindowsZiehziel::SchliesseAbAsync(std::shared_ptr<IZiehversprechen> versprechen,
                                                    std::unique_ptr<WindowsZiehziel> ziel, DWORD wirkung,
                                                    std::chrono::milliseconds grenze) {
    if (!versprechen) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "versprechen");
    if (!ziel) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ziel");
    return plattform::Pool::Geteilt().Reihe(
        [versprechen = std::move(versprechen), z = std::shared_ptr<WindowsZiehziel>(std::move(ziel)), wirkung, grenze] {
            struct Ende {
                WindowsZiehziel& z;
                ~Ende() {
                    try {
                        z.Dispose();
                    } catch (...) {
                    }
                }
            } ende{*z};
            if (wirkung == DROPEFFECT_NONE) return;
            if (const auto ordner = z->WarteAufZielAsync(grenze)) versprechen->Liefere(*ordner, wirkung, {});
            else versprechen->KeinOrdner();
        });
}

void WindowsZiehziel::Dispose() {
    {
        std::lock_guard schloss(sperre_);
        if (entsorgt_) return;
        entsorgt_ = true;
    }
    for (auto& w : waechter_) w->Beende();
    waechter_.clear();
    auto& k = OleNativ::Kernel32();
    for (auto* g : {&ereignis_, &abbildung_, &halt_})
        if (*g != 0) k.CloseHandle(std::exchange(*g, 0));
    // remove_all removes links themselves, never what they point to.
    std::error_code f;
    fs::remove_all(marke_, f);
}

}  // namespace orvane::ui
