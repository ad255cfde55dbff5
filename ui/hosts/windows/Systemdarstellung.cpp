#include "ui/hosts/windows/Systemdarstellung.h"

#include "ui/hosts/windows/UiEinstellungen.h"
#include "ui/hosts/windows/Win32.h"

namespace orvane::ui {

using namespace plattform::w32;

Color Systemdarstellung::AusColorref(std::uint32_t f) {
    return Color{0xFF, static_cast<std::uint8_t>(f & 0xFF), static_cast<std::uint8_t>((f >> 8) & 0xFF),
                 static_cast<std::uint8_t>((f >> 16) & 0xFF)};
}

Color Systemdarstellung::Akzent(const Farbquelle& erste, const Farbquelle& zweite) {
    for (const auto* quelle : {&erste, &zweite}) {
        if (!*quelle) continue;
        if (const auto farbe = (*quelle)()) return Color{0xFF, farbe->R, farbe->G, farbe->B};
    }
    return Color{0xFF, 0x00, 0x78, 0xD4};
}

Systemfarben Systemdarstellung::Kontrastfarben(const std::function<std::uint32_t(int)>& q) {
    return Systemfarben{AusColorref(q(5)),  AusColorref(q(8)),  AusColorref(q(13)), AusColorref(q(14)),
                        AusColorref(q(15)), AusColorref(q(18)), AusColorref(q(26)), AusColorref(q(17))};
}

SystemDarstellung Systemdarstellung::Lies() {
    auto& u = Win32::User32();
    SystemDarstellung d;
    d.Akzent = Akzent(&UiEinstellungen::Akzent, []() -> std::optional<Color> {
        DWORD farbe = 0;
        BOOL undurchsichtig = 0;
        if (Win32::Dwmapi().DwmGetColorizationColor(&farbe, &undurchsichtig) != S_OK) return std::nullopt;
        return Color{static_cast<std::uint8_t>(farbe >> 24), static_cast<std::uint8_t>((farbe >> 16) & 0xFF),
                     static_cast<std::uint8_t>((farbe >> 8) & 0xFF), static_cast<std::uint8_t>(farbe & 0xFF)};
    });
    DWORD hell = 1, bytes = 4;
    const bool gelesen = Win32::Advapi32().RegGetValueW(HKEY_CURRENT_USER, Themenschluessel, u"AppsUseLightTheme",
                                                        RRF_RT_REG_DWORD, nullptr, &hell, &bytes) == ERROR_SUCCESS;
    d.Dunkel = gelesen && hell == 0;
    HIGHCONTRASTW hc{};
    hc.cbSize = sizeof(HIGHCONTRASTW);
    d.HoherKontrast = u.SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(HIGHCONTRASTW), &hc, 0) != 0 &&
                      (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
    OSVERSIONINFOW fassung{};
    fassung.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    const bool neu = Win32::Ntdll().RtlGetVersion(&fassung) == 0 && fassung.dwBuildNumber > 21999;
    d.Systemschrift = neu ? "Segoe UI Variable" : "Segoe UI";
    if (d.HoherKontrast) {
        d.Kontrastfarben = Kontrastfarben([&](int i) { return u.GetSysColor(i); });
        d.Dunkel = d.Kontrastfarben->IstDunkel();
    }
    BOOL animation = 1;
    d.BewegungReduziert = u.SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animation, 0) != 0 && animation == 0;
    return d;
}

}  // namespace orvane::ui
