#pragma once

// The plans of the dialogs this system shows: only the folder choice.

#include "ui/eingabe/OrdnerOptionen.h"
#include "ui/hosts/windows/Dialogplan.h"

namespace orvane::ui {

class Dateidialogplan {
public:
    // FOS_NOCHANGEDIR | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST, and
    // FOS_ALLOWMULTISELECT for several folders.
    static constexpr std::uint32_t Ordnerflags = 0x868;
    static constexpr std::uint32_t Mehrfachflags = 0xA68;

    // From options `OrdnerOptionen::Geprueft` has reduced.
    static Dialogplan Ordner(const OrdnerOptionen& geprueft) {
        return Dialogplan{.Flags = geprueft.Mehrfach ? Mehrfachflags : Ordnerflags,
                          .Titel = geprueft.Titel.value_or(""),
                          .Startpfad = geprueft.Startpfad};
    }
};

}  // namespace orvane::ui
