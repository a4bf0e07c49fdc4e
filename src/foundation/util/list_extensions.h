// Picking from lists: a random element, the elements of one list in turn, and shuffling. Random
// numbers come from the world's shared generator, so a seeded run picks the same way again.
//
// The in-turn position belongs to a TurnList object, not to an address: the lists that a caller
// keeps (the music cues of the configuration, a character's voice-line sets) are TurnLists, and a
// list destroyed can never hand its position to another one made where it was. A copy of a TurnList
// is the same list (it shares the position, as copies of the configuration hand out the same music
// in turn); a list built anew, even with equal contents, has a position of its own.
#pragma once

#include "engine/scene/world.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nuppi {

namespace detail {
// A list's in-turn position, valid only while its generation is the current one.
struct TurnPosition {
    int index = -1;
    uint64_t generation = 0;
};
uint64_t TurnGeneration();
} // namespace detail

template <class T>
class TurnList {
public:
    TurnList() = default;
    TurnList(std::initializer_list<T> items) : m_items(items) {}
    explicit TurnList(std::vector<T> items) : m_items(std::move(items)) {}
    TurnList(const TurnList&) = default;
    TurnList& operator=(const TurnList&) = default;
    // A moved-from list is empty and starts a turn of its own.
    TurnList(TurnList&& o) noexcept
        : m_items(std::move(o.m_items)), m_turn(std::exchange(o.m_turn, Fresh())) {}
    TurnList& operator=(TurnList&& o) noexcept {
        if (this != &o) {
            m_items = std::move(o.m_items);
            m_turn = std::exchange(o.m_turn, Fresh());
        }
        return *this;
    }

    const std::vector<T>& items() const { return m_items; }
    std::vector<T>& items() { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const T& operator[](size_t i) const { return m_items[i]; }
    T& operator[](size_t i) { return m_items[i]; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    // Equal contents; whether two lists share a turn does not count.
    bool operator==(const TurnList& o) const { return m_items == o.m_items; }

    detail::TurnPosition& turn() const { return *m_turn; }

private:
    static std::shared_ptr<detail::TurnPosition> Fresh() {
        return std::make_shared<detail::TurnPosition>();
    }
    std::vector<T> m_items;
    std::shared_ptr<detail::TurnPosition> m_turn = Fresh();
};

class ListExtensions {
public:
    // A uniformly random element; the type's empty value for an empty list.
    template <class T>
    static T Pick(const std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        return list[static_cast<size_t>(Rng().Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T Pick(const TurnList<T>& list) {
        return Pick(list.items());
    }

    // The next element in turn: the first on the first call, again the first after the last.
    // An empty list is a caller error (std::out_of_range).
    template <class T>
    static const T& Next(const TurnList<T>& list) {
        if (list.empty()) {
            throw std::out_of_range("ListExtensions::Next - empty list");
        }
        detail::TurnPosition& turn = list.turn();
        if (turn.index < 0 || turn.generation != detail::TurnGeneration()) {
            turn.index = 0;
            turn.generation = detail::TurnGeneration();
        } else {
            turn.index = (turn.index + 1) % static_cast<int>(list.size());
        }
        return list[static_cast<size_t>(turn.index)];
    }

    // Shuffles in place (from the last element down) and gives the list back.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = Rng().Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
        return list;
    }

    // Forgets every list's in-turn position: each starts again at its first element.
    static void Clear();

private:
    static Random& Rng() { return World::Current().random(); }
};

} // namespace nuppi
