/*
 * Compares the plugins and marketplaces the catalogue wants for claude with what its command line
 * lists, and reports or closes the gap. StandAsync and AngleichenAsync both start from
 * AbfragenAsync and return nothing if that query fails, so an unreachable claude is not mistaken
 * for one without plugins. AngleichenAsync removes what is outdated, sets up marketplaces,
 * installs plugins and finally updates, gathering the outcome of each step as a line of text.
 * AusfuehrenAsync carries out a single order and throws on failure instead. The state kept between
 * calls is the time of the last update.
 */
#include "helfer/werkzeugpflege/ClaudePflege.h"

#include <algorithm>
#include <filesystem>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;
using modell::WerkzeugFassung;
using modell::WerkzeugStand;
using modell::WerkzeugZustand;
using plattform::JsonWert;
using plattform::Text;

namespace {

// 24 × 3600 × 10,000,000 = 864,000,000,000 ticks, a tick being 100 nanoseconds.
constexpr std::int64_t TicksJeTag = 24LL * 3600 * 10'000'000;

std::string Kurz(std::string_view text, std::size_t n) { return Text::Gekuerzt(text, n); }

// A missing name, a null and a value of another type all give nullopt. The parsers below can
// therefore read odd entries without an exception.
std::optional<std::string> TextVon(const JsonWert& e, const char* name) {
    if (!e.is_object() || !e.contains(name) || !e[name].is_string()) return std::nullopt;
    return e[name].get<std::string>();
}

// Brings two spellings of a folder to one form for comparison: "/srv/a/../b/" becomes "/srv/b".
// This works on the text alone, so symbolic links are not resolved.
std::string Vollpfad(const std::string& pfad) {
    std::string text = fs::absolute(pfad).lexically_normal().string();
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    return text;
}

// Lets loops treat an unset list like an empty one. The result is a reference, either to the
// caller's list or to the static empty one, so the list passed in must outlive its use.
template <class T>
const std::vector<T>& Oder(const modell::Liste<T>& liste) {
    static const std::vector<T> leer;
    return liste ? *liste : leer;
}

// The part of a plugin id before the "@": "formatter@team" gives "formatter". Without an "@", find
// returns npos and the whole id comes back.
std::string Vor(std::string_view id) { return std::string(id.substr(0, id.find('@'))); }

}  // namespace

// uhr may be null; AngleichenAsync then takes the system clock. A clock that is passed in is not
// owned and must outlive this object.
ClaudePflege::ClaudePflege(ProzessLaeufer starter, ProgrammFinder finder, RepoWurzel repo, plattform::Uhr* uhr)
    : starter_(std::move(starter)), finder_(std::move(finder)), repo_(std::move(repo)), uhr_(uhr) {}

Prozessausgabe ClaudePflege::ClaudeAsync(std::stop_token stop, const std::vector<std::string>& argumente) const {
    return Claudeaufruf::Laufe(starter_, finder_, argumente, Limit, stop);
}

// Skips any lines printed ahead of the JSON by starting at the first bracket. Output without a
// bracket becomes "[]", which means an empty list and not a failed query.
std::string ClaudePflege::JsonTeil(std::string_view ausgabe) {
    auto stelle = ausgabe.find_first_of("[{");
    return stelle == std::string_view::npos ? std::string("[]") : std::string(ausgabe.substr(stelle));
}

// Brings each listed source into the form Stimmt compares: "github:" plus the repository, or the
// plain path for a directory. Other kinds take the first of url, path and repo that is present.
std::vector<ClaudePflege::Markt> ClaudePflege::MaerkteAus(const JsonWert& json) {
    std::vector<Markt> maerkte;
    if (!json.is_array()) return maerkte;
    for (const auto& e : json) {
        const auto quelle = TextVon(e, "source");
        std::string ziel;
        if (quelle == "github") ziel = "github:" + TextVon(e, "repo").value_or("");
        else if (quelle == "directory") ziel = TextVon(e, "path").value_or("");
        else ziel = TextVon(e, "url").value_or(TextVon(e, "path").value_or(TextVon(e, "repo").value_or("")));
        Markt m{.Name = TextVon(e, "name").value_or(""), .Quelle = ziel};
        // The name is the key for every later comparison and for removal, so an entry without one
        // is of no use.
        if (!m.Name.empty()) maerkte.push_back(std::move(m));
    }
    return maerkte;
}

