#pragma once

// The notification-area service: the application's tray icons in the task bar
// (Shell_NotifyIconW, version 4), their mouse and keyboard notifications through a hidden window
// of the class "OrvaneUI.Taskleiste", their context menus as native popup menus, and all icons
// put back when the task bar is made anew ("TaskbarCreated"). At most 64 icons; ids are never
// reused. UI thread only.
//
// The native menus are built here for the window's system menu too. The UI marks an access key
// with '_', Win32 with '&'; command ids are the entry ids shifted, and only ids below 0xF000 are
// added, so they never collide with the system's own commands.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/windows/OleTypen.h"
#include "ui/eingabe/ITaskleistendienst.h"
#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

class BitmapSource;
class TrayIcon;

class WindowsTaskleiste : public ITaskleistendienst {
public:
    using HWND = plattform::w32::HWND;
    using UINT = plattform::w32::UINT;
    using WPARAM = plattform::w32::WPARAM;
    using LPARAM = plattform::w32::LPARAM;
    // The notification-area function; by default Shell_NotifyIconW.
    using Shell = std::function<plattform::w32::BOOL(plattform::w32::DWORD, plattform::w32::NOTIFYICONDATAW*)>;
    // Shows a menu at a screen point for the window and answers the chosen command id (0: none).
    using Menuezeiger = std::function<UINT(plattform::w32::HMENU, int, int, HWND)>;

    static constexpr const char16_t* Klassenname = u"OrvaneUI.Taskleiste";
    static constexpr UINT Rueckruf = 0x804B;
    static constexpr std::size_t Hoechstzahl = 64;
    static constexpr std::size_t Tipplaenge = 127;

    explicit WindowsTaskleiste(Shell shell = {}, Menuezeiger zeiger = {});
    ~WindowsTaskleiste() override;
    WindowsTaskleiste(const WindowsTaskleiste&) = delete;
    WindowsTaskleiste& operator=(const WindowsTaskleiste&) = delete;

    // Null is an argument error naming "symbol".
    void Zeige(const std::shared_ptr<TrayIcon>& symbol) override;
    void Entferne(const std::shared_ptr<TrayIcon>& symbol) override;
    void Dispose();

    HWND Fenster() const { return fenster_; }
    // The icon of an id, or null.
    std::shared_ptr<TrayIcon> Symbol(UINT id) const;
    bool Behandle(UINT msg, WPARAM w, LPARAM l);
    static UINT ZeigeMenueEcht(plattform::w32::HMENU menue, int x, int y, HWND fenster);
    static plattform::w32::LRESULT Fensterprozedur(HWND fenster, UINT msg, WPARAM w, LPARAM l);
    // The tooltip as the record holds it: at most 127 units, never half a surrogate pair.
    static std::u16string Tipp(std::string_view text);

    // 0 when no menu could be made.
    static plattform::w32::HMENU BaueMenue(const NativerMenueeintrag::Liste& eintraege, int verschiebung);
    // Failures of the menu functions are not reported; an entry whose submenu failed is left out.
    static void FuegeAn(plattform::w32::HMENU menue, const NativerMenueeintrag::Liste& eintraege, int verschiebung);
    static std::u16string MenueText(std::string_view text, std::string_view kurz);

private:
    struct Eintrag {
        UINT Id = 0;
        std::shared_ptr<BitmapSource> Bild;
        plattform::w32::HICON Symbol = 0;
    };
    static void registriereKlasse();
    Eintrag* finde(const std::shared_ptr<TrayIcon>& symbol);
    plattform::w32::NOTIFYICONDATAW daten(const Eintrag& e, const TrayIcon& symbol) const;
    plattform::w32::NOTIFYICONDATAW leer(UINT id) const;
    void lege(plattform::w32::NOTIFYICONDATAW& d);
    void zeigeMenue(const TrayIcon& symbol, int x, int y);

    std::vector<std::pair<std::shared_ptr<TrayIcon>, Eintrag>> symbole_;
    UINT naechste_ = 1;
    Shell shell_;
    Menuezeiger zeiger_;
    HWND fenster_ = 0;
};

}  // namespace orvane::ui
