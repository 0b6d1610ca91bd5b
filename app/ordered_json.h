// The object type of every JSON document the program reads: members keep
// the order of the file (as the files need) and a hash index finds a key in
// constant time. The library's own ordered map searches its keys one by one
// on every insert, so reading an object of n members took n² steps.
//
// Members are pairs with a constant key, which the vector cannot move
// without the risk of a throw, so its own growth copied every member, and
// with it every object nested in one, at each doubling: reading a wide
// object inside a growing one copied it again and again. Growth here copies
// only the keys and moves the values. The index holds positions, hashed
// with a per-process secret (a file's keys cannot be chosen to collide).
#pragma once

#include "app/keyed_hash.h"

#include <nlohmann/json.hpp>
#include <nlohmann/ordered_map.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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
        const std::string_view name = asKey(key);
        const uint64_t         hash = hashOf(name);
        if (const size_t at = locate(name, hash); at != NONE)
            return {this->begin() + std::ptrdiff_t(at), false};
        makeRoom();
        Container::emplace_back(std::forward<K>(key), std::move(t));
        noteLast(hash);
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
        const std::string_view name = asKey(key);
        const size_t           at   = locate(name, hashOf(name));
        return at == NONE ? this->end() : this->begin() + std::ptrdiff_t(at);
    }
    template<class K>
    const_iterator find(const K& key) const
    {
        const std::string_view name = asKey(key);
        const size_t           at   = locate(name, hashOf(name));
        return at == NONE ? this->end() : this->begin() + std::ptrdiff_t(at);
    }
    template<class K>
    size_type count(const K& key) const
    {
        return find(key) == this->end() ? 0 : 1;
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
        m_slots.clear();
    }

    IndexedOrderedMap(const IndexedOrderedMap& other) : Base(other), m_slots(other.m_slots) {}
    IndexedOrderedMap(IndexedOrderedMap&& other) noexcept
        : Base(std::move(other)), m_slots(std::move(other.m_slots))
    {
        other.m_slots.clear();
    }
    IndexedOrderedMap& operator=(const IndexedOrderedMap& other)
    {
        if (this != &other)
        {
            IndexedOrderedMap copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    IndexedOrderedMap& operator=(IndexedOrderedMap&& other) noexcept
    {
        Base::operator=(std::move(other));
        m_slots = std::move(other.m_slots);
        other.m_slots.clear();
        return *this;
    }

private:
    static constexpr size_t NONE = size_t(-1);
    // Below this many members a scan is cheaper than an index.
    static constexpr size_t INDEXED_FROM = 8;

    template<class K>
    static std::string_view asKey(const K& key)
    {
        return std::string_view(key);
    }
    // The member at a position (operator[] here takes a key).
    const value_type& member(size_t i) const { return Container::operator[](i); }
    static uint64_t hashOf(std::string_view name) { return keyedHash(name.data(), name.size()); }

    // A slot: the member's position plus one in the low half (0: empty),
    // the hash's high half above it, to skip most other keys unread.
    static uint64_t tagOf(uint64_t hash) { return hash & 0xFFFFFFFF00000000ull; }

    size_t locate(std::string_view name, uint64_t hash) const
    {
        if (m_slots.empty())
        {
            for (size_t i = 0; i < this->size(); ++i)
                if (std::string_view(member(i).first) == name)
                    return i;
            return NONE;
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask)
        {
            const uint64_t slot = m_slots[i];
            if (slot == 0)
                return NONE;
            const size_t at = size_t(slot & 0xFFFFFFFFu) - 1;
            if ((slot & 0xFFFFFFFF00000000ull) == tagOf(hash) && std::string_view(member(at).first) == name)
                return at;
        }
    }

    void place(size_t at, uint64_t hash)
    {
        const size_t mask = m_slots.size() - 1;
        size_t       i    = size_t(hash) & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        m_slots[i] = tagOf(hash) | uint64_t(at + 1);
    }

    // The member just appended: indexed once there are enough of them, the
    // index at most half full.
    void noteLast(uint64_t hash)
    {
        const size_t n = this->size();
        if (n < INDEXED_FROM)
            return;
        if (m_slots.empty() || 2 * n > m_slots.size())
            reindex();
        else
            place(n - 1, hash);
    }

    void reindex()
    {
        const size_t n = this->size();
        if (n < INDEXED_FROM)
        {
            std::vector<uint64_t>().swap(m_slots);
            return;
        }
        if (n >= 0xFFFFFFFFu)
            throw std::length_error("too many members in one JSON object");
        size_t size = 16;
        while (size < 2 * n)
            size *= 2;
        m_slots.assign(size, 0);
        for (size_t i = 0; i < n; ++i)
            place(i, hashOf(member(i).first));
    }

    // Room for one more member without the vector's own growth: the keys
    // are copied into a larger vector (which may throw and leaves this one
    // whole), then the values are moved over, which cannot throw.
    void makeRoom()
    {
        if (this->size() < this->capacity())
            return;
        Container larger(this->get_allocator());
        larger.reserve(this->capacity() == 0 ? 1 : 2 * this->capacity());
        for (const value_type& member : *this)
            larger.emplace_back(std::piecewise_construct, std::forward_as_tuple(member.first), std::forward_as_tuple());
        static_assert(std::is_nothrow_move_assignable_v<T>, "values are moved without a throw");
        for (size_t i = 0; i < larger.size(); ++i)
            larger[i].second = std::move(this->Container::operator[](i).second);
        Container::swap(larger);
    }

    std::vector<uint64_t> m_slots;
};

// Every JSON document the program reads and writes: configuration files and
// the settings file.
using OrderedJson = nlohmann::basic_json<IndexedOrderedMap>;

} // namespace Utility
