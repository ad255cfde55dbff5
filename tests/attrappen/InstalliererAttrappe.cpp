/*
 * Writes a shell script and steers it through files beside it: `ergebnis` holds the next answer,
 * `code` the exit code, and the script appends to `log`. Both settings stay until changed, so
 * several orders can get the same answer.
 */
#include "tests/attrappen/InstalliererAttrappe.h"

#include <filesystem>

#include "modell/ModellJson.h"

namespace orvane::attrappen {

namespace fs = std::filesystem;

InstalliererAttrappe::InstalliererAttrappe() {
    // For "a.json" the answer goes to "a.ergebnis.json". Names ending in that suffix are refused
    // before the general "*.json" case, and "bereit.json" is answered without a log entry.
    ordner_.Schreibe("orvane-steuerhof-installierer",
                     "#!/bin/sh\n"
                     "d=$(dirname \"$0\")\n"
                     "[ \"$1\" = --auftrag ] || exit 2\n"
                     "case \"$2\" in */bereit.json) echo \"Installierer bereit.\"; exit 0;; *.ergebnis.json) exit 2;; *.json) ;; *) exit 2;; esac\n"
                     "{ echo \"$*\"; cat \"$2\"; echo; } >> \"$d/log\"\n"
                     "[ -f \"$d/ergebnis\" ] && cp \"$d/ergebnis\" \"${2%.json}.ergebnis.json\"\n"
                     "rm -f \"$2\"\n"
                     "exit $(cat \"$d/code\" 2>/dev/null || echo 0)\n");
    fs::permissions(Programm(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    Antworte({.Gut = true, .Protokoll = "Als Admin: erledigt"});
}

void InstalliererAttrappe::Antworte(const modell::AdminErgebnis& ergebnis, int code) {
    AntworteRoh(modell::ModellJson::Schreibe(ergebnis), code);
}

void InstalliererAttrappe::AntworteRoh(std::string_view text, int code) {
    ordner_.Schreibe("ergebnis", text);
    ordner_.Schreibe("code", std::to_string(code));
}

void InstalliererAttrappe::Schweige(int code) {
    // Without this file the script skips the copy but still logs and deletes the order.
    fs::remove(ordner_ / "ergebnis");
    ordner_.Schreibe("code", std::to_string(code));
}

std::string InstalliererAttrappe::Protokoll() const {
    return fs::exists(ordner_ / "log") ? TempOrdner::Lies(ordner_ / "log") : std::string();
}

}  // namespace orvane::attrappen
