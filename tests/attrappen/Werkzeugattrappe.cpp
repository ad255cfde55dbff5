/*
 * Puts one shell script under each requested tool name into the object's folder and steers it
 * through files there: the answer text, its exit code and an echo marker, which the script looks
 * up on each call. Object and scripts share nothing but that folder, so answers can be added or
 * replaced between calls. The log goes the other way: the scripts append to it and the object
 * reads it back.
 */
#include "tests/attrappen/Werkzeugattrappe.h"

#include <fstream>
#include <sys/stat.h>

namespace orvane::attrappen {

namespace fs = std::filesystem;

namespace {

// The stand-in program. $D is its folder; answers lie in $D/antwort/<name>.<word>.
constexpr std::string_view Skript = R"SH(#!/bin/sh
D=$(dirname "$0")
N=$(basename "$0")
printf '%s' "$N" >> "$D/protokoll"
for a in "$@"; do printf ' %s' "$a" >> "$D/protokoll"; done
printf '\n' >> "$D/protokoll"
W=""
W2=""
for a in "$@"; do case "$a" in -*) ;; *) if [ -z "$W" ]; then W="$a"; elif [ -z "$W2" ]; then W2="$a"; fi;; esac; done
if [ -f "$D/antwort/$N.$W.$W2" ]; then W="$W.$W2"; fi
EIN=""
if [ "$1" = "-i" ]; then
  EIN=$(cat)
  printf '%s\n' "$EIN" | while IFS= read -r z; do printf '  < %s\n' "$z" >> "$D/protokoll"; done
  W=$(printf '%s' "$EIN" | head -n 1 | cut -d ' ' -f 1)
fi
if [ -f "$D/antwort/$N.$W.echo" ]; then printf '%s\n' "$EIN"; fi
if [ -f "$D/antwort/$N.$W" ]; then
  cat "$D/antwort/$N.$W"
  exit $(cat "$D/antwort/$N.$W.code")
fi
V=""
for a in "$@"; do if [ "$V" = 1 ]; then : > "$a"; V=""; fi; [ "$a" = "--output" ] && V=1; done
exit 0
)SH";

void schreibe(const fs::path& datei, std::string_view inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

}  // namespace

Werkzeugattrappe::Werkzeugattrappe() { fs::create_directories(ordner_ / "antwort"); }

void Werkzeugattrappe::Programm(std::string_view name) {
    auto datei = ordner_ / name;
    // The script takes the tool's name from its own path at run time, so its text is the same for
    // every tool and an existing one can stay.
    if (fs::exists(datei)) return;
    schreibe(datei, Skript);
    ::chmod(datei.c_str(), 0755);
}

void Werkzeugattrappe::Antworte(std::string_view name, std::string_view wort, std::string_view ausgabe, int code) {
    Programm(name);
    // A word may join two arguments with a dot: "xcrun" with "notarytool.submit" gives the files
    // "xcrun.notarytool.submit" and "xcrun.notarytool.submit.code".
    const std::string basis = std::string(name) + "." + std::string(wort);
    schreibe(ordner_ / "antwort" / basis, ausgabe);
    schreibe(ordner_ / "antwort" / (basis + ".code"), std::to_string(code));
}

void Werkzeugattrappe::Echo(std::string_view name, std::string_view wort) {
    Programm(name);
    // The script only tests whether this file exists, so it stays empty.
    schreibe(ordner_ / "antwort" / (std::string(name) + "." + std::string(wort) + ".echo"), "");
}

std::string Werkzeugattrappe::Finde(std::string_view name) const {
    auto datei = ordner_ / name;
    return fs::exists(datei) ? datei.string() : std::string(name);
}

std::string Werkzeugattrappe::Protokoll() const {
    // Before the first logged call there is no such file, and the result is an empty text.
    std::ifstream ein(ordner_ / "protokoll", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
}

}  // namespace orvane::attrappen