// Accepts both a bare array and an object that carries the array under "installed". Any other
// shape gives an empty list.
std::vector<ClaudePflege::Plugin> ClaudePflege::PluginsAus(const JsonWert& json) {
    const JsonWert* liste = &json;
    if (!json.is_array()) {
        if (!json.is_object() || !json.contains("installed")) return {};
        liste = &json["installed"];
    }
    if (!liste->is_array()) return {};
    std::vector<Plugin> plugins;
    for (const auto& e : *liste) {
        if (!e.is_object()) continue;
        Plugin p{.Id = TextVon(e, "id").value_or(""), .Fassung = TextVon(e, "version")};
        if (e.contains("errors") && e["errors"].is_array()) {
            std::string fehler;
            bool erstes = true;
            for (const auto& f : e["errors"]) {
                if (f.is_null()) continue;
                // AbfragenAsync catches this, so a single error entry that is not text makes the
                // whole query count as failed.
                if (!f.is_string()) throw plattform::UngueltigeOperation("Ein Plugin-Fehler ist kein Text.");
                fehler += (erstes ? "" : "; ") + f.get<std::string>();
                erstes = false;
            }
            // An empty error list leaves Fehler unset, and an unset Fehler is what the other
            // methods take as a working plugin.
            if (!fehler.empty()) p.Fehler = fehler;
        }
        if (!p.Id.empty()) plugins.push_back(std::move(p));
    }
    return plugins;
}

// Gives the argument for "marketplace add". "github:team/tools" becomes "team/tools"; with the
// root /srv/r, "repo:plugins" becomes "/srv/r/plugins". nullopt means that no local repository is
// available to resolve the path.
std::optional<std::string> ClaudePflege::Ziel(const modell::MarktplatzSoll& markt) const {
    if (markt.Quelle.starts_with("github:")) return markt.Quelle.substr(7);
    auto wurzel = repo_ ? repo_() : std::nullopt;
    if (!wurzel) return std::nullopt;
    // substr throws if the start lies beyond the end, hence the cap for a source shorter than the
    // five-character prefix.
    return (fs::absolute(*wurzel) / markt.Quelle.substr(std::min<std::size_t>(5, markt.Quelle.size()))).lexically_normal().string();
}

// Both kinds are compared without regard to case. A target that cannot be resolved counts as a
// mismatch; AngleichenAsync then stops at its own Ziel check before it removes anything.
bool ClaudePflege::Stimmt(const modell::MarktplatzSoll& soll, const Markt& ist) const {
    if (soll.Quelle.starts_with("github:")) return Text::GleichOhneFall(soll.Quelle, ist.Quelle);
    auto ziel = Ziel(soll);
    if (!ziel || ist.Quelle.empty()) return false;
    return Text::GleichOhneFall(Vollpfad(*ziel), Vollpfad(ist.Quelle));
}

// "formatter@alt" is outdated if the list holds the full id, "formatter" or "alt". The marketplace
// part counts only if the id has exactly one "@".
bool ClaudePflege::Veraltet(const modell::ClaudeSoll& soll, std::string_view id) {
    const auto& veraltet = Oder(soll.Veraltet);
    auto drin = [&](std::string_view name) { return std::find(veraltet.begin(), veraltet.end(), name) != veraltet.end(); };
    if (drin(id) || drin(Vor(id))) return true;
    if (std::count(id.begin(), id.end(), '@') == 1) return drin(id.substr(id.find('@') + 1));
    return false;
}

