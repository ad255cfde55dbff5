#include "ui/hosts/windows/WindowsDateiauswahl.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Dateidialogplan.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

struct Lauf {
    std::atomic<DWORD> Thread{0};
    std::mutex Sperre;
    std::optional<std::stop_callback<std::function<void()>>> Rueckruf;
};

// Linux keeps 15 bytes of a thread name; the system's description keeps all of it.
void benenne() {
    const std::string name = WindowsDateiauswahl::Fadenname;
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    auto& k = OleNativ::Kernel32();
    k.SetThreadDescription(k.GetCurrentThread(), utf16::Aus(name).c_str());
}

}  // namespace

BOOL WindowsDateiauswahl::Schliesse(HWND fenster, LPARAM) {
    try {
        auto& u = Win32::User32();
        if (u.IsWindowVisible(fenster)) u.PostMessageW(fenster, WM_CLOSE, 0, 0);
    } catch (...) {
        // A callback of the system: nothing may leave it.
    }
    return 1;
}

template <class T>
Erwartung<T> WindowsDateiauswahl::Laufe(HWND besitzer, Erzeuger erzeuger, Dialogplan plan, bool mehrfach,
                                        std::stop_token abbruch,
                                        std::function<T(std::vector<std::u16string>)> abbilden) {
    Zusage<T> zusage;
    auto erwartung = zusage.GibErwartung();
    if (abbruch.stop_requested()) {
        zusage.SetzeAbgebrochen();
        return erwartung;
    }
    auto lauf = std::make_shared<Lauf>();
    if (abbruch.stop_possible()) {
        std::lock_guard schloss(lauf->Sperre);
        lauf->Rueckruf.emplace(abbruch, std::function<void()>([lauf] {
                                   const DWORD thread = lauf->Thread.load();
                                   if (thread == 0) return;
                                   try {
                                       OleNativ::User32().EnumThreadWindows(thread, &Schliesse, 0);
                                   } catch (...) {
                                   }
                               }));
    }
    std::thread([=]() mutable {
        std::unique_ptr<Comdialog> dialog;
        bool apartment = false;
        try {
            benenne();
            OleNativ::Ole32().CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            apartment = true;
            lauf->Thread.store(OleNativ::Kernel32().GetCurrentThreadId());
            dialog = erzeuger();
            dialog->Stelle(plan);
            if (abbruch.stop_requested()) {
                zusage.SetzeAbgebrochen();
            } else {
                auto pfade = dialog->Zeige(besitzer, mehrfach);
                if (abbruch.stop_requested()) zusage.SetzeAbgebrochen();
                else zusage.SetzeWert(abbilden(std::move(pfade)));
            }
        } catch (...) {
            zusage.SetzeFehler(std::current_exception());
        }
        try {
            dialog.reset();
            {
                std::lock_guard schloss(lauf->Sperre);
                lauf->Rueckruf.reset();
            }
            if (apartment) OleNativ::Ole32().CoUninitialize();
        } catch (...) {
            // The task has its result; a failing clean-up must not end the process.
        }
    }).detach();
    return erwartung;
}

Erwartung<std::vector<std::u16string>> WindowsDateiauswahl::Laufe(HWND besitzer, Erzeuger erzeuger, Dialogplan plan,
                                                                  bool mehrfach, std::stop_token abbruch) {
    return Laufe<std::vector<std::u16string>>(besitzer, std::move(erzeuger), std::move(plan), mehrfach, std::move(abbruch),
                                              [](std::vector<std::u16string> p) { return p; });
}

Erwartung<IDateiauswahl::Ordnerliste> WindowsDateiauswahl::WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                                             std::stop_token abbruch) {
    const auto geprueft = optionen.Geprueft();
    return Laufe<Ordnerliste>(besitzer_, &Comdialog::ErzeugeOeffnen, Dateidialogplan::Ordner(geprueft), geprueft.Mehrfach,
                              std::move(abbruch), [](std::vector<std::u16string> pfade) {
                                  auto liste = std::make_shared<std::vector<std::shared_ptr<Ordner>>>();
                                  for (const auto& p : pfade) liste->push_back(std::make_shared<Pfadordner>(utf16::NachUtf8(p)));
                                  return Ordnerliste(std::move(liste));
                              });
}

}  // namespace orvane::ui
