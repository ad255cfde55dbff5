/*
 * Builds a snapshot tree of native menu entries from a menu element and finds entries in it again
 * by id. Aus starts the id counter and calls Ebene, which walks one level and calls itself for
 * sub-menus with the same counter, so ids are unique across the tree. Zerlege splits each text
 * into a marked and a plain form. Hosts can map a chosen id back to its entry with Finde, which
 * relies on the numbering order Ebene produces.
 */
#include "ui/eingabe/NativesMenue.h"

#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

using plattform::Text;

// Every "_" doubled, so that no mnemonic arises.
std::string ohneMarke(const std::string& text) {
    std::string aus;
    aus.reserve(text.size());
    for (char c : text) {
        aus += c;
        if (c == '_') aus += '_';
    }
    return aus;
}

// A mnemonic is a letter or a decimal digit of one UTF-16 unit: characters beyond the BMP start
// with a surrogate, which is neither.
bool kannZugriffszeichenSein(char32_t c) {
    if (c > 0xFFFF) return false;
    switch (GeneralCategoryTable::Of(static_cast<std::int32_t>(c))) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Nd: return true;
        default: return false;
    }
}

// UTF-16 length of a character, since the text limit counts UTF-16 units while the strings are
// walked by code point.
std::size_t einheiten(char32_t c) { return c > 0xFFFF ? 2 : 1; }

}  // namespace

const NativerMenueeintrag& NativesMenue::Trennlinie() {
    static const NativerMenueeintrag linie{.Id = 0, .Trenner = true};
    return linie;
}

NativerMenueeintrag::Liste NativesMenue::Aus(const std::shared_ptr<IMenuequelle>& element) {
    if (!element) return NativerMenueeintrag::Leer();
    // Ids start at 1, which leaves 0 to the shared separator.
    std::int32_t zaehler = 1;
    return Ebene(*element, 1, zaehler);
}

NativerMenueeintrag::Liste NativesMenue::Ebene(const IMenuequelle& element, int ebene, std::int32_t& zaehler) {
    auto eintraege = std::make_shared<std::vector<NativerMenueeintrag>>();
    const int anzahl = element.Anzahl();
    // The counter is shared by all levels, so once id 4096 is given out it stands at 4097 and
    // every open level stops.
    for (int i = 0; i < anzahl && zaehler <= Hoechstzahl; ++i) {
        auto glied = element.Glied(i);
        if (!glied) {
            // A null item is a plain entry with an empty text.
            eintraege->push_back(NativerMenueeintrag{.Id = zaehler++});
            continue;
        }
        // A hidden item uses up no id, whereas a null item above does.
        if (!glied->IstSichtbar()) continue;
        NativerMenueeintrag e{.Id = zaehler++};
        switch (glied->Art()) {
            case Menueart::Trenner: e.Trenner = true; break;
            case Menueart::Menueeintrag: {
                const auto kopf = glied->KopfText();
                // A header text may carry mnemonic markers, but a plain text form must show its
                // underscores: "a_b" is doubled to "a__b", which Zerlege turns back into the plain
                // text "a_b".
                auto z = Zerlege(kopf ? *kopf : ohneMarke(glied->Textform()));
                e.Text = std::move(z.Text);
                e.Klartext = std::move(z.Klartext);
                e.HatZugriffstaste = z.HatZugriffstaste;
                e.Zugriffszeichen = z.Zugriffszeichen;
                // The entry took its id before this call, and its children take theirs before the
                // next sibling, which gives the pre-order numbering. At level 32 an item with
                // sub-items is kept, but with an empty child list.
                if (ebene < Tiefengrenze && glied->HasItems()) e.Kinder = Ebene(*glied, ebene + 1, zaehler);
                e.Geste = std::string(Text::Anfang(glied->InputGestureText(), Textlaenge));
                e.Aktiviert = glied->IsEnabled();
                e.Ankreuzbar = glied->IsCheckable();
                e.Angekreuzt = glied->IsChecked();
                // Moved last, because the lines above still read from glied.
                e.Quelle = std::move(glied);
                break;
            }
            case Menueart::Anderes: {
                auto z = Zerlege(ohneMarke(glied->Textform()));
                e.Text = std::move(z.Text);
                e.Klartext = std::move(z.Klartext);
                break;
            }
        }
        eintraege->push_back(std::move(e));
    }
    return eintraege;
}

// The returned pointer points into the tree's own vectors, so it is valid only while the tree
// lives.
const NativerMenueeintrag* NativesMenue::Finde(const NativerMenueeintrag::Liste& eintraege, std::int32_t id) {
    if (!eintraege) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eintraege");
    for (const auto& e : *eintraege) {
        if (e.Id == id) return &e;
        // Descendants have higher ids than their parent, so an entry with an id above the wanted
        // one needs no descent. With 1 holding 2 and 3, followed by 4, a search for 3 enters the
        // children of 1 and ends there.
        if (e.Kinder && !e.Kinder->empty() && e.Id < id)
            if (const auto* treffer = Finde(e.Kinder, id)) return treffer;
    }
    return nullptr;
}

// Text keeps the markers and Klartext drops them: "_Datei" gives "_Datei" and "Datei" with the
// access character D. Only the first usable marker counts, so "_A_b" gives "_Ab" and "Ab".
NativesMenue::Zerlegung NativesMenue::Zerlege(std::string_view text) {
    Zerlegung z;
    std::size_t klarLaenge = 0;
    std::size_t pos = 0;
    auto beide = [&](char32_t c) {
        Text::HaengeAn(z.Text, c);
        Text::HaengeAn(z.Klartext, c);
        klarLaenge += einheiten(c);
    };
    // Only the plain text is measured against the limit; Text can be longer because of its
    // markers.
    while (pos < text.size() && klarLaenge < Textlaenge) {
        std::size_t naechste = pos;
        const char32_t c = Text::NaechstesZeichen(text, naechste);
        // A character that would pass the limit in the middle of its surrogate pair stops here.
        if (klarLaenge + einheiten(c) > Textlaenge) break;
        if (c != U'_') {
            beide(c);
            pos = naechste;
            continue;
        }
        // With no character to mark, the underscore is shown literally: "a_" gives the text "a__"
        // and the plain text "a_".
        if (naechste >= text.size()) {  // "_" at the end
            z.Text += "__";
            z.Klartext += '_';
            ++klarLaenge;
            pos = naechste;
            continue;
        }
        std::size_t danach = naechste;
        const char32_t d = Text::NaechstesZeichen(text, danach);
        // Leaves the loop before the marker is written, so Text never ends in a lone "_".
        if (klarLaenge + einheiten(d) > Textlaenge) break;
        if (d == U'_') {
            z.Text += "__";
            z.Klartext += '_';
            ++klarLaenge;
        } else if (!z.HatZugriffstaste && kannZugriffszeichenSein(d)) {
            z.Text += '_';
            beide(d);
            z.HatZugriffstaste = true;
            const char32_t gross = Text::Gross(d);
            // An upper-case form that does not fit one UTF-16 unit is replaced by the character as
            // typed.
            z.Zugriffszeichen = static_cast<char16_t>(gross <= 0xFFFF ? gross : d);
        } else {
            // Before a space or other character that cannot be a mnemonic, the marker is dropped:
            // "_ x" gives " x" in both forms.
            beide(d);
        }
        pos = danach;
    }
    return z;
}

}  // namespace orvane::ui