// Gut is true only if both commands ended with 0 and both outputs could be parsed. Half an answer
// is dropped, since a missing list would look like missing plugins.
ClaudePflege::Abfrage ClaudePflege::AbfragenAsync(std::stop_token stop) const {
    try {
        auto maerkte = ClaudeAsync(stop, {"plugin", "marketplace", "list", "--json"});
        auto plugins = ClaudeAsync(stop, {"plugin", "list", "--json"});
        if (maerkte.Code != 0 || plugins.Code != 0) return {};
        return {.Gut = true,
                .Maerkte = MaerkteAus(plattform::Json::Lies(JsonTeil(maerkte.Text))),
                .Plugins = PluginsAus(plattform::Json::Lies(JsonTeil(plugins.Text)))};
    } catch (const plattform::AbbruchFehler&) {
        // Only an abort the caller asked for goes on upwards; any other one counts as a failed
        // query.
        if (stop.stop_requested()) throw;
    } catch (const plattform::JsonFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const plattform::EinAusgabeFehler&) {
    }
    return {};
}

// Runs one command and adds its outcome to meldungen, so that a failed step does not keep the
// following ones from running. With text unset, success stays silent but failure is still
// reported.
bool ClaudePflege::SchrittAsync(std::vector<std::string>& meldungen, const std::optional<std::string>& text,
                                std::stop_token stop, const std::vector<std::string>& argumente) const {
    try {
        auto aus = ClaudeAsync(stop, argumente);
        if (aus.Code == 0) {
            if (text) meldungen.push_back(*text + ".");
            return true;
        }
        // Keeps the last line that is not blank, as the message has room for only one.
        std::string letzte;
        for (auto zeile : Text::Teile(aus.Text, '\n'))
            if (auto t = Text::Getrimmt(zeile); !t.empty()) letzte = std::string(t);
        meldungen.push_back(Claudeaufruf::Befehl(argumente) + " endete mit " + std::to_string(aus.Code) + ": " +
                            Kurz(letzte, 120));
    } catch (const plattform::UngueltigeOperation& e) {
        meldungen.push_back(Claudeaufruf::Befehl(argumente) + ": " + e.Meldung());
    } catch (const plattform::EinAusgabeFehler& e) {
        meldungen.push_back(Claudeaufruf::Befehl(argumente) + ": " + e.Meldung());
    }
    return false;
}

