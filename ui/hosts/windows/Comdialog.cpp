/*
 * Wraps one file dialog from creation to release. Stelle applies a plan and must run before Zeige,
 * which blocks until the user has finished and then turns the chosen shell items into paths.
 * Strings and filter tables given to the dialog are task memory recorded in speicher_, which
 * Dispose frees after letting go of the dialog. Failed COM calls mostly surface as Komfehler.
 */
#include "ui/hosts/windows/Comdialog.h"

#include <cstring>
#include <filesystem>

#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

// Only negative results are failures; success codes other than S_OK, such as S_FALSE, pass.
void pruefe(HRESULT hr) {
    if (hr < 0) throw Komfehler(hr);
}

// Task memory below this address is no block of ours (a bad pointer from the system).
constexpr std::uintptr_t kleinsteAdresse = 0x10000;

}  // namespace

std::unique_ptr<Comdialog> Comdialog::ErzeugeOeffnen() {
    return std::make_unique<Comdialog>(Erzeuge<IFileDialog>(CLSID_FileOpenDialog));
}

char16_t* Comdialog::kopiere(const std::string& text) {
    const auto einheiten = utf16::Aus(text);
    // Two bytes per UTF-16 unit plus the terminator: "ab" takes (2 + 1) * 2 = 6 bytes.
    auto* p = static_cast<char16_t*>(OleNativ::Ole32().CoTaskMemAlloc((einheiten.size() + 1) * 2));
    if (p == nullptr) throw Komfehler(E_OUTOFMEMORY);
    speicher_.push_back(p);
    std::memcpy(p, einheiten.c_str(), (einheiten.size() + 1) * 2);
    return p;
}

void Comdialog::Stelle(const Dialogplan& plan) {
    DWORD optionen = 0;
    pruefe(dialog_->GetOptions(&optionen));
    // Adds the plan's flags to the options already set, since SetOptions replaces the whole set.
    pruefe(dialog_->SetOptions(optionen | plan.Flags));
    if (!plan.Titel.empty()) pruefe(dialog_->SetTitle(utf16::Aus(plan.Titel).c_str()));
    if (!plan.Filter.empty()) {
        // An entry is two pointers, 16 bytes on 64-bit Windows, so three filters take 48 bytes;
        // their strings are separate blocks.
        auto* liste = static_cast<COMDLG_FILTERSPEC*>(OleNativ::Ole32().CoTaskMemAlloc(16 * plan.Filter.size()));
        if (liste == nullptr) throw Komfehler(E_OUTOFMEMORY);
        // Recorded before the strings are copied, because kopiere may throw and Dispose must still
        // find the table.
        speicher_.push_back(liste);
        for (std::size_t i = 0; i < plan.Filter.size(); ++i)
            liste[i] = COMDLG_FILTERSPEC{kopiere(plan.Filter[i].first), kopiere(plan.Filter[i].second)};
        pruefe(dialog_->SetFileTypes(static_cast<UINT>(plan.Filter.size()), liste));
        // File type indexes start at 1, so this selects the first filter.
        pruefe(dialog_->SetFileTypeIndex(1));
    }
    if (plan.Standardendung && !plan.Standardendung->empty())
        pruefe(dialog_->SetDefaultExtension(utf16::Aus(*plan.Standardendung).c_str()));
    if (plan.Dateiname && !plan.Dateiname->empty()) pruefe(dialog_->SetFileName(utf16::Aus(*plan.Dateiname).c_str()));
    std::error_code fehler;
    // The error_code overload reports failure as false instead of throwing. A missing folder, or
    // one the shell cannot resolve, just leaves the start folder unset.
    if (plan.Startpfad && std::filesystem::is_directory(*plan.Startpfad, fehler))
        if (auto ordner = Element(utf16::Aus(*plan.Startpfad))) pruefe(dialog_->SetFolder(ordner.Roh()));
}

std::vector<std::u16string> Comdialog::Zeige(HWND besitzer, bool mehrfach) {
    const HRESULT hr = dialog_->Show(besitzer);
    // Tested before pruefe, so cancelling gives an empty list and not an exception.
    if (hr == HRESULT_ABGEBROCHEN) return {};
    pruefe(hr);
    std::vector<std::u16string> pfade;
    Komzeiger<IFileOpenDialog> oeffnen;
    // Several results need the open-dialog interface; without it the code falls through to the
    // single result below.
    if (mehrfach && dialog_->QueryInterface(IID_IFileOpenDialog, reinterpret_cast<void**>(oeffnen.Ziel())) == S_OK && oeffnen) {
        Komzeiger<IShellItemArray> liste;
        pruefe(oeffnen->GetResults(liste.Ziel()));
        DWORD anzahl = 0;
        pruefe(liste->GetCount(&anzahl));
        // Items beyond Hoechstzahl are dropped without an error.
        for (DWORD i = 0; i < anzahl && i < Hoechstzahl; ++i) {
            Komzeiger<IShellItem> element;
            pruefe(liste->GetItemAt(i, element.Ziel()));
            if (auto p = Pfad(element.Roh())) pfade.push_back(std::move(*p));
        }
        return pfade;
    }
    Komzeiger<IShellItem> element;
    pruefe(dialog_->GetResult(element.Ziel()));
    if (auto p = Pfad(element.Roh())) pfade.push_back(std::move(*p));
    return pfade;
}

// Failure gives an empty pointer rather than a Komfehler, so callers must test the result.
Komzeiger<IShellItem> Comdialog::Element(const std::u16string& pfad) {
    void* roh = nullptr;
    if (OleNativ::Shell32().SHCreateItemFromParsingName(pfad.c_str(), nullptr, IID_IShellItem, &roh) < 0 || roh == nullptr)
        return {};
    return Komzeiger<IShellItem>::Uebernimm(static_cast<IShellItem*>(roh));
}

std::optional<std::u16string> Comdialog::Pfad(IShellItem* element) {
    if (element == nullptr) return std::nullopt;
    char16_t* name = nullptr;
    pruefe(element->GetDisplayName(SIGDN_FILESYSPATH, &name));
    if (name == nullptr) return std::nullopt;
    // GetDisplayName hands over task memory that the caller must free, so the text is copied
    // first.
    std::u16string kopie(name);
    if (reinterpret_cast<std::uintptr_t>(name) >= kleinsteAdresse) OleNativ::Ole32().CoTaskMemFree(name);
    return kopie;
}

void Comdialog::Dispose() {
    // The destructor calls this again after an explicit Dispose; the flag makes that second call
    // do nothing.
    if (entsorgt_) return;
    entsorgt_ = true;
    // Released before the memory below, because the dialog was given pointers into it. Neither
    // Stelle nor Zeige may be called afterwards.
    dialog_.Leere();
    for (void* p : speicher_)
        if (reinterpret_cast<std::uintptr_t>(p) >= kleinsteAdresse) OleNativ::Ole32().CoTaskMemFree(p);
    speicher_.clear();
}

}  // namespace orvane::ui
