#pragma once

#include <functional>
#include <vector>

// Ends with its owner: at destruction it runs its teardown callbacks, newest
// first, so what was set up last is undone first. Observers, signal slots and
// other registrations are bound to one so that a destroyed object is never
// called back. Declare it as the owner's last member: it then ends before the
// members its callbacks may touch.
//
// Neither copyable nor movable: what is bound to it belongs to one owner.
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // Adds a teardown to run when the lifetime ends (or at reset()).
    void add(std::function<void()> teardown);

    // Runs every teardown now, newest first, and starts over empty. A teardown
    // added while this runs is run too.
    void reset();

    bool empty() const { return teardowns_.empty(); }

private:
    std::vector<std::function<void()>> teardowns_;
};
