/*
 * Reads an agent's result object straight from its place in the output file, without holding the
 * line in memory. `Quelle` delivers the bytes in pieces, `Zerleger` checks the JSON grammar with
 * one byte of lookahead, and a `Senke` receives the decoded characters of a string. `Lies` walks
 * the top-level members: a text answer goes into its own file, a few small members are recorded
 * and parsed into a document, and the rest is checked and dropped. Malformed input or an exceeded
 * bound ends in none, while file errors raise.
 */
#include "ki/KiErgebniszeile.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "plattform/Fehler.h"
#include "plattform/Schreibordner.h"
#include "plattform/Text.h"

namespace orvane::ki {

namespace fs = std::filesystem;
using plattform::JsonWert;
using plattform::Text;

namespace {

constexpr std::size_t Stueckgroesse = 64 * 1024;
// Enough of a name to tell the members apart that are looked for.
constexpr std::size_t NamensLaenge = 32;
constexpr std::size_t StellvertreterBytes = 64;
// Besides the answer, these are the members the readers in `KiAbo` look up. A reader that needs
// another one must have it added here, and a name above `NamensLaenge` bytes would never match.
constexpr std::array<std::string_view, 5> Behaltene{"usage", "duration_seconds", "denied_actions", "status", "error"};

// Not JSON as the document reader takes it, or beyond a bound.
struct Unlesbar {};

[[noreturn]] void Scheitere(const fs::path& pfad, std::string_view was) {
    throw plattform::EinAusgabeFehler("Die Datei " + pfad.string() + " lässt sich nicht " + std::string(was) + ".");
}

// The bytes of the line, one at a time, read in pieces; with a record of them while `mitschrift`
// is set.
class Quelle {
public:
    // Keeps a reference to the path, so the path must outlive this object. Reading stops after
    // `stelle.Bytes`, even if the file goes on.
    Quelle(const fs::path& pfad, KiAusgabe::Stelle stelle) : pfad_(pfad), datei_(pfad, std::ios::binary), rest_(stelle.Bytes) {
        if (!datei_) Scheitere(pfad, "lesen");
        datei_.seekg(static_cast<std::streamoff>(stelle.Ab));
        if (!datei_) Scheitere(pfad, "lesen");
    }

    // The next byte without taking it; -1 at the end of the line.
    int Sieh() {
        if (pos_ == puffer_.size() && !Fuelle()) return -1;
        return static_cast<unsigned char>(puffer_[pos_]);
    }
    int Nimm() {
        const int c = Sieh();
        if (c < 0) return c;
        ++pos_;
        if (mitschrift_ != nullptr) {
            // Checked before the byte is added, so a recorded member never grows beyond the bound,
            // whatever its nesting.
            if (mitschrift_->size() >= KiErgebniszeile::GroessterMember) throw Unlesbar{};
            mitschrift_->push_back(static_cast<char>(c));
        }
        return c;
    }
    void Erwarte(char c) {
        // The -1 at the end of the line equals no byte value, so a line that is cut short fails
        // here as well.
        if (Nimm() != static_cast<unsigned char>(c)) throw Unlesbar{};
    }
    void Leerraum() {
        for (int c = Sieh(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = Sieh()) Nimm();
    }
    // Only bytes taken by `Nimm` are recorded; one merely looked at is not. The target must stay
    // alive until recording is switched off with null.
    void Mitschreiben(std::string* mitschrift) { mitschrift_ = mitschrift; }

private:
    bool Fuelle() {
        if (rest_ == 0) return false;
        puffer_.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(rest_, Stueckgroesse)));
        datei_.read(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
        // The place promised these bytes, so a shorter file is a file error and not malformed
        // JSON; `Lies` does not turn it into none.
        if (static_cast<std::size_t>(datei_.gcount()) != puffer_.size()) Scheitere(pfad_, "lesen");
        rest_ -= puffer_.size();
        pos_ = 0;
        return true;
    }

