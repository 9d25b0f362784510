#include "platform/foundation/Lifetime.h"

Lifetime::~Lifetime() {
    reset();
}

void Lifetime::add(std::function<void()> teardown) {
    if (teardown) teardowns_.push_back(std::move(teardown));
}

void Lifetime::reset() {
    // Pop before running: a teardown may add another one or reset us again.
    while (!teardowns_.empty()) {
        auto teardown = std::move(teardowns_.back());
        teardowns_.pop_back();
        teardown();
    }
}
