#pragma once

// The system's common item dialog around one COM object: applies a plan, shows the dialog modally
// to its owner and collects the chosen file-system paths (at most 10,000). Task memory handed to
// the dialog lives until `Dispose`.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/windows/Komzeiger.h"
#include "ui/hosts/windows/Dialogplan.h"
#include "ui/hosts/windows/Komfehler.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

class Comdialog {
public:
    static constexpr std::size_t Hoechstzahl = 10000;

    explicit Comdialog(plattform::w32::Komzeiger<plattform::w32::IFileDialog> dialog) : dialog_(std::move(dialog)) {}
    ~Comdialog() { Dispose(); }
    Comdialog(const Comdialog&) = delete;
    Comdialog& operator=(const Comdialog&) = delete;

    static std::unique_ptr<Comdialog> ErzeugeOeffnen();
    // A failing result is a Komfehler.
    template <class I>
    static plattform::w32::Komzeiger<I> Erzeuge(const plattform::w32::GUID& klasse) {
        plattform::w32::Komzeiger<I> objekt;
        void* roh = nullptr;
        const auto hr = OleNativ::Ole32().CoCreateInstance(klasse, nullptr, plattform::w32::CLSCTX_INPROC_SERVER,
                                                            plattform::w32::Iid<I>::Wert, &roh);
        if (hr < 0) throw Komfehler(hr);
        if (roh == nullptr) throw Komfehler(plattform::w32::E_POINTER);
        return plattform::w32::Komzeiger<I>::Uebernimm(static_cast<I*>(roh));
    }

    void Stelle(const Dialogplan& plan);
    std::vector<std::u16string> Zeige(plattform::w32::HWND besitzer, bool mehrfach);
    static plattform::w32::Komzeiger<plattform::w32::IShellItem> Element(const std::u16string& pfad);
    static std::optional<std::u16string> Pfad(plattform::w32::IShellItem* element);
    void Dispose();

private:
    char16_t* kopiere(const std::string& text);

    plattform::w32::Komzeiger<plattform::w32::IFileDialog> dialog_;
    std::vector<void*> speicher_;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui
