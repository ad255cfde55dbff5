#pragma once

// The member table of a JSON object: members stay in the order they were added (the writers and
// the files people read rely on it), and a key is found without walking the members once an
// object has more than a few of them. A plain ordered list makes reading an object of n members
// take n² comparisons, because the parser looks each new key up before adding it; past
// `Schwelle` members a hash index from key to position sits beside the list. The index is built
// and kept only by the mutating calls, so lookups on a shared constant document only read it; a
// small object carries only an empty pointer for it.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <nlohmann/ordered_map.hpp>

namespace orvane::plattform {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct JsonTabelle : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    static_assert(std::is_same_v<Key, std::string>, "JSON keys are strings");

    using Basis = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Container = typename Basis::Container;
    using key_type = Key;
    using mapped_type = T;
    using iterator = typename Basis::iterator;
    using const_iterator = typename Basis::const_iterator;
    using size_type = typename Basis::size_type;
    using value_type = typename Basis::value_type;

    // Up to this many members a walk is as fast as a hash and costs no memory.
    static constexpr size_type Schwelle = 32;

    JsonTabelle() = default;
    JsonTabelle(const JsonTabelle& andere) : Basis(andere), index_(Kopie(andere.index_)) {}
    JsonTabelle(JsonTabelle&&) noexcept = default;
    JsonTabelle& operator=(const JsonTabelle& andere) {
        if (this != &andere) {
            Basis::operator=(andere);
            index_ = Kopie(andere.index_);
        }
        return *this;
    }
    JsonTabelle& operator=(JsonTabelle&&) noexcept = default;
    ~JsonTabelle() = default;
    explicit JsonTabelle(const Allocator& alloc) : Basis(alloc) {}
    template <class It>
    JsonTabelle(It first, It last, const Allocator& alloc = Allocator()) : Basis(alloc) {
        insert(first, last);
    }
    JsonTabelle(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Basis(alloc) {
        insert(init.begin(), init.end());
    }

    template <class KeyType>
    std::pair<iterator, bool> emplace(KeyType&& key, T&& t) {
        const auto gefunden = find(key);
        if (gefunden != this->end()) return {gefunden, false};
        Container::emplace_back(std::forward<KeyType>(key), std::move(t));
        Aufgenommen();
        return {std::prev(this->end()), true};
    }

    template <class KeyType>
    T& operator[](KeyType&& key) {
        return emplace(std::forward<KeyType>(key), T{}).first->second;
    }
    template <class KeyType>
    const T& operator[](KeyType&& key) const {
        return at(std::forward<KeyType>(key));
    }

    template <class KeyType>
    T& at(const KeyType& key) {
        const auto gefunden = find(key);
        if (gefunden == this->end()) throw std::out_of_range("key not found");
        return gefunden->second;
    }
    template <class KeyType>
    const T& at(const KeyType& key) const {
        const auto gefunden = find(key);
        if (gefunden == this->end()) throw std::out_of_range("key not found");
        return gefunden->second;
    }

    template <class KeyType>
    size_type count(const KeyType& key) const {
        return find(key) == this->end() ? 0 : 1;
    }

    template <class KeyType>
    iterator find(const KeyType& key) {
        return this->begin() + Stelle(std::string_view(key));
    }
    template <class KeyType>
    const_iterator find(const KeyType& key) const {
        return this->begin() + Stelle(std::string_view(key));
    }

    template <class KeyType, std::enable_if_t<!std::is_convertible_v<KeyType, const_iterator>, int> = 0>
    size_type erase(const KeyType& key) {
        const auto gefunden = find(key);
        if (gefunden == this->end()) return 0;
        erase(gefunden);
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        const auto weiter = Basis::erase(first, last);
        NeuIndizieren();
        return weiter;
    }

    void clear() noexcept {
        Container::clear();
        index_.reset();
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) {
        const auto gefunden = find(value.first);
        if (gefunden != this->end()) return {gefunden, false};
        Container::push_back(value);
        Aufgenommen();
        return {std::prev(this->end()), true};
    }
    template <class InputIt, class = typename Basis::template require_input_iter<InputIt>>
    void insert(InputIt first, InputIt last) {
        for (auto it = first; it != last; ++it) insert(*it);
    }

private:
    struct Streuung {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    using Index = std::unordered_map<std::string, size_type, Streuung, std::equal_to<>>;

    static std::unique_ptr<Index> Kopie(const std::unique_ptr<Index>& index) {
        return index ? std::make_unique<Index>(*index) : nullptr;
    }

    // The position of the key, or the member count when it is missing.
    size_type Stelle(std::string_view key) const {
        if (index_) {
            const auto gefunden = index_->find(key);
            return gefunden == index_->end() ? this->size() : gefunden->second;
        }
        for (size_type i = 0; i < this->size(); ++i)
            if (Container::operator[](i).first == key) return i;
        return this->size();
    }

    // After a member was appended at the end.
    void Aufgenommen() {
        if (index_) index_->emplace(this->back().first, this->size() - 1);
        else if (this->size() > Schwelle) NeuIndizieren();
    }

    void NeuIndizieren() {
        index_.reset();
        if (this->size() <= Schwelle) return;
        index_ = std::make_unique<Index>();
        index_->reserve(this->size());
        for (size_type i = 0; i < this->size(); ++i) index_->emplace(Container::operator[](i).first, i);
    }

    std::unique_ptr<Index> index_;
};

}  // namespace orvane::plattform