    const fs::path& pfad_;
    std::ifstream datei_;
    std::uintmax_t rest_;
    std::string puffer_;
    std::size_t pos_ = 0;
    std::string* mitschrift_ = nullptr;
};

// Where the characters of a string go.
class Senke {
public:
    virtual ~Senke() = default;
    virtual void Zeichen(char32_t zeichen, std::string_view bytes) = 0;
};

// Skipped strings still run through the full check of escapes and UTF-8, but take no memory.
class Verwerfen final : public Senke {
public:
    void Zeichen(char32_t, std::string_view) override {}
};

// A member name: its beginning, and whether it was longer.
class Name final : public Senke {
public:
    void Zeichen(char32_t, std::string_view bytes) override {
        // `zuLang` stays set once a character did not fit, so a long name cannot pass for a known
        // one that it begins with.
        if (text.size() + bytes.size() <= NamensLaenge)
            text.append(bytes);
        else
            zuLang = true;
    }
    bool Ist(std::string_view name) const { return !zuLang && text == name; }

    std::string text;
    bool zuLang = false;
};

// The answer's text into its file, counted, with its stand-in.
class Antwort final : public Senke {
public:
    // The file is made anew; whatever stood at its name is not written through.
    explicit Antwort(const fs::path& pfad)
        : pfad_(pfad), datei_(plattform::Schreibordner::Oeffne(pfad.parent_path()).NeueDatei(pfad.filename())) {}
    void Zeichen(char32_t zeichen, std::string_view bytes) override {
        puffer_.append(bytes);
        if (puffer_.size() >= Stueckgroesse) Leere();
        // Counts UTF-16 units, so a character beyond U+FFFF adds 2, as in `KiAusgabe`.
        laenge += zeichen >= 0x10000 ? 2 : 1;
        if (!Text::IstLeerraum(zeichen)) begonnen_ = true;
        if (begonnen_ && anfang_.size() + bytes.size() <= StellvertreterBytes) anfang_.append(bytes);
    }
    void Schliesse() {
        Leere();
        if (!datei_.Schliesse()) Scheitere(pfad_, "schreiben");
    }
    // The short text for the document keeps three cases apart: empty, blanks only (one space) and
    // real text from its first non-blank character. `KiAbo::AusDokument` treats an empty answer
    // specially, and `AgyFehler` a blank one.
    std::string Stellvertreter() const {
        if (laenge == 0) return {};
        return begonnen_ ? anfang_ : std::string(" ");
    }

    std::size_t laenge = 0;

private:
    void Leere() {
        plattform::Schreibordner::Schreibe(datei_, puffer_, pfad_);
        puffer_.clear();
    }

    const fs::path& pfad_;
    plattform::Dateideskriptor datei_;
    std::string puffer_;
    bool begonnen_ = false;
    std::string anfang_;
};

int Hex(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw Unlesbar{};
}

class Zerleger {
public:
    explicit Zerleger(Quelle& quelle) : q_(quelle) {}

    // Any value; `tiefe` containers are open around it.
    void Wert(int tiefe) {
        const int c = q_.Sieh();
        if (c == '{' || c == '[') {
            // The parser calls itself for each nested container, so this bound also limits the
            // stack that hostile nesting could use.
            if (tiefe + 1 > plattform::Json::GroessteTiefe) throw Unlesbar{};
            Behaelter(tiefe + 1);
        } else if (c == '"') {
            Verwerfen weg;
            Zeichenkette(weg);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            Zahl();
        } else if (c == 't') {
            Wort("true");
        } else if (c == 'f') {
            Wort("false");
        } else if (c == 'n') {
            Wort("null");
        } else {
            throw Unlesbar{};
        }
    }

