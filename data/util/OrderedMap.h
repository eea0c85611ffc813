#pragma once
// An insertion-ordered dictionary: enumeration visits the entries in the
// order in which they were added, which is the order the save files store
// them in (game tables on the Protocol Buffers road, dictionaries of the JSON
// records). Replacing the value of an existing key keeps its position.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tarnwick::LocalData {

template <typename Key, typename Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using Entry = std::pair<Key, Value>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool ContainsKey(const Key& key) const { return index_.count(key) != 0; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // The value of a key; nullptr when the key is absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // The value of a key; throws std::out_of_range when absent.
    Value& At(const Key& key) {
        if (Value* v = Find(key)) return *v;
        throw std::out_of_range("key not in the table");
    }
    const Value& At(const Key& key) const {
        if (const Value* v = Find(key)) return *v;
        throw std::out_of_range("key not in the table");
    }

    // Adds a new entry at the end; adding a key the map already holds is an
    // error (std::invalid_argument), as for the game's dictionaries.
    Value& Add(Key key, Value value) {
        if (ContainsKey(key)) throw std::invalid_argument("an entry with the same key already exists");
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::move(key), std::move(value));
        return entries_.back().second;
    }
    // Replaces the value of an existing key in place, or adds it at the end.
    Value& Set(Key key, Value value) {
        if (Value* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Add(std::move(key), std::move(value));
    }
    // The value of a key, added default-constructed at the end when absent.
    Value& operator[](const Key& key) {
        if (Value* v = Find(key)) return *v;
        return Add(key, Value{});
    }
    bool Remove(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    void Reserve(size_t n) {
        entries_.reserve(n);
        index_.reserve(n);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
};

}  // namespace Tarnwick::LocalData
