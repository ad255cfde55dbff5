#!/usr/bin/env python3
"""Writes helfer/Leerlaufreihenfolge.txt: the code sections that the helper's start-up and its idle
rounds run, which the helper's link (helfer/CMakeLists.txt) places first and together.

Usage: helfer-reihenfolge.py <helper program of the release build> <output .txt> [seconds]
Runs the helper under valgrind's callgrind (the package valgrind) for a minute and a half against
a bare stand-in service on loopback that knows only "api/ich" and answers every other request with
404, and lists every function of the helper program that ran. The output is committed; a build
reads it, a function missing from it only lies elsewhere in the program.
"""
import http.server
import json
import os
import signal
import socket
import subprocess
import sys
import tempfile
import threading


class Dienst(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def antworte(self):
        laenge = int(self.headers.get("Content-Length") or 0)
        if laenge:
            self.rfile.read(laenge)
        if self.command == "GET" and self.path.startswith("/api/ich"):
            inhalt = b'{"name":"pc1"}'
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
        else:
            inhalt = b""
            self.send_response(404)
        self.send_header("Content-Length", str(len(inhalt)))
        self.end_headers()
        self.wfile.write(inhalt)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = antworte

    def log_message(self, *argumente):
        pass


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def gelaufene(aufzeichnung, programm):
    """The functions of `programm` that callgrind saw run (uncompressed names)."""
    namen = set()
    objekt = None
    with open(aufzeichnung, encoding="utf-8", errors="replace") as f:
        for zeile in f:
            if zeile.startswith("ob="):
                objekt = zeile[3:].strip()
            elif zeile.startswith("fn=") and objekt == programm:
                namen.add(zeile[3:].strip().split("'")[0])
    return namen


def mit_gleichen(namen, programm):
    """The names with every other name of the same code: a constructor or destructor is emitted
    once under one of its names (C2, D2) and called under another (C1, D1)."""
    an = {}
    for zeile in subprocess.run(["nm", "--defined-only", programm], capture_output=True, text=True,
                                check=True).stdout.splitlines():
        teile = zeile.split()
        if len(teile) == 3 and teile[1] in "tTwW":
            an.setdefault(teile[0], []).append(teile[2])
    adresse = {name: a for a, alle in an.items() for name in alle}
    ergebnis = set(namen)
    for name in namen:
        ergebnis.update(an.get(adresse.get(name), []))
    return ergebnis


def abschnitte(namen):
    """Section names of g++ -ffunction-sections: .text.<symbol>; static initialisers and main in
    .text.startup. The cold part <symbol>.cold of a function lies in .text.unlikely.<symbol>, and
    so does a local clone (<symbol>.part.0, .constprop.0) that g++ deems cold; the cold parts of
    every function that ran come after the rest, since an idle round that meets an error runs
    them now and then."""
    warm, kalt = set(), set()
    for name in namen:
        if not (name.startswith("_Z") or name.startswith("_GLOBAL__sub_I") or name == "main"):
            continue
        if name.endswith(".cold"):
            name = name[: -len(".cold")]
        else:
            warm.add(".text." + name)
        kalt.add(".text.unlikely." + name)
        if name.startswith("_GLOBAL__sub_I") or name == "main":
            warm.add(".text.startup." + name)
    return sorted(warm) + sorted(kalt)


def main():
    programm, ziel = os.path.abspath(sys.argv[1]), sys.argv[2]
    dauer = int(sys.argv[3]) if len(sys.argv) > 3 else 90
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Dienst)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    with tempfile.TemporaryDirectory() as ordner:
        einstellungen = os.path.join(ordner, "steuerhof.json")
        with open(einstellungen, "w", encoding="utf-8") as f:
            json.dump({"dienst": f"http://127.0.0.1:{server.server_address[1]}/", "schluessel": "k",
                       "rechner": "pc1", "port": freier_port()}, f)
        umgebung = dict(os.environ, HOME=ordner, XDG_CONFIG_HOME=os.path.join(ordner, "config"),
                        XDG_DATA_HOME=os.path.join(ordner, "daten"))
        aufzeichnung = os.path.join(ordner, "callgrind.out")
        lauf = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no",
                                 "--compress-pos=no", "--callgrind-out-file=" + aufzeichnung, programm,
                                 "--einstellungen", einstellungen],
                                env=umgebung, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            lauf.wait(dauer)
        except subprocess.TimeoutExpired:
            lauf.send_signal(signal.SIGINT)
            lauf.wait()
        namen = mit_gleichen(gelaufene(aufzeichnung, programm), programm)
    server.shutdown()
    if len(namen) < 100:
        sys.exit("callgrind hat keine Funktion des Helfers aufgezeichnet.")
    with open(ziel, "w", encoding="utf-8") as f:
        f.write("\n".join(abschnitte(namen)) + "\n")


if __name__ == "__main__":
    main()