    // A string from its opening quote; its characters, escapes resolved, go to `senke`.
    void Zeichenkette(Senke& senke) {
        q_.Erwarte('"');
        std::string bytes;
        for (;;) {
            const int c = q_.Nimm();
            // This must come before the comparisons below: -1 would otherwise pass as a character
            // under 0x80 and the loop would not end.
            if (c < 0x20) throw Unlesbar{};  // the end of the line, or a control character
            if (c == '"') return;
            bytes.clear();
            // The escape is resolved as a whole here, so an escaped quote does not end the string.
            if (c == '\\') {
                const char32_t zeichen = Flucht();
                Text::HaengeAn(bytes, zeichen);
                senke.Zeichen(zeichen, bytes);
            } else if (c < 0x80) {
                bytes.push_back(static_cast<char>(c));
                senke.Zeichen(static_cast<char32_t>(c), bytes);
            } else {
                const char32_t zeichen = Utf8(c, bytes);
                senke.Zeichen(zeichen, bytes);
            }
        }
    }

    // The top level's containers, or a member's.
    void Behaelter(int tiefe) {
        const bool objekt = q_.Nimm() == '{';
        q_.Leerraum();
        if (q_.Sieh() == (objekt ? '}' : ']')) {
            q_.Nimm();
            return;
        }
        for (;;) {
            if (objekt) {
                Verwerfen weg;
                Zeichenkette(weg);
                q_.Leerraum();
                q_.Erwarte(':');
                q_.Leerraum();
            }
            Wert(tiefe);
            q_.Leerraum();
            const int c = q_.Nimm();
            if (c == (objekt ? '}' : ']')) return;
            if (c != ',') throw Unlesbar{};
            // After a comma another member or value must follow: "[1,]" fails because `Wert` meets
            // the "]".
            q_.Leerraum();
        }
    }

private:
    void Wort(std::string_view wort) {
        for (char c : wort) q_.Erwarte(c);
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?, and finite as a double.
    void Zahl() {
        std::string text;
        const auto nimm = [&] {
            if (text.size() >= KiErgebniszeile::GroessteZahl) throw Unlesbar{};
            text.push_back(static_cast<char>(q_.Nimm()));
        };
        const auto ziffer = [&] {
            const int c = q_.Sieh();
            return c >= '0' && c <= '9';
        };
        const auto ziffern = [&] {
            if (!ziffer()) throw Unlesbar{};
            while (ziffer()) nimm();
        };
        if (q_.Sieh() == '-') nimm();
        // After a leading 0 no further digit is taken. In "01" the 1 is left over, and the caller
        // refuses it where it expects a comma or a closing bracket.
        if (q_.Sieh() == '0')
            nimm();
        else
            ziffern();
        if (q_.Sieh() == '.') {
            nimm();
            ziffern();
        }
        if (q_.Sieh() == 'e' || q_.Sieh() == 'E') {
            nimm();
            if (q_.Sieh() == '+' || q_.Sieh() == '-') nimm();
            ziffern();
        }
        // The document reader refuses what does not fit a double; the program's "C" locale reads
        // the point.
        if (!std::isfinite(std::strtod(text.c_str(), nullptr))) throw Unlesbar{};
    }

    // Each digit shifts the value by four bits: "00e9" runs through 0, 0, 14 and 14 * 16 + 9 =
    // 233.
    unsigned Vier() {
        unsigned wert = 0;
        for (int i = 0; i < 4; ++i) wert = wert * 16 + static_cast<unsigned>(Hex(q_.Nimm()));
        return wert;
    }

    char32_t Flucht() {
        switch (q_.Nimm()) {
            case '"': return '"';
            case '\\': return '\\';
            case '/': return '/';
            case 'b': return '\b';
            case 'f': return '\f';
            case 'n': return '\n';
            case 'r': return '\r';
            case 't': return '\t';
            case 'u': break;
            default: throw Unlesbar{};
        }
        const unsigned erste = Vier();
        // A low surrogate may not stand first, and a high one must be followed at once by an
        // escaped low one; half a pair is no character.
        if (erste >= 0xDC00 && erste <= 0xDFFF) throw Unlesbar{};
        if (erste < 0xD800 || erste > 0xDBFF) return erste;
        q_.Erwarte('\\');
        q_.Erwarte('u');
        const unsigned zweite = Vier();
        if (zweite < 0xDC00 || zweite > 0xDFFF) throw Unlesbar{};
        // Each half carries ten bits. D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((erste - 0xD800) << 10) + (zweite - 0xDC00);
    }

    // A character of two to four bytes whose first is `c`, well-formed by RFC 3629.
    char32_t Utf8(int c, std::string& bytes) {
        bytes.push_back(static_cast<char>(c));
        int folge = 0;
        // Only the first continuation byte has narrower limits. They rule out overlong forms
        // (after E0 and F0), surrogates (after ED) and values above U+10FFFF (after F4).
        int unten = 0x80, oben = 0xBF;
        char32_t zeichen = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
            zeichen = static_cast<char32_t>(c & 0x1F);
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            zeichen = static_cast<char32_t>(c & 0x0F);
            if (c == 0xE0) unten = 0xA0;
            if (c == 0xED) oben = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            zeichen = static_cast<char32_t>(c & 0x07);
            if (c == 0xF0) unten = 0x90;
            if (c == 0xF4) oben = 0x8F;
        } else {
            throw Unlesbar{};
        }
        for (int i = 0; i < folge; ++i) {
            const int f = q_.Nimm();
            if (f < (i == 0 ? unten : 0x80) || f > (i == 0 ? oben : 0xBF)) throw Unlesbar{};
            bytes.push_back(static_cast<char>(f));
            // Six bits are added per continuation byte: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            zeichen = (zeichen << 6) | static_cast<char32_t>(f & 0x3F);
        }
        return zeichen;
    }

