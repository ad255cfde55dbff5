#include <string>
#include <vector>

#include "plattform/Abschaltsignal.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kernabbild.h"
#include "plattform/Speicherhaushalt.h"
#include "plattform/Zugriffsrechte.h"
#include "helfer/Fehlerzeile.h"
#include "helfer/HelferStart.h"

int main(int argc, char** argv) {
    // Another account on this computer must not be able to change what this program makes.
    orvane::plattform::Zugriffsrechte::OhneFremdesSchreibenAbJetzt();
    // The platform's own lines (a narrowed file, the own temporary folder) in the helper's form.
    orvane::plattform::Hinweiszeile::SetzeVorsatz(std::string(orvane::helfer::Fehlerausgabe::Vorsatz));
    orvane::plattform::Kernabbild::VerwehrenAbJetzt();
    // Before any thread exists, so that every thread inherits the blocked shutdown signals.
    orvane::plattform::Abschaltsignal::Sperre();
    // A helper runs for months: what an answer took must go back when it has been handled.
    orvane::plattform::Speicherhaushalt::RichteEin();
    return orvane::helfer::HelferStart::Laufe(std::vector<std::string>(argv + 1, argv + argc));
}
