#pragma once

// Reading OLE data objects that arrive from outside (a drop into a window) into a new
// `DataObject`, format by format and capped before any copy: the own marker (16 bytes), text
// (16 MiB), files (10,000 paths), one address (64 KiB) and HTML (16 MiB). A drag that this very
// thread started carries the marker GUID it remembered, and hands back the dragged `DataObject`
// itself, private formats and all.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/windows/OleTypen.h"
#include "ui/hosts/windows/zwischenablage/IOleDatenobjekt.h"

namespace orvane::ui {

class DataObject;

class Oledaten {
public:
    static constexpr std::size_t Textgrenze = 16777216;
    static constexpr std::size_t Adressgrenze = 65536;
    static constexpr std::size_t Dateigrenze = 10000;

    // The registered formats "UniformResourceLocatorW", "HTML Format" and "Orvane.UI.Ziehen";
    // 0 while registration fails (tried again next time).
    static plattform::w32::CLIPFORMAT Url();
    static plattform::w32::CLIPFORMAT Html();
    static plattform::w32::CLIPFORMAT Marke();

    // Remembers a drag of this thread and returns its new marker.
    static plattform::w32::GUID MerkeEigene(std::shared_ptr<DataObject> daten);
    static void VergissEigene();
    static std::shared_ptr<DataObject> Eigene();
    static std::vector<std::uint8_t> Bytes(const plattform::w32::GUID& kennung);

    // Never null.
    static std::shared_ptr<DataObject> Lies(IOleDatenobjekt* daten);
    static std::optional<std::vector<std::uint8_t>> LiesBytes(IOleDatenobjekt* daten, plattform::w32::CLIPFORMAT format,
                                                              std::size_t hoechstens);
    static std::vector<std::u16string> LiesDateien(IOleDatenobjekt* daten);
    // The paths as the file list, and a file entry for each fully qualified one.
    static void SetzeDateien(DataObject& daten, const std::vector<std::u16string>& pfade);
    // An absolute URI: a scheme, a colon and more, without blanks or control characters.
    static bool IstAbsoluteAdresse(const std::string& text);
};

}  // namespace orvane::ui
