#include "ui/hosts/windows/UiEinstellungen.h"

#include <string_view>

#include "plattform/Bibliothek.h"
#include "plattform/windows/IWin32.h"
#include "ui/hosts/windows/Importbindung.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

IComBase& combase() {
    static Importbindung b("combase.dll",
                           {"RoInitialize", "RoUninitialize", "RoActivateInstance", "WindowsCreateString",
                            "WindowsDeleteString"});
    return *static_cast<IComBase*>(b.Binde());
}

}  // namespace

std::optional<Color> UiEinstellungen::Farbe(std::int32_t art) {
    if (art >= 9) return std::nullopt;
    IComBase* com = nullptr;
    try {
        com = &combase();
    } catch (const plattform::BibliothekFehlt&) {
        return std::nullopt;
    } catch (const plattform::EinsprungFehlt&) {
        return std::nullopt;
    }
    const HRESULT init = com->RoInitialize(RO_INIT_MULTITHREADED);
    static constexpr std::u16string_view klasse = u"Windows.UI.ViewManagement.UISettings";
    HSTRING name = 0;
    IInspectable* objekt = nullptr;
    IUISettings3* einstellungen = nullptr;
    std::optional<Color> ergebnis;
    struct Aufraeumen {
        IComBase& com;
        HRESULT init;
        HSTRING& name;
        IInspectable*& objekt;
        IUISettings3*& einstellungen;
        ~Aufraeumen() {
            if (einstellungen != nullptr) einstellungen->Release();
            if (objekt != nullptr) objekt->Release();
            if (name != 0) com.WindowsDeleteString(name);
            if (init >= 0) com.RoUninitialize();
        }
    } aufraeumen{*com, init, name, objekt, einstellungen};
    if (com->WindowsCreateString(klasse.data(), static_cast<UINT>(klasse.size()), &name) < 0 || name == 0) return ergebnis;
    if (com->RoActivateInstance(name, &objekt) < 0 || objekt == nullptr) return ergebnis;
    void* schnittstelle = nullptr;
    if (objekt->QueryInterface(IID_IUISettings3, &schnittstelle) < 0 || schnittstelle == nullptr) return ergebnis;
    einstellungen = static_cast<IUISettings3*>(schnittstelle);
    UiFarbe farbe{};
    if (einstellungen->GetColorValue(art, &farbe) < 0) return ergebnis;
    ergebnis = Color{farbe.A, farbe.R, farbe.G, farbe.B};
    return ergebnis;
}

}  // namespace orvane::ui
