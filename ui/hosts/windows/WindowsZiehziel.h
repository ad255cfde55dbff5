#pragma once

// Finds the folder a promised drag-out was dropped into. It offers an empty marker folder in
// place of the promised files, watches the roots for the file manager's copy of it (created or
// renamed into place, at any depth), and accepts a report from a cooperating process through a
// named mapping and a named event:
//
//   mapping "Local\Orvane.UI.Ziehen.<id>", 65,540 bytes; event "…<id>.Fertig", manual reset.
//   offset 0: count of UTF-16 units, signed 32-bit little-endian, 1 … 32,767
//   offset 4: the full path of the folder the receiver made for the marker folder.
//
// Both objects are open to the current user only, and a report counts only when the reported
// folder carries the marker folder's name, so no other program can steer the promise into a
// folder of its choice. The first folder found wins; its parent is the drop folder.

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Ordnerwaechter.h"
#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

class IZiehversprechen;

class WindowsZiehziel {
public:
    static constexpr std::size_t Abbildungsgroesse = 65540;
    // Owner rights only, and no inherited entries.
    static constexpr const char16_t* Schutz = u"D:P(A;;GA;;;OW)";

    // Without roots: the user's home folder, the one fixed drive this system has.
    static std::unique_ptr<WindowsZiehziel> Beginne(std::optional<std::vector<std::string>> wurzeln = std::nullopt);
    WindowsZiehziel(std::string marke, const std::vector<std::string>& wurzeln);
    ~WindowsZiehziel();
    WindowsZiehziel(const WindowsZiehziel&) = delete;
    WindowsZiehziel& operator=(const WindowsZiehziel&) = delete;

    const std::string& Marke() const { return marke_; }
    const std::string& Kennung() const { return kennung_; }
    static std::u16string Abbildungsname(const std::string& kennung);
    static std::u16string Ereignisname(const std::string& kennung);

    static plattform::w32::DWORD Wirkung(plattform::w32::DWORD wirkung, bool verschieben);
    // Blocks at most the limit; the drop folder or none.
    std::optional<std::string> WarteAufZielAsync(std::chrono::milliseconds grenze);
    // Finishes a promised drag-out on the pool and disposes the target there. Null arguments are
    // argument errors naming "versprechen" and "ziel".
    static std::future<void> SchliesseAbAsync(std::shared_ptr<IZiehversprechen> versprechen,
                                              std::unique_ptr<WindowsZiehziel> ziel, plattform::w32::DWORD wirkung,
                                              std::chrono::milliseconds grenze);
    void Gesehen(const std::string& pfad);
    std::optional<std::string> LiesAbbildung();
    void Dispose();

private:
    void vollende(std::optional<std::string> ordner);

    std::string marke_;
    std::string kennung_;
    plattform::w32::HANDLE abbildung_ = 0;
    plattform::w32::HANDLE ereignis_ = 0;
    plattform::w32::HANDLE halt_ = 0;
    std::vector<std::unique_ptr<plattform::Ordnerwaechter>> waechter_;
    std::mutex sperre_;
    std::condition_variable fertig_;
    bool vollendet_ = false;
    std::optional<std::string> ergebnis_;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui
