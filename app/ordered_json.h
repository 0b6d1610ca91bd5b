// The object type of every JSON document the program reads: members keep
// the order of the file (as the files need) and a hash index finds a key in
// constant time. The library's own ordered map searches its keys one by one
// on every insert, so reading an object of n members took n² steps.
#pragma once

#include <nlohmann/json.hpp>
#include <nlohmann/ordered_map.hpp>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Utility {

template<class Key, class T, class IgnoredLess = std::less<Key>,
         class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedOrderedMap : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>
{
    using Base           = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Container      = typename Base::Container;
    using key_type       = Key;
    using mapped_type    = T;
    using iterator       = typename Base::iterator;
    using const_iterator = typename Base::const_iterator;
    using size_type      = typename Base::size_type;
    using value_type     = typename Base::value_type;
    using key_compare    = typename Base::key_compare;

    IndexedOrderedMap() = default;
    explicit IndexedOrderedMap(const Allocator& alloc) : Base(alloc) {}
    template<class It>
    IndexedOrderedMap(It first, It last, const Allocator& alloc = Allocator()) : Base(alloc)
    {
        insert(first, last);
    }
    IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator()) : Base(alloc)
    {
        insert(init.begin(), init.end());
    }

    template<class K>
    std::pair<iterator, bool> emplace(K&& key, T&& t)
    {
        if (auto it = find(key); it != this->end())
            return {it, false};
        Container::emplace_back(std::forward<K>(key), std::forward<T>(t));
        m_index.emplace(this->back().first, this->size() - 1);
        return {std::prev(this->end()), true};
    }

    template<class K>
    T& operator[](K&& key)
    {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template<class K>
    const T& operator[](K&& key) const
    {
        return at(std::forward<K>(key));
    }

    template<class K>
    T& at(const K& key)
    {
        const auto it = find(key);
        if (it == this->end())
            throw std::out_of_range("key not found");
        return it->second;
    }
    template<class K>
    const T& at(const K& key) const
    {
        const auto it = find(key);
        if (it == this->end())
            throw std::out_of_range("key not found");
        return it->second;
    }

    template<class K>
    iterator find(const K& key)
    {
        const auto hit = m_index.find(asKey(key));
        return hit == m_index.end() ? this->end() : this->begin() + std::ptrdiff_t(hit->second);
    }
    template<class K>
    const_iterator find(const K& key) const
    {
        const auto hit = m_index.find(asKey(key));
        return hit == m_index.end() ? this->end() : this->begin() + std::ptrdiff_t(hit->second);
    }
    template<class K>
    size_type count(const K& key) const
    {
        return m_index.count(asKey(key));
    }

    // Erasing is rare (the program never does it while reading): the index
    // is rebuilt.
    template<class K, std::enable_if_t<!std::is_convertible_v<K, const_iterator>, int> = 0>
    size_type erase(const K& key)
    {
        const auto it = find(key);
        if (it == this->end())
            return 0;
        erase(it);
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last)
    {
        const auto at = std::distance(this->begin(), first);
        Base::erase(first, last);
        reindex();
        return this->begin() + at;
    }

    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value)
    {
        T copy = value.second;
        return emplace(value.first, std::move(copy));
    }
    template<class It>
    void insert(It first, It last)
    {
        for (; first != last; ++first)
            insert(*first);
    }

    void clear() noexcept
    {
        Container::clear();
        m_index.clear();
    }

    IndexedOrderedMap(const IndexedOrderedMap& other) : Base(other) { reindex(); }
    IndexedOrderedMap(IndexedOrderedMap&& other) noexcept
        : Base(std::move(other)), m_index(std::move(other.m_index))
    {}
    IndexedOrderedMap& operator=(const IndexedOrderedMap& other)
    {
        Base::operator=(other);
        reindex();
        return *this;
    }
    IndexedOrderedMap& operator=(IndexedOrderedMap&& other) noexcept
    {
        Base::operator=(std::move(other));
        m_index = std::move(other.m_index);
        return *this;
    }

private:
    template<class K>
    static decltype(auto) asKey(const K& key)
    {
        if constexpr (std::is_same_v<K, std::string>)
            return static_cast<const std::string&>(key);
        else
            return std::string(std::string_view(key));
    }

    void reindex()
    {
        m_index.clear();
        size_t i = 0;
        for (auto it = this->begin(); it != this->end(); ++it)
            m_index.emplace(it->first, i++);
    }
    // Key to position in the vector (which a key's copy outlives: keys of
    // the vector move when it grows).
    std::unordered_map<std::string, size_t> m_index;
};

// Every JSON document the program reads and writes: configuration files and
// the settings file.
using OrderedJson = nlohmann::basic_json<IndexedOrderedMap>;

} // namespace Utility
