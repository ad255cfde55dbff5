#pragma once

// The kinds of failure the system distinguishes. Every error carries its German message, which
// the boundaries (MCP tool answers, helper round lines, HTTP answers) pass on as it stands.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvane::plattform {

class Fehler : public std::runtime_error {
public:
    explicit Fehler(const std::string& meldung) : std::runtime_error(meldung) {}
    const char* Meldung() const noexcept { return what(); }
};

// An HTTP request failed: no connection, a broken transfer, or a failure status when the caller
// asked for one to raise. `Status` is set when an answer arrived.
class HttpFehler : public Fehler {
public:
    explicit HttpFehler(const std::string& meldung, std::optional<int> status = std::nullopt)
        : Fehler(meldung), status_(status) {}
    std::optional<int> Status() const noexcept { return status_; }

private:
    std::optional<int> status_;
};

// An operation was cancelled, or its time-out struck (then `Zeitueberschreitung` is true).
class AbbruchFehler : public Fehler {
public:
    explicit AbbruchFehler(const std::string& meldung = "Der Vorgang wurde abgebrochen.",
                           bool zeitueberschreitung = false)
        : Fehler(meldung), zeitueberschreitung_(zeitueberschreitung) {}
    bool Zeitueberschreitung() const noexcept { return zeitueberschreitung_; }

private:
    bool zeitueberschreitung_;
};

// Text that is no valid JSON, or JSON of the wrong shape for what was expected.
class JsonFehler : public Fehler {
public:
    using Fehler::Fehler;
};

// A file or stream operation failed.
class EinAusgabeFehler : public Fehler {
public:
    using Fehler::Fehler;
};

class ZugriffVerweigert : public Fehler {
public:
    using Fehler::Fehler;
};

// Data read from outside breaks the rules of its format.
class UngueltigeDaten : public Fehler {
public:
    using Fehler::Fehler;
};

class KryptoFehler : public Fehler {
public:
    using Fehler::Fehler;
};

// A caller passed an argument that is missing or out of range. `Parameter` names the argument
// when the caller said which one (empty otherwise).
class ArgumentFehler : public Fehler {
public:
    using Fehler::Fehler;
    ArgumentFehler(const std::string& meldung, std::string parameter)
        : Fehler(meldung), parameter_(std::move(parameter)) {}
    const std::string& Parameter() const noexcept { return parameter_; }

private:
    std::string parameter_;
};

// An argument outside the range of values the call allows.
class BereichsFehler : public ArgumentFehler {
public:
    using ArgumentFehler::ArgumentFehler;
};

// A size or count that would overflow what it is computed into.
class UeberlaufFehler : public Fehler {
public:
    using Fehler::Fehler;
};

// The call does not fit the object's current state.
class UngueltigeOperation : public Fehler {
public:
    using Fehler::Fehler;
};

// The object was already closed or released.
class ObjektEntsorgt : public Fehler {
public:
    using Fehler::Fehler;
};

// Text that does not have the expected form (a number, a date, Base64).
class FormatFehler : public Fehler {
public:
    using Fehler::Fehler;
};

class NichtUnterstuetzt : public Fehler {
public:
    using Fehler::Fehler;
};

}  // namespace orvane::plattform
