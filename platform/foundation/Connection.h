#pragma once

#include <memory>

class Lifetime;

// A handle to one registration (a signal slot, a notification observer).
// Copies share the registration; dropping a handle does not disconnect it.
// Once the signal or centre it came from is gone every call is a no-op.
class Connection {
public:
    // What a signal or centre keeps for one registration.
    class Link {
    public:
        virtual ~Link() = default;
        virtual void disconnect() = 0;
        virtual bool connected() const = 0;
    };

    Connection() = default;
    explicit Connection(std::weak_ptr<Link> link) : link_(std::move(link)) {}

    // Stops further calls, also when it happens while the slot is running.
    void disconnect() const;
    bool connected() const;

    // Disconnects when `lifetime` ends. Returns the same connection.
    const Connection& bindTo(Lifetime& lifetime) const;

private:
    std::weak_ptr<Link> link_;
};
