#pragma once

// The platform-neutral accessibility tree of one window. Dormant until a client first asks;
// then it turns the element tree into immutable snapshots by asking the automation peers,
// reports the differences between two snapshots as events, runs the actions assistive
// technology requests on the UI thread, and publishes each snapshot atomically for bridges
// that read it on their own threads.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/BarriereEreignis.h"
#include "ui/barriere/BarriereStand.h"
#include "ui/barriere/IBarrierebaum.h"
#include "ui/barriere/ScrollAmount.h"
#include "ui/barriere/Textattribute.h"
#include "ui/eingabe/Ereignisliste.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class AutomationPeer;
class ITextAttributeProvider;
class Dispatcher;
class Fensterwurzel;
class UIElement;

using BarriereEreignisse = void(const std::shared_ptr<const BarriereStand>&, std::span<const BarriereEreignis>);

class Barrierebaum final : public IBarrierebaum {
public:
    static constexpr std::int32_t Knotengrenze = 10000;
    static constexpr std::int32_t Ebenengrenze = 256;
    static constexpr std::size_t Ereignisgrenze = 64;
    static constexpr std::int32_t Aktionsgrenze = 64;
    static constexpr std::size_t Meldungsgrenze = 16;
    static constexpr std::size_t MeldungenJeLauf = 4;
    static constexpr std::size_t Textgrenze = 4096;
    static constexpr std::size_t Wertgrenze = 65536;

    // A null root is an argument error naming "wurzel".
    explicit Barrierebaum(Fensterwurzel* wurzel);
    ~Barrierebaum() override;
    Barrierebaum(const Barrierebaum&) = delete;
    Barrierebaum& operator=(const Barrierebaum&) = delete;

    // UI thread.
    void Aktiviere();
    void Deaktiviere();
    bool Aktualisiere();
    void NimmMeldung(UIElement* element, const std::string& text, AutomationLiveSetting dringlichkeit);

    // Any thread.
    std::int32_t Aktiv() const override { return aktiv_.load(std::memory_order_acquire); }
    void MarkiereNeuaufbau() override { neuaufbau_ = true; }
    void FordereAn() override;
    std::shared_ptr<const BarriereStand> Stand() const { return stand_.load(std::memory_order_acquire); }
    bool FuehreAus(std::int32_t id, std::uint8_t art, const std::optional<std::string>& text, double a, double b);
    Rect ZeichenRechteck(std::int32_t id, std::int32_t offset);
    // The formatting run, line or paragraph around an offset, from the node's attribute provider;
    // nothing is found off the UI thread or without one.
    struct Textlauf {
        bool Gefunden = false;
        Textattribute Attribute;
        std::int32_t Anfang = 0;
        std::int32_t Ende = 0;
    };
    Textlauf TextAttribute(std::int32_t id, std::int32_t offset);
    Textlauf TextZeile(std::int32_t id, std::int32_t offset);
    Textlauf TextAbsatz(std::int32_t id, std::int32_t offset);

    Ereignisliste<void()> AktualisierungAngefordert;
    Ereignisliste<BarriereEreignisse> Ereignisse;

    static std::string Begrenze(const std::string& text, std::size_t hoechstens);
    static Rect ImFenster(const UIElement* element, double x, double y, double breite, double hoehe);
    static double Endlich(double x);
    static double Prozent(double x);
    static ScrollAmount Menge(double x);
    static std::int32_t Ganz(double x);
    static bool Passt(std::uint16_t muster, std::uint8_t art);
    static std::int32_t KnotenVon(const BarriereStand& stand, const UIElement* element);

private:
    struct Meldungseintrag {
        UIElement* Element;
        std::string Text;
        AutomationLiveSetting Dringlichkeit;
    };

    template <class T, class F>
    T sicher(const AutomationPeer* peer, F&& frage, T ersatz);
    AutomationPeer* peer(UIElement* element);
    std::shared_ptr<const BarriereStand> baue();
    void sammle(UIElement* element, std::int32_t eltern, std::int32_t ebene);
    void sammleKinder(UIElement* element, std::int32_t eltern, std::int32_t ebene);
    bool macheKnoten(UIElement* element, AutomationPeer* peer, std::int32_t eltern, std::int32_t ebene);
    void fuelle(BarriereKnoten& k, UIElement* element, AutomationPeer* peer);
    void ohneKopftext(BarriereKnoten& kopf);
    void ordneNachLage(BarriereKnoten& k);
    std::int32_t bestehendeId(const UIElement* element) const;
    void nachAufbau(const BarriereStand* alt, const BarriereStand& neu);
    void vergleiche(const BarriereStand& alt, const BarriereStand& neu);
    bool fuehreAusHier(std::int32_t id, std::uint8_t art, const std::optional<std::string>& text, double a, double b);
    bool aufUiFaden() const;
    const ITextAttributeProvider* attribute(std::int32_t id);
    using Spannenfrage = void (ITextAttributeProvider::*)(int, int&, int&) const;
    // The line or paragraph around `offset` by the node's text provider.
    Textlauf spanne(std::int32_t id, std::int32_t offset, Spannenfrage frage);

    Fensterwurzel* wurzel_;
    std::atomic<std::shared_ptr<const BarriereStand>> stand_;
    BarriereStand::Knotenkarte bau_;
    std::unordered_map<std::int32_t, AutomationPeer*> peers_, naechstePeers_;
    std::unordered_set<std::int32_t> fehlPeersAlt_, fehlPeers_;
    std::unordered_set<const UIElement*> fehlElementeAlt_, fehlElemente_;
    std::vector<std::int32_t> sammler_;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> overlayKinder_;
    std::vector<BarriereEreignis> ereignisse_;
    std::deque<Meldungseintrag> meldungen_;
    std::int64_t zaehler_ = 0;
    std::atomic<int> uiFaden_{0};
    std::atomic<std::shared_ptr<Dispatcher>> dispatcher_;
    std::atomic<std::int32_t> aktiv_{0};
    std::atomic<bool> neuaufbau_{false};
    std::atomic<bool> angefordert_{false};
    bool kuerzungGemeldet_ = false;
    std::atomic<bool> ueberlaufGemeldet_{false};
    bool gekuerzt_ = false;
    std::int32_t knotenzahl_ = 0;
    std::atomic<std::int32_t> wartendeAktionen_{0};
    std::int32_t wartendeMeldungen_ = 0;
    // Posted actions find the tree through this; it dies with the tree.
    std::shared_ptr<Barrierebaum*> leben_;
};

}  // namespace orvane::ui
