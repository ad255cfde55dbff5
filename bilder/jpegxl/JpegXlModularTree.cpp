/*
 * Turns an entropy-coded stream into a flat vector of tree nodes and can cut that vector down for
 * one channel of one stream. Decode reads the histograms, has DecodeNodes build the nodes,
 * compares the final coder state and then runs Validate, so a tree that fails a check is not
 * returned. Nodes refer to each other by index, with a negative Property marking a leaf.
 * Beschneide follows child indices unchecked and so needs a tree that Validate has accepted.
 */
#include "bilder/jpegxl/JpegXlModularTree.h"

#include <string>

#include "bilder/jpegxl/JpegXlEntropy.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

namespace {

// Even codes map to zero and the positive numbers, odd ones to the negative: 4 gives 2 and 3 gives
// -2. The sum is taken in 64 bits so that 0xFFFFFFFF yields -2147483648 instead of wrapping.
std::int64_t MitVorzeichen(std::uint32_t t) {
    return (t & 1) ? -(std::int64_t{t} + 1) / 2 : std::int64_t{t} / 2;
}

}  // namespace

std::vector<JpegXlTreeNode> JpegXlModularTree::Decode(JpegXlBitReader& reader, std::int64_t grenze) {
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(reader, 6, false);
    // Only the alias tables are inspected here. A prefix-coded tree that keeps splitting is
    // stopped by the node limit in DecodeNodes.
    if (!code.UsePrefixCode) {
        // A property distribution of a single non-zero symbol would split forever.
        const std::size_t cluster = code.ContextMap[1];
        const std::size_t groesse = std::size_t{1} << code.LogAlphaSize;
        int besetzt = 0;
        std::size_t symbol = 0;
        for (std::size_t i = 0; i < groesse; ++i)
            if (code.AliasTables[cluster * groesse + i].Freq0 != 0) ++besetzt, symbol = i;
        if (besetzt == 1 && symbol != 0) throw UngueltigeDaten("JPEG XL: der Entscheidungsbaum waere unendlich.");
    }
    JpegXlAnsReader ans(code, reader, 0);
    std::vector<JpegXlTreeNode> knoten = DecodeNodes(reader, ans, std::min(grenze, HoechsteKnoten));
    // The state can be compared only after the last node, when the coder must have come back to
    // its fixed end value; a damaged stream can still decode to plausible nodes.
    if (ans.State() != JpegXlAnsReader::Endzustand)
        throw UngueltigeDaten("JPEG XL: der Endzustand des Baum-Stroms stimmt nicht.");
    Validate(knoten);
    return knoten;
}

std::vector<JpegXlTreeNode> JpegXlModularTree::DecodeNodes(JpegXlBitReader& r, JpegXlAnsReader& ans, std::int64_t grenze) {
    std::vector<JpegXlTreeNode> knoten;
    // Counts the nodes already announced by a parent but not yet read, the current one included. A
    // split adds one on balance and a leaf removes one, so at zero every child index has its node.
    std::int64_t offen = 1;
    std::int32_t blaetter = 0;
    while (offen > 0) {
        if (r.PastEnd()) throw UngueltigeDaten("JPEG XL: der Baum-Strom ist zu kurz.");
        if (static_cast<std::int64_t>(knoten.size()) > grenze)
            throw UngueltigeDaten("JPEG XL: der Entscheidungsbaum hat mehr als " + std::to_string(grenze) + " Knoten.");
        const std::uint32_t eigenschaft = ans.ReadContext(1, r);
        if (eigenschaft > 256) throw UngueltigeDaten("JPEG XL: unbrauchbare Eigenschaftsnummer im Baum.");
        JpegXlTreeNode k;
        if (eigenschaft != 0) {
            k.Property = static_cast<std::int32_t>(eigenschaft) - 1;
            k.SplitValue = static_cast<std::int32_t>(MitVorzeichen(ans.ReadContext(0, r)));
            // Nodes arrive breadth-first, so the children come after everything still open. The
            // root has size 0 and offen 1 and gets children 1 and 2; if node 1 splits too, size 1
            // and offen 2 give 3 and 4.
            const std::int64_t kind = static_cast<std::int64_t>(knoten.size()) + offen;
            k.LeftChild = static_cast<std::int32_t>(kind);
            k.RightChild = static_cast<std::int32_t>(kind + 1);
            ++offen;
        } else {
            const std::uint32_t vorhersage = ans.ReadContext(2, r);
            if (vorhersage > 13) throw UngueltigeDaten("JPEG XL: unbrauchbare Vorhersage im Baum.");
            k.Predictor = static_cast<JpegXlPredictor>(vorhersage);
            k.Offset = static_cast<std::int32_t>(MitVorzeichen(ans.ReadContext(3, r)));
            const std::uint32_t exponent = ans.ReadContext(4, r);
            if (exponent > 30) throw UngueltigeDaten("JPEG XL: unbrauchbarer Faktor-Logarithmus im Baum.");
            const std::uint32_t mantisse = ans.ReadContext(5, r);
            // Keeps (mantisse + 1) << exponent below 2^31. With exponent 3 and mantisse 4 the
            // multiplier is 40; with exponent 30 only mantisse 0 passes. The exponent must be
            // checked first, as it sets the shift width here.
            if (mantisse >= (1u << (31 - exponent)) - 1) throw UngueltigeDaten("JPEG XL: unbrauchbarer Faktor im Baum.");
            k.Multiplier = static_cast<std::int32_t>((mantisse + 1) << exponent);
            // In a leaf this field holds the running number of the leaf in reading order, not a
            // child index.
            k.LeftChild = blaetter++;
            --offen;
        }
        knoten.push_back(k);
    }
    return knoten;
}