// nullopt says that the state is unknown, while an empty list says that there is nothing to
// report. Callers must keep the two apart.
std::optional<std::vector<WerkzeugStand>> ClaudePflege::StandAsync(const std::optional<modell::ClaudeSoll>& soll,
                                                                   bool installierbar, std::stop_token stop) {
    if (!soll) throw plattform::ArgumentFehler("Das Soll fehlt.", "soll");
    auto ist = AbfragenAsync(stop);
    if (!ist.Gut) return std::nullopt;
    std::vector<WerkzeugStand> liste;
    auto eintrag = [&](std::string name, std::string anzeige, std::vector<WerkzeugFassung> fassungen,
                       WerkzeugZustand zustand, std::optional<std::string> meldung) {
        liste.push_back({.Name = std::move(name),
                         .Anzeige = Kurz(anzeige, 80),
                         .Fassungen = modell::ListeVon(std::move(fassungen)),
                         .Bedarf = modell::ListeVon(std::vector<std::string>{}),
                         .Zustand = zustand,
                         .Meldung = std::move(meldung),
                         .Installierbar = installierbar});
    };
    auto pluginFassungen = [](const Plugin& p) {
        std::vector<WerkzeugFassung> f;
        if (p.Fassung) f.push_back({.Fassung = Kurz(*p.Fassung, 40)});
        return f;
    };
    for (const auto& m : Oder(soll->Marktplaetze)) {
        auto it = std::find_if(ist.Maerkte.begin(), ist.Maerkte.end(), [&](const Markt& x) { return x.Name == m.Name; });
        std::vector<WerkzeugFassung> f;
        if (it == ist.Maerkte.end()) {
            eintrag("marktplatz:" + m.Name, "Marktplatz " + m.Name, f, WerkzeugZustand::Fehlt, "nicht eingerichtet");
            continue;
        }
        f.push_back({.Fassung = "eingerichtet", .Pfad = Kurz(it->Quelle, 400)});
        // An existing marketplace with the right name but another source is reported as outdated,
        // with both sources in the message.
        if (Stimmt(m, *it))
            eintrag("marktplatz:" + m.Name, "Marktplatz " + m.Name, f, WerkzeugZustand::Ok, std::nullopt);
        else
            eintrag("marktplatz:" + m.Name, "Marktplatz " + m.Name, f, WerkzeugZustand::Veraltet,
                    "zeigt auf " + Kurz(it->Quelle, 120) + ", soll " + Kurz(Ziel(m).value_or(m.Quelle), 120));
    }
    for (const auto& p : Oder(soll->Plugins)) {
        auto it = std::find_if(ist.Plugins.begin(), ist.Plugins.end(), [&](const Plugin& x) { return x.Id == p.Name; });
        if (it == ist.Plugins.end()) {
            eintrag("plugin:" + p.Name, "Plugin " + p.Name, {}, WerkzeugZustand::Fehlt, "nicht installiert");
            continue;
        }
        // An installed plugin that lists errors is reported as faulty, yet it keeps its version in
        // the entry.
        eintrag("plugin:" + p.Name, "Plugin " + p.Name, pluginFassungen(*it),
                it->Fehler ? WerkzeugZustand::Fehler : WerkzeugZustand::Ok,
                it->Fehler ? std::optional(Kurz(*it->Fehler, 2000)) : std::nullopt);
    }
    const auto& gewollt = Oder(soll->Plugins);
    auto istGewollt = [&](const std::string& id) {
        return std::any_of(gewollt.begin(), gewollt.end(), [&](const auto& p) { return p.Name == id; });
    };
    for (const auto& v : Oder(soll->Veraltet)) {
        if (std::any_of(ist.Maerkte.begin(), ist.Maerkte.end(), [&](const Markt& m) { return m.Name == v; }))
            eintrag("marktplatz:" + v, "Marktplatz " + v, {{.Fassung = "eingerichtet"}}, WerkzeugZustand::Veraltet,
                    "veraltet laut Katalog, wird entfernt");
        // A plugin the catalogue still wants is left out, even if its marketplace is outdated.
        // AngleichenAsync makes the same exception, so keep both conditions alike; otherwise the
        // report would announce a removal that does not happen.
        for (const auto& p : ist.Plugins)
            if (Veraltet(*soll, p.Id) && !istGewollt(p.Id) && (Vor(p.Id) == v || p.Id.ends_with("@" + v)))
                eintrag("plugin:" + p.Id, "Plugin " + p.Id, pluginFassungen(p), WerkzeugZustand::Veraltet,
                        "veraltet laut Katalog, wird entfernt");
    }
    return liste;
}

