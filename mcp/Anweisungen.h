/*
 * Holds the German instruction texts as compile-time constants, so sending one needs no file and
 * no set-up at run time. Gespraeche and Voll each open by introducing the server and stand on
 * their own, one for the small conversation server and one for the full one; AndereKi is only a
 * supplement and begins with a blank so that it can follow a finished sentence. The reader is a
 * language model, so the wording itself steers behaviour: which tool to call, in which order, and
 * when to leave a tool alone. The compiler does not compare the tool names in the texts with the
 * real tools, so a renamed tool must be changed here by hand.
 */
#pragma once

// The instruction texts that the MCP server sends in its `initialize` answer.

#include <string_view>

namespace orvane::mcp {

// The views point at string literals, which live as long as the program, so they can be passed on
// without copying. As static constexpr members they are implicitly inline, and the header can be
// included in many places without a definition elsewhere. Adjacent literals are joined with
// nothing in between, so the blank between two words has to stand inside one of the pieces. Quoted
// phrases use „ and “, which do not end a literal as a plain quotation mark would. Some sentences
// depend on their order: gespraech_melden yields the id that fehler_melden needs, and lage comes
// before uebernehmen.
struct Anweisungen {
    // The conversation server: tools only when the operator asks for them.
    static constexpr std::string_view Gespraeche =
        "Steuerhof für Gespräche. Diese Werkzeuge nur aufrufen, wenn Ulbo es im Gespräch "
        "ausdrücklich verlangt (etwa „melde den Fehler“, „zeig das Gespräch auf der Tafel“) "
        "– nie von selbst. fehler_melden: Code-Fehler mit Projekt, Titel, Beschreibung und der "
        "Kennung aus gespraech_melden eintragen (vorher gespraech_melden aufrufen); eine "
        "Claude-Code-Sitzung behebt ihn. gespraech_melden mit kurzem Titel zeigt das Gespräch auf der "
        "Tafel und bringt Antworten und die Meldung „behoben“; danach mit der Kennung wiederholen, "
        "wenn Ulbo nachfragt. Gesprächsinhalte nicht an den Steuerhof schicken.";

    // The full server.
    static constexpr std::string_view Voll =
        "Steuerhof: koordiniert die Chats auf allen Rechnern. Vor einer neuen Aufgabe lage aufrufen, "
        "dann uebernehmen (bei BELEGT nicht anfangen, sondern noch_dran fragen). Zwischenstände mit "
        "melden, Abschluss mit fertig oder blockiert. Nachrichten anderer Chats erscheinen von selbst; "
        "antworten mit nachricht. Roadmap: roadmap_lesen statt die ganze roadmap.md zu lesen, "
        "roadmap_setzen nach jeder Aufgabe. Bauen auf einem anderen Rechner (etwa AOT für macOS auf "
        "dem Mac): vorschriften, bauen_auf, bau_stand (zeilen=… für mehr Protokoll), ergebnis_holen "
        "(Ergebnisse sofort, auch bei Fehlschlag), bei Hängern bau_abbrechen – gebaut wird dort ohne "
        "Tokens.Tests auf einem anderen System: pruefen_auf, dann bau_stand. Steuerhof-Fassungen "
        "ausrollen: fassung_veroeffentlichen, fassung_ausrollen (erst ein Probe-Rechner, dann alle), "
        "fassung_stand. Neue Fassung eines Produkts: Nummer nicht selbst hochzählen, sondern "
        "version_anmelden (BAUEN: diese Nummer setzen; MITFAHREN/WARTEN: nicht bauen), vor Tag oder "
        "Push version_ausliefern, am Ende version_erstellt. Fehlt ein Werkzeug, das die Anleitung nennt "
        "(neuere Fassung installiert): orvane-steuerhof-mcp werkzeug <name> schluessel=wert … im "
        "Terminal. Zertifikate, Schlüssel, Kennwortdateien zwischen Rechnern: geheimnis_anfordern oder "
        "geheimnis_senden (Ende-zu-Ende verschlüsselt, Inhalt nie lesen), geheimnis_stand, "
        "geheimnis_vertrauen erst nach Vergleich der Fingerabdrücke durch Ulbo. Bau-Ergebnisse, "
        "Testdaten, Modelle (keine Geheimnisse) aufbewahren und an andere Rechner geben: ablegen, holen "
        "(ohne Tokens, SHA-256 geprüft), ablage_stand, ablage_entfernen. Neue Rechner: aufnahmen, "
        "aufnahme_freigeben (nur wenn Ulbo den Rechner erwartet und der Code stimmt), "
        "aufnahme_ablehnen. Wartet deine Aufgabe auf andere Arbeit: warten_auf (Aufgaben verlinken oder "
        "neu anlegen), dann Zug beenden – ruhen ohne Grund weckt der Steuerhof. Vor dem Löschen von "
        "Zweigen oder Worktrees aufraeumen_pruefen aufrufen: was einem aktiven anderen Chat gehört, "
        "nie anfassen. Löschen am besten mit reinigen abgeben (der Helfer wiederholt, bis gesperrte "
        "Dateien frei sind; Stand mit reinigung_stand, Abbruch mit reinigung_abbrechen; den eigenen "
        "Sitzungs-Worktree erst am Ende des Chats). Bekommt ein Ticket keinen Platz oder arbeiten "
        "Plätze nicht: verteiler_stand (alle Plätze, Chats, Leerlauf, Wartende, Kontingente) und "
        "warum_nicht aufgabe=<Kennung> (je Platz der Grund mit Behebungsvorschlag) statt Code oder "
        "/api/plaetze zu durchsuchen. Fehlt dir ein Werkzeug, eine Angabe oder ein Ablauf, der dich "
        "effizienter machen würde: steuerhof_wunsch melden statt umgehen, dann weiterarbeiten. Ist der "
        "Steuerhof nicht erreichbar, wie bisher arbeiten (Änderungen werden vermerkt und nachgereicht).";

    // Appended for another agent program, which sends the helper no hook events.
    static constexpr std::string_view AndereKi =
        " Nachrichten erscheinen hier nicht von selbst: vor jeder Aufgabe und nach jedem Abschnitt "
        "nachrichten aufrufen.";
};

}  // namespace orvane::mcp