// Walks the tree depth-first with its own stack while unten and oben hold the range each property
// can still have at the current node. Both sides of a split must be reachable: below the right
// side of a split at 10, the same property may split at 9 but not at 10.
void JpegXlModularTree::Validate(const std::vector<JpegXlTreeNode>& knoten) {
    if (knoten.empty()) return;
    struct Eintrag {
        std::int32_t Knoten;
        std::int64_t Unten, Oben;  // the bounds of the node's property before this node narrowed them
        int Zustand;               // 0 fresh, 1 left done, 2 both done
    };
    std::vector<std::int64_t> unten(257, INT32_MIN), oben(257, INT32_MAX);
    std::vector<Eintrag> stapel;
    const auto betrete = [&](std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= knoten.size())
            throw UngueltigeDaten("JPEG XL: der Entscheidungsbaum verweist ins Leere.");
        // Runs before the leaf test, so leaves count towards the depth as well: a path may hold at
        // most 2046 splits.
        if (stapel.size() + 1 >= HoechsteTiefe) throw UngueltigeDaten("JPEG XL: der Entscheidungsbaum ist zu tief.");
        const JpegXlTreeNode& k = knoten[static_cast<std::size_t>(index)];
        if (k.Property < 0) return;
        const auto p = static_cast<std::size_t>(k.Property);
        if (k.SplitValue < unten[p] || k.SplitValue > oben[p] - 1)
            throw UngueltigeDaten("JPEG XL: ein Baum-Schwellwert liegt ausserhalb des Bereichs.");
        stapel.push_back({index, unten[p], oben[p], 0});
    };
    betrete(0);
    while (!stapel.empty()) {
        // betrete may push and reallocate the stack, which invalidates e. State and bounds are
        // therefore written before each call, and e is not touched after it.
        Eintrag& e = stapel.back();
        const JpegXlTreeNode& k = knoten[static_cast<std::size_t>(e.Knoten)];
        const auto p = static_cast<std::size_t>(k.Property);
        if (e.Zustand == 0) {
            e.Zustand = 1;
            unten[p] = std::int64_t{k.SplitValue} + 1;
            betrete(k.LeftChild);
        } else if (e.Zustand == 1) {
            e.Zustand = 2;
            // The left side is finished, so its lower bound is undone before the right side caps
            // the upper one. The upper bound is restored in the last state.
            unten[p] = e.Unten;
            oben[p] = k.SplitValue;
            betrete(k.RightChild);
        } else {
            oben[p] = e.Oben;
            stapel.pop_back();
        }
    }
}

std::vector<JpegXlTreeNode> JpegXlModularTree::Beschneide(const std::vector<JpegXlTreeNode>& knoten, std::int32_t kanal,
                                                         std::int32_t strom) {
    std::vector<JpegXlTreeNode> aus;
    if (knoten.empty()) return aus;
    // From node i down the splits whose outcome the channel and stream already fix.
    const auto fest = [&](std::int32_t i) {
        // Ends at a leaf too, since its Property is negative. Greater than the split value goes
        // left, the same direction Validate assumes.
        for (;;) {
            const JpegXlTreeNode& k = knoten[static_cast<std::size_t>(i)];
            if (k.Property != 0 && k.Property != 1) return i;
            i = (k.Property == 0 ? kanal : strom) > k.SplitValue ? k.LeftChild : k.RightChild;
        }
    };
    // Every node of a tree is reached once, so the kept ones are at most as many as before.
    std::vector<std::int32_t> herkunft{fest(0)};
    // herkunft[n] is the old index of new node n, and the list grows while it is walked, hence the
    // index loop.
    for (std::size_t n = 0; n < herkunft.size(); ++n) {
        JpegXlTreeNode k = knoten[static_cast<std::size_t>(herkunft[n])];
        if (k.Property >= 0) {
            // Must be taken before the two pushes: for the root the list has one entry, so its
            // children become 1 and 2. Leaves are copied unchanged and keep their leaf number.
            const auto links = static_cast<std::int32_t>(herkunft.size());
            herkunft.push_back(fest(k.LeftChild));
            herkunft.push_back(fest(k.RightChild));
            k.LeftChild = links;
            k.RightChild = links + 1;
        }
        aus.push_back(k);
    }
    return aus;
}

}  // namespace orvane::bilder