    Quelle& q_;
};

bool Behalten(const Name& name) {
    for (auto behalten : Behaltene)
        if (name.Ist(behalten)) return true;
    return false;
}

}  // namespace

// None can also come after the answer file has been written, when the line turns out malformed
// further on. The file's content therefore counts only together with a result. If a name occurs
// twice, the later value stands in the document.
std::optional<KiErgebniszeile> KiErgebniszeile::Lies(const fs::path& datei, KiAusgabe::Stelle stelle,
                                                     std::string_view antwortname, const fs::path& antwortdatei) {
    Quelle quelle(datei, stelle);
    Zerleger zerleger(quelle);
    KiErgebniszeile zeile;
    try {
        quelle.Leerraum();
        quelle.Erwarte('{');
        quelle.Leerraum();
        bool weiter = quelle.Sieh() != '}';
        if (!weiter) quelle.Nimm();
        while (weiter) {
            Name name;
            zerleger.Zeichenkette(name);
            quelle.Leerraum();
            quelle.Erwarte(':');
            quelle.Leerraum();
            // The lookahead decides before anything is taken: only a string is streamed into the
            // file. An answer of another kind is kept as a small member, so that readers see its
            // real kind.
            if (name.Ist(antwortname) && quelle.Sieh() == '"') {
                Antwort antwort(antwortdatei);
                zerleger.Zeichenkette(antwort);
                antwort.Schliesse();
                zeile.AntwortIstText = true;
                zeile.AntwortLaenge = antwort.laenge;
                zeile.Dokument[name.text] = antwort.Stellvertreter();
            } else if (name.Ist(antwortname) || Behalten(name)) {
                std::string roh;
                quelle.Mitschreiben(&roh);
                // Depth 1, because the line's own object is already open around the value.
                zerleger.Wert(1);
                quelle.Mitschreiben(nullptr);
                if (name.Ist(antwortname)) zeile.AntwortIstText = false;
                // `Wert` has already checked the bytes and their size, so only a bounded text is
                // parsed a second time.
                zeile.Dokument[name.text] = plattform::Json::Lies(roh);
            } else {
                zerleger.Wert(1);
            }
            quelle.Leerraum();
            const int c = quelle.Nimm();
            weiter = c == ',';
            if (!weiter && c != '}') throw Unlesbar{};
            if (weiter) quelle.Leerraum();
        }
        quelle.Leerraum();
        // Anything but blanks after the closing brace makes the whole line unreadable.
        if (quelle.Sieh() >= 0) throw Unlesbar{};
    } catch (const Unlesbar&) {
        return std::nullopt;
    } catch (const plattform::JsonFehler&) {
        return std::nullopt;
    }
    return zeile;
}

}  // namespace orvane::ki
