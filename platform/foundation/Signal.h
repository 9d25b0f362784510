#pragma once

#include "platform/foundation/Connection.h"
#include "platform/foundation/Lifetime.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// A small synchronous signal. Slots run in the order they connected. During
// an emission a slot connected meanwhile waits for the next one, and a slot
// disconnected meanwhile (by itself or another) is not called any more. The
// signal may even be destroyed by one of its slots: the rest are skipped.
//
//   Signal<int> changed;
//   changed.connect(lifetime, [this](int v) { ... });   // ends with `lifetime`
//   changed.fire(3);
//
// Not copyable or movable: connections refer to this one signal.
template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() : state_(std::make_shared<State>()) {}
    ~Signal() { disconnectAll(); }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(Slot slot) {
        auto entry = std::make_shared<Entry>(state_, std::move(slot));
        state_->entries.push_back(entry);
        return Connection(entry);
    }

    // Connects until `lifetime` ends.
    Connection connect(Lifetime& lifetime, Slot slot) {
        Connection c = connect(std::move(slot));
        c.bindTo(lifetime);
        return c;
    }

    void fire(const Args&... args) const {
        auto state = state_;  // a slot may destroy this signal
        Emitting guard(*state);
        const std::size_t count = state->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto entry = state->entries[i];  // kept alive while it runs
            if (entry->active) entry->slot(args...);
        }
    }

    void disconnectAll() {
        for (auto& entry : state_->entries) entry->active = false;
        if (state_->emitting > 0) {
            state_->dirty = true;
        } else {
            state_->entries.clear();
        }
    }

    std::size_t slotCount() const {
        std::size_t n = 0;
        for (const auto& entry : state_->entries) n += entry->active ? 1 : 0;
        return n;
    }

private:
    struct Entry;
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int emitting = 0;
        bool dirty = false;

        void compact() {
            std::erase_if(entries, [](const auto& e) { return !e->active; });
            dirty = false;
        }
    };

    struct Entry final : Connection::Link {
        Entry(const std::shared_ptr<State>& s, Slot f) : state(s), slot(std::move(f)) {}
        void disconnect() override {
            if (!active) return;
            active = false;
            auto s = state.lock();
            if (!s) return;
            if (s->emitting > 0) {
                s->dirty = true;  // erase once no emission walks the list
            } else {
                s->compact();
            }
        }
        bool connected() const override { return active && !state.expired(); }

        std::weak_ptr<State> state;
        Slot slot;
        bool active = true;
    };

    struct Emitting {
        explicit Emitting(State& s) : state(s) { ++state.emitting; }
        ~Emitting() {
            if (--state.emitting == 0 && state.dirty) state.compact();
        }
        State& state;
    };

    std::shared_ptr<State> state_;
};
