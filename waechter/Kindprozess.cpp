#include "waechter/Kindprozess.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Privattemp.h"
#include "plattform/Zugriffsrechte.h"
#include "plattform/Zeit.h"

namespace orvane::waechter {

namespace fs = std::filesystem;

Kindprozess::Kindprozess(fs::path protokolldatei, std::string name, std::vector<std::string> argumente,
                         bool sichtbar, std::map<std::string, std::string> umgebung, bool nurProzess)
    : protokolldatei_(std::move(protokolldatei)),
      name_(std::move(name)),
      argumente_(std::move(argumente)),
      sichtbar_(sichtbar),
      umgebung_(std::move(umgebung)),
      nurProzess_(nurProzess) {}

Kindprozess::~Kindprozess() { Halte(); }

bool Kindprozess::Laeuft() { return prozess_ && prozess_->Laeuft(); }

void Kindprozess::Starte(const fs::path& programm) {
    Halte();
    // Absolute, so that the program is the same file whatever the working folder it gets.
    const auto pfad = fs::absolute(programm);
    plattform::ProzessAufruf aufruf{.Programm = pfad.string(), .Argumente = argumente_,
                                    .Ordner = pfad.parent_path()};
    for (const auto& [name, wert] : umgebung_) aufruf.Umgebung[name] = wert;
    // A visible program keeps the watchdog's own streams; otherwise every line goes to the log.
    if (!sichtbar_) aufruf.AufZeile = [this](std::string_view zeile, plattform::Kanal) { KindZeile(zeile); };
    {
        std::lock_guard sperre(startsperre_);
        gestartet_ = false;
        frueh_.clear();
    }
    try {
        prozess_ = std::make_unique<plattform::Prozess>(plattform::Prozess::Starte(aufruf));
        std::lock_guard sperre(startsperre_);
        Zeile("[Starter] " + name_ + " gestartet (" + programm.string() + ").");
        for (const auto& zeile : frueh_) Zeile(zeile);
        frueh_.clear();
        gestartet_ = true;
        std::lock_guard halt(mutex_);
        startfehler_.reset();
    } catch (const plattform::Fehler& fehler) {
        prozess_.reset();
        auto text = name_ + " startet nicht: " + fehler.what();
        // "Permission denied" alone does not say that the folder's file system forbids programs.
        if (const auto punkt = plattform::Privattemp::OhneProgramme(pfad.parent_path()))
            text += " (" + pfad.parent_path().string() + " liegt auf " + punkt->string() +
                    ", das ohne Ausführungsrecht (noexec) eingehängt ist)";
        {
            std::lock_guard halt(mutex_);
            startfehler_ = text;
        }
        Zeile("[Starter] " + text);
    }
}

void Kindprozess::KindZeile(std::string_view text) {
    std::lock_guard sperre(startsperre_);
    if (gestartet_)
        Zeile(text);
    else
        frueh_.emplace_back(text);
}

void Kindprozess::Halte(std::string_view grund) {
    if (!prozess_) return;
    auto prozess = std::move(prozess_);
    try {
        if (auto ende = prozess->Warte(std::chrono::milliseconds(0))) {
            Zeile("[Starter] " + name_ + " endete mit " + std::to_string(ende->Code) + ".");
        } else {
            if (!grund.empty()) Zeile("[Starter] " + name_ + " wird beendet: " + std::string(grund) + ".");
            prozess->Beende(nurProzess_ ? plattform::Prozess::Umfang::NurProzess : plattform::Prozess::Umfang::Baum,
                            Haltefrist);
            if (auto ende = prozess->Warte(std::chrono::milliseconds(0)); ende && !grund.empty())
                Zeile("[Starter] " + name_ + " endete mit " + std::to_string(ende->Code) + ".");
        }
    } catch (const plattform::Fehler&) {
    }
}

std::optional<std::string> Kindprozess::Stoerung() {
    std::lock_guard sperre(mutex_);
    return startfehler_ ? startfehler_ : logfehler_;
}

std::string Kindprozess::Protokoll(int zeilen) {
    std::lock_guard sperre(mutex_);
    std::size_t anzahl = zeilen < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(zeilen), zeilen_.size());
    std::string text;
    for (std::size_t i = zeilen_.size() - anzahl; i < zeilen_.size(); ++i) {
        if (i > zeilen_.size() - anzahl) text.push_back('\n');
        text += zeilen_[i];
    }
    return text;
}

void Kindprozess::Zeile(std::string_view text) {
    std::lock_guard sperre(mutex_);
    zeilen_.emplace_back(text);
    while (zeilen_.size() > HoechsteZeilen) zeilen_.pop_front();
    std::error_code fehler;
    auto groesse = fs::file_size(protokolldatei_, fehler);
    if (!fehler && groesse > HoechsteGroesse) {
        auto alt = protokolldatei_;
        alt += ".1";
        fs::rename(protokolldatei_, alt, fehler);
    }
    // What the helper prints names projects, paths and errors of the operator's: the log is the
    // operator's alone, whatever the umask, and never written through a link.
    plattform::Dateideskriptor aus;
    const auto unschreibbar = [this](const std::string& grund) {
        logfehler_ = "Das Protokoll " + protokolldatei_.string() + " lässt sich nicht schreiben: " + grund;
    };
    try {
        aus.Setze(plattform::Zugriffsrechte::OeffneZumSchreiben(protokolldatei_, plattform::Zugriffsrechte::GeheimeDatei,
                                                                O_APPEND)
                      .Gib());
    } catch (const plattform::EinAusgabeFehler& fehler) {
        return unschreibbar(fehler.what());
    } catch (const plattform::ZugriffVerweigert& fehler) {
        return unschreibbar(fehler.what());
    }
    auto jetzt = plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()).Lokal();
    char stempel[32];
    std::snprintf(stempel, sizeof stempel, "%04d-%02d-%02d %02d:%02d:%02d ", jetzt.Jahr(), jetzt.Monat(), jetzt.Tag(),
                  jetzt.Stunde(), jetzt.Minute(), jetzt.Sekunde());
    // Plain UTF-8 lines: a byte-order mark would hide the first line from line tools (grep '^2027').
    std::string zeile(stempel);
    zeile.append(text).push_back('\n');
    if (!plattform::Datei::SchreibeAlles(aus.Fd(), zeile.data(), zeile.size()))
        return unschreibbar(std::error_code(errno, std::generic_category()).message());
    logfehler_.reset();
}

}  // namespace orvane::waechter