std::optional<std::string> ClaudePflege::AngleichenAsync(const std::optional<modell::ClaudeSoll>& soll,
                                                         std::stop_token stop) {
    if (!soll) throw plattform::ArgumentFehler("Das Soll fehlt.", "soll");
    // This snapshot is taken before any change, and the steps below decide by it; claude is asked
    // again only after the updates.
    auto ist = AbfragenAsync(stop);
    if (!ist.Gut) return std::nullopt;
    std::vector<std::string> meldungen;
    const auto& gewollt = Oder(soll->Plugins);
    auto istGewollt = [&](const std::string& id) {
        return std::any_of(gewollt.begin(), gewollt.end(), [&](const auto& p) { return p.Name == id; });
    };
    // Outdated plugins go before outdated marketplaces, so each uninstall runs while the plugin's
    // marketplace is still set up.
    for (const auto& p : ist.Plugins)
        if (Veraltet(*soll, p.Id) && !istGewollt(p.Id))
            SchrittAsync(meldungen, "Plugin " + p.Id + " entfernt (veraltet)", stop, {"plugin", "uninstall", p.Id});
    for (const auto& v : Oder(soll->Veraltet))
        if (std::any_of(ist.Maerkte.begin(), ist.Maerkte.end(), [&](const Markt& m) { return m.Name == v; }))
            SchrittAsync(meldungen, "Marktplatz " + v + " entfernt (veraltet)", stop,
                         {"plugin", "marketplace", "remove", v});
    for (const auto& m : Oder(soll->Marktplaetze)) {
        auto it = std::find_if(ist.Maerkte.begin(), ist.Maerkte.end(), [&](const Markt& x) { return x.Name == m.Name; });
        if (it != ist.Maerkte.end() && Stimmt(m, *it)) continue;
        // Target and folder are checked before the old entry is removed. A marketplace with the
        // wrong source therefore stays in place if its replacement cannot be added.
        auto ziel = Ziel(m);
        if (!ziel) {
            meldungen.push_back("Marktplatz " + m.Name + ": kein Repo für " + m.Quelle + ".");
            continue;
        }
        // With an error code, exists reports an unreadable path as false instead of throwing.
        std::error_code fehler;
        if (m.Quelle.starts_with("repo:") && !fs::exists(*ziel, fehler)) {
            meldungen.push_back("Marktplatz " + m.Name + ": " + *ziel + " fehlt.");
            continue;
        }
        // The name is already taken by the wrong source, so the old entry is removed first. If
        // only the add fails, the next call finds the name missing and tries the add again.
        if (it != ist.Maerkte.end())
            SchrittAsync(meldungen, "Marktplatz " + m.Name + " zeigte auf " + Kurz(it->Quelle, 120), stop,
                         {"plugin", "marketplace", "remove", m.Name});
        SchrittAsync(meldungen, "Marktplatz " + m.Name + " eingerichtet (" + Kurz(*ziel, 120) + ")", stop,
                     {"plugin", "marketplace", "add", *ziel});
    }
    for (const auto& p : gewollt) {
        // A plugin with errors counts as not working and is installed again, just like a missing
        // one.
        const bool heil = std::any_of(ist.Plugins.begin(), ist.Plugins.end(),
                                      [&](const Plugin& x) { return x.Id == p.Name && !x.Fehler; });
        if (!heil) SchrittAsync(meldungen, "Plugin " + p.Name + " installiert", stop, {"plugin", "install", p.Name});
    }
    // Holds pointers into the catalogue's own list, which stays unchanged for the whole call.
    std::vector<const modell::PluginSoll*> neueste;
    for (const auto& p : gewollt)
        if (p.Soll == "neueste") neueste.push_back(&p);
    const std::int64_t jetzt = (uhr_ ? *uhr_ : plattform::Uhr::System()).Jetzt().UtcTicks();
    if (!neueste.empty() && jetzt - letzteAktualisierung_.load() >= TicksJeTag) {
        // Stored before the updates run, so a failed update also waits a full day. After a try at
        // 08:00, a call at 08:30 is 18,000,000,000 ticks later and skips this part; from 08:00 the
        // next day it runs again.
        letzteAktualisierung_ = jetzt;
        std::vector<std::string> maerkte;
        for (const auto* p : neueste) {
            // Several plugins may share a marketplace, which is then refreshed once. For a name
            // without "@", npos + 1 wraps to 0 and the whole name is used.
            auto markt = p->Name.substr(p->Name.find('@') + 1);
            if (std::find(maerkte.begin(), maerkte.end(), markt) == maerkte.end()) maerkte.push_back(markt);
        }
        // The marketplaces are refreshed first, so that the plugin updates below can see new
        // versions.
        for (const auto& markt : maerkte) SchrittAsync(meldungen, std::nullopt, stop, {"plugin", "marketplace", "update", markt});
        auto fassung = [](const std::vector<Plugin>& liste, const std::string& id) -> std::optional<std::string> {
            auto it = std::find_if(liste.begin(), liste.end(), [&](const Plugin& x) { return x.Id == id; });
            return it == liste.end() ? std::nullopt : it->Fassung;
        };
        // Only plugins that had a known version in the first snapshot are updated; one installed
        // just above is skipped.
        for (const auto* p : neueste)
            if (fassung(ist.Plugins, p->Name)) SchrittAsync(meldungen, std::nullopt, stop, {"plugin", "update", p->Name});
        // The update steps are silent on success, so a second query shows what really changed.
        // Going from 1.2.0 to 1.3.0 gives a message, an equal version gives none. If this query
        // fails, only these messages are lost.
        auto danach = AbfragenAsync(stop);
        if (danach.Gut)
            for (const auto* p : neueste) {
                auto vorher = fassung(ist.Plugins, p->Name);
                auto nachher = fassung(danach.Plugins, p->Name);
                if (vorher && nachher && *vorher != *nachher)
                    meldungen.push_back("Plugin " + p->Name + " aktualisiert: " + *vorher + " → " + *nachher);
            }
    }
    // nullopt here means that no step had anything to say; a failed query at the start gives the
    // same result.
    if (meldungen.empty()) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < meldungen.size(); ++i) text += (i ? "\n" : "") + meldungen[i];
    return text;
}

