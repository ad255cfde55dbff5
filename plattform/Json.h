#pragma once

// The JSON document of the system and its two directions. Reading is strict (no comments, no
// trailing commas, at most 64 levels of nesting); writing is compact and escapes everything
// outside printable ASCII and the HTML-sensitive characters as \u sequences, as the central
// service and the other programs expect.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "plattform/JsonTabelle.h"

namespace orvane::plattform {

using JsonWert = nlohmann::basic_json<JsonTabelle>;

class Json {
public:
    static constexpr int GroessteTiefe = 64;

    static JsonWert Lies(std::string_view text);  // JsonFehler on malformed text
    // An array read one element at a time, so that a long list is never held as one document:
    // the whole text is checked first (JsonFehler as `Lies`), then `element` gets each element
    // in turn. False, and no call, when the value is not an array (null, an object, ...).
    static bool LiesElemente(std::string_view text, const std::function<void(const JsonWert&)>& element);
    // Leniently, as tools write their own configuration: "//" and "/* */" comments are skipped
    // and a comma before a closing bracket is allowed. JsonFehler on malformed text.
    static JsonWert LiesNachsichtig(std::string_view text);
    // Indented by two spaces with line feeds, non-ASCII and HTML-sensitive characters written as
    // they are (only what JSON requires is escaped), as outside programs' configuration files are
    // kept. Invalid UTF-8 is written as U+FFFD.
    static std::string SchreibeKonfiguration(const JsonWert& wert);
    static std::string Schreibe(const JsonWert& wert);
    static void Schreibe(std::string& aus, const JsonWert& wert);
    // The same text laid out for people: two spaces per level, one member or element per line,
    // empty containers as "{}" and "[]". Files that operators open (release state, manifests)
    // use it.
    static std::string SchreibeEingerueckt(const JsonWert& wert);

    // Appends the text as a quoted, escaped JSON string.
    static void SchreibeText(std::string& aus, std::string_view text);
    // Appends a number in the shortest form that reads back to the same value.
    static void SchreibeZahl(std::string& aus, double wert);

    // The JSON type name of a value, for messages ("Zeichenkette", "Zahl", ...).
    static const char* Artname(const JsonWert& wert);
};

}  // namespace orvane::plattform
