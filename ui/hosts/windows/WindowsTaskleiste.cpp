#include "ui/hosts/windows/WindowsTaskleiste.h"

#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

HMENU WindowsTaskleiste::BaueMenue(const NativerMenueeintrag::Liste& eintraege, int verschiebung) {
    const HMENU menue = OleNativ::User32().CreatePopupMenu();
    if (menue == 0) return 0;
    FuegeAn(menue, eintraege, verschiebung);
    return menue;
}

void WindowsTaskleiste::FuegeAn(HMENU menue, const NativerMenueeintrag::Liste& eintraege, int verschiebung) {
    if (!eintraege) return;
    auto& u = OleNativ::User32();
    for (const auto& e : *eintraege) {
        if (e.Trenner) {
            u.AppendMenuW(menue, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT flags = (e.Aktiviert ? 0 : MF_GRAYED) | (e.Angekreuzt ? MF_CHECKED : 0);
        const auto text = MenueText(e.Text, e.Geste);
        if (e.Kinder && !e.Kinder->empty()) {
            const HMENU unter = u.CreatePopupMenu();
            if (unter == 0) continue;
            FuegeAn(unter, e.Kinder, verschiebung);
            u.AppendMenuW(menue, flags | MF_POPUP, static_cast<std::uintptr_t>(unter), text.c_str());
            continue;
        }
        const auto id = static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.Id)) << verschiebung;
        if (id < 0xF000) u.AppendMenuW(menue, flags, static_cast<std::uintptr_t>(id), text.c_str());
    }
}

std::u16string WindowsTaskleiste::MenueText(std::string_view text, std::string_view kurz) {
    const auto ein = utf16::Aus(text);
    std::u16string aus;
    for (std::size_t i = 0; i < ein.size(); ++i) {
        const char16_t c = ein[i];
        if (c == u'_') {
            if (i + 1 == ein.size()) {
                aus += u'_';
            } else if (ein[i + 1] == u'_') {
                aus += u'_';
                ++i;
            } else if (ein[i + 1] == u'&') {
                aus += u"&&";
                ++i;
            } else {
                aus += u'&';
                aus += ein[++i];
            }
        } else if (c == u'&') {
            aus += u"&&";
        } else {
            aus += c;
        }
    }
    if (!kurz.empty()) aus += u'\t' + utf16::Aus(kurz);
    return aus;
}

}  // namespace orvane::ui