// Carries out one order for a name with the prefix "plugin:" or "marktplatz:". Any action other
// than "werkzeug-installieren" removes. Unlike AngleichenAsync, a failure ends in an exception, so
// the caller can fail the order with its text.
std::string ClaudePflege::AusfuehrenAsync(const std::optional<std::string>& werkzeug, std::string_view aktion,
                                          const std::optional<modell::ClaudeSoll>& soll, std::stop_token stop) {
    if (!werkzeug) throw plattform::ArgumentFehler("Das Werkzeug fehlt.", "werkzeug");
    const bool installieren = aktion == "werkzeug-installieren";
    std::vector<std::string> argumente;
    if (werkzeug->starts_with("plugin:")) {
        const auto id = werkzeug->substr(7);
        auto ist = AbfragenAsync(stop);
        if (!ist.Gut) throw plattform::UngueltigeOperation("claude ist auf diesem Rechner nicht erreichbar.");
        const bool heil = std::any_of(ist.Plugins.begin(), ist.Plugins.end(),
                                      [&](const Plugin& x) { return x.Id == id && !x.Fehler; });
        // For an installed plugin without errors, installing means updating; a missing or faulty
        // one gets a real install.
        if (!installieren) argumente = {"plugin", "uninstall", id};
        else argumente = {"plugin", heil ? "update" : "install", id};
    } else if (werkzeug->starts_with("marktplatz:")) {
        const auto name = werkzeug->substr(11);
        if (installieren) {
            // The order carries only the name, so the source must come from the catalogue. Removal
            // needs no source and thus also works for a marketplace the catalogue does not list.
            const modell::MarktplatzSoll* m = nullptr;
            if (soll)
                for (const auto& x : Oder(soll->Marktplaetze))
                    if (x.Name == name) {
                        m = &x;
                        break;
                    }
            if (!m)
                throw plattform::UngueltigeOperation("Marktplatz " + name +
                                                     " steht nicht im Katalog – seine Quelle ist unbekannt.");
            auto ziel = Ziel(*m);
            if (!ziel) throw plattform::UngueltigeOperation("Marktplatz " + name + ": kein Repo für " + m->Quelle + ".");
            argumente = {"plugin", "marketplace", "add", *ziel};
        } else {
            argumente = {"plugin", "marketplace", "remove", name};
        }
    } else {
        throw plattform::UngueltigeOperation(*werkzeug + " ist kein Plugin und kein Marktplatz.");
    }
    auto aus = ClaudeAsync(stop, argumente);
    // The same text serves as the answer on success and as the exception message on failure, so
    // the command's output is kept either way, cut to 2000.
    std::string antwort = Claudeaufruf::Befehl(argumente) + " endete mit " + std::to_string(aus.Code) + ".";
    if (auto t = Text::Getrimmt(aus.Text); !t.empty()) antwort += "\n" + Kurz(t, 2000);
    if (aus.Code != 0) throw plattform::UngueltigeOperation(antwort);
    return antwort;
}

}  // namespace orvane::helfer
