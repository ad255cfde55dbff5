/*
 * Keeps drag and clipboard data as a short list of format names with std::any values, and layers
 * typed accessors over it. The typed setters refuse null, copy the caller's list and go through
 * SetData; the typed getters go through GetData and treat a value of another type like a missing
 * one. List getters hand back an empty list rather than null, so callers can dereference at once.
 * AlleDateipfade and HatSystemformat combine those getters.
 */
#include "ui/eingabe/DataObject.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/eingabe/Ziehordner.h"

namespace orvane::ui {

namespace {
const DataObject::Liste& LeereListe() {
    static const DataObject::Liste l = std::make_shared<const std::vector<std::string>>();
    return l;
}
template <class L>
L Gelesen(const std::any* w) {
    // any_cast on a pointer yields null for a different stored type instead of throwing; the `*l`
    // test also turns a stored null list into "missing".
    if (w != nullptr)
        if (const L* l = std::any_cast<L>(w); l != nullptr && *l) return *l;
    return nullptr;
}
}  // namespace

void DataObject::SetData(const std::string& format, std::any wert) {
    if (format.empty()) throw plattform::ArgumentFehler("Der Wert darf nicht leer sein.", "format");
    auto it = std::find_if(eintraege_.begin(), eintraege_.end(), [&](const auto& e) { return e.first == format; });
    if (!wert.has_value()) {
        // Removing an absent format is a no-op, and a removal frees a place under the limit.
        if (it != eintraege_.end()) eintraege_.erase(it);
        return;
    }
    if (it != eintraege_.end()) {
        it->second = std::move(wert);
        return;
    }
    // Checked only for a new name, so with 64 formats stored an existing one can still be replaced
    // or removed.
    if (eintraege_.size() >= HoechsteFormate)
        throw plattform::UngueltigeOperation("Höchstens 64 Formate je Datenobjekt.");
    eintraege_.emplace_back(format, std::move(wert));
}

// The pointer leads into the vector's own storage: a later SetData may move, replace or erase the
// value, so use it before the next change.
const std::any* DataObject::GetData(const std::string& format) const {
    for (const auto& [f, w] : eintraege_)
        if (f == format) return &w;
    return nullptr;
}

void DataObject::SetText(const std::optional<std::string>& text) {
    if (!text) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "text");
    SetData("Text", *text);
}

std::optional<std::string> DataObject::GetText() const {
    if (const auto* w = GetData("Text"))
        if (const auto* s = std::any_cast<std::string>(w)) return *s;
    return std::nullopt;
}

void DataObject::SetFiles(const std::vector<std::string>* pfade) {
    if (pfade == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "dateien");
    SetData("FileDrop", DataObject::Liste(std::make_shared<const std::vector<std::string>>(*pfade)));
}

DataObject::Liste DataObject::GetFiles() const {
    auto l = Gelesen<DataObject::Liste>(GetData("FileDrop"));
    if (!l) return LeereListe();
    // Without any marker entry the stored list itself is shared; a filtered copy is built only
    // when one must be left out.
    if (std::none_of(l->begin(), l->end(), [](const std::string& p) { return Ziehordner::IstMarke(p); })) return l;
    auto ohne = std::make_shared<std::vector<std::string>>();
    for (const auto& p : *l)
        if (!Ziehordner::IstMarke(p)) ohne->push_back(p);
    return ohne;
}

void DataObject::SetDateien(const std::vector<std::shared_ptr<const Datei>>* dateien) {
    if (dateien == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "dateien");
    SetData("Orvane.Dateien", Dateiliste(std::make_shared<const std::vector<std::shared_ptr<const Datei>>>(*dateien)));
}

DataObject::Dateiliste DataObject::GetDateien() const {
    if (auto l = Gelesen<Dateiliste>(GetData("Orvane.Dateien"))) return l;
    static const Dateiliste leer = std::make_shared<const std::vector<std::shared_ptr<const Datei>>>();
    return leer;
}

void DataObject::SetAdressen(const std::vector<std::string>* adressen) {
    if (adressen == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "adressen");
    SetData("Orvane.Adressen", DataObject::Liste(std::make_shared<const std::vector<std::string>>(*adressen)));
}

DataObject::Liste DataObject::GetAdressen() const {
    auto l = Gelesen<DataObject::Liste>(GetData("Orvane.Adressen"));
    return l ? l : LeereListe();
}

DataObject::Liste DataObject::AlleDateipfade() const {
    const auto dateien = GetDateien();
    auto alle = std::make_shared<std::vector<std::string>>(*GetFiles());
    const std::size_t n = alle->size();
    for (const auto& d : *dateien) {
        const std::string* p = d ? d->Pfad() : nullptr;
        // Only the first n entries, those from GetFiles, are searched. With files {/a} and entries
        // /a, /b, /b the result is /a, /b, /b.
        if (p != nullptr && std::find(alle->begin(), alle->begin() + static_cast<std::ptrdiff_t>(n), *p) ==
                                alle->begin() + static_cast<std::ptrdiff_t>(n))
            alle->push_back(*p);
    }
    return alle;
}

bool DataObject::HatSystemformat() const {
    if (GetVersprechen()) return true;
    if (GetText()) return true;
    if (!AlleDateipfade()->empty()) return true;
    // An empty text already counted above, whereas empty lists do not count, nor does a file list
    // holding only markers.
    if (!GetAdressen()->empty()) return true;
    const auto* html = GetData("text/html");
    return html != nullptr && std::any_cast<std::string>(html) != nullptr;
}

}  // namespace orvane::ui
