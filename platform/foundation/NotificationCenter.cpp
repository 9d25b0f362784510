/*
 * Keeps per-name observer lists in shared state, which the centre, each observer (weakly) and each
 * running post reference, and delivers posts synchronously on the main thread. While any post
 * runs, a counter defers list edits: disconnecting marks the observer inactive and sets a dirty
 * flag. The outermost post then compacts the lists when it ends. Because observers hold the state
 * only weakly, disconnecting after the centre is gone does nothing.
 */
#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/Lifetime.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <vector>

namespace {

// A debug-only check; it passes when no application object exists.
void assertMainThread() {
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        "NotificationCenter", "used off the main thread");
}

}  // namespace

// One registration, serving both as the list entry and as the link a Connection controls.
struct NotificationCenter::Observer final : Connection::Link {
    std::weak_ptr<State> state;
    QString name;
    const void* senderIdentity = nullptr;  // null: any sender
    std::weak_ptr<const void> sender;
    Handler handler;
    bool active = true;

    // A filtered observer whose sender has expired matches nothing, even if a new object later
    // takes the same address.
    bool wants(const Notification& note) const {
        if (!active) return false;
        if (!senderIdentity) return true;
        return !sender.expired() && note.sender() == senderIdentity;
    }

    void disconnect() override;
    bool connected() const override { return active && !state.expired(); }
};

struct NotificationCenter::State {
    using List = std::vector<std::shared_ptr<Observer>>;
    // Lists are shared so that a post keeps walking its list while handlers
    // add observers of other names.
    QHash<QString, std::shared_ptr<List>> byName;
    // Depth of posts in progress, nested posts included.
    int posting = 0;
    bool dirty = false;

    // Outside any post, the entry is erased at once and an emptied list leaves the hash.
    void remove(const Observer& observer) {
        if (posting > 0) {
            dirty = true;  // drop it once no post walks the lists
            return;
        }
        auto it = byName.find(observer.name);
        if (it == byName.end()) return;
        std::erase_if(**it, [&](const auto& o) { return o.get() == &observer; });
        if ((*it)->empty()) byName.erase(it);
    }

    // Drops every inactive observer, and every list left empty.
    void compact() {
        dirty = false;
        for (auto it = byName.begin(); it != byName.end();) {
            std::erase_if(**it, [](const auto& o) { return !o->active; });
            it = (*it)->empty() ? byName.erase(it) : std::next(it);
        }
    }
};

void NotificationCenter::Observer::disconnect() {
    if (!active) return;
    active = false;
    if (auto s = state.lock()) s->remove(*this);
    // Release what the handler captured, unless it is running right now.
    if (auto s = state.lock(); !s || s->posting == 0) handler = nullptr;
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<State>()) {}

// A post still running keeps the state through its own reference; marking every observer inactive
// stops it calling more handlers and makes their connections report disconnected.
NotificationCenter::~NotificationCenter() {
    for (const auto& list : std::as_const(state_->byName))
        for (const auto& o : *list) o->active = false;
}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

Connection NotificationCenter::addObserver(Lifetime& observer, const QString& name, Handler handler) {
    return add(observer, name, nullptr, {}, std::move(handler));
}

Connection NotificationCenter::add(Lifetime& observer, const QString& name, const void* senderIdentity,
                                   std::weak_ptr<const void> sender, Handler handler) {
    assertMainThread();
    auto o = std::make_shared<Observer>();
    o->state = state_;
    o->name = name;
    o->senderIdentity = senderIdentity;
    o->sender = std::move(sender);
    o->handler = std::move(handler);
    // operator[] inserts a null entry for a new name; the next line fills it.
    auto& list = state_->byName[name];
    if (!list) list = std::make_shared<State::List>();
    list->push_back(o);
    Connection c(o);
    c.bindTo(observer);
    return c;
}

void NotificationCenter::post(const QString& name, NotificationObject object, QVariantMap userInfo) {
    post(Notification(name, std::move(object), std::move(userInfo)));
}

void NotificationCenter::post(const Notification& notification) {
    assertMainThread();
    auto state = state_;  // a handler may destroy this centre
    // An unknown name yields a null list, and the post ends there.
    auto list = state->byName.value(notification.name);
    if (!list) return;

    // Only the outermost post compacts: compacting earlier would shift the indexes an outer post
    // is still walking.
    struct Posting {
        explicit Posting(State& s) : state(s) { ++state.posting; }
        ~Posting() {
            if (--state.posting == 0 && state.dirty) state.compact();
        }
        State& state;
    } posting(*state);

    // Observers appended during this post lie past `count` and wait for the next.
    const std::size_t count = list->size();
    for (std::size_t i = 0; i < count; ++i) {
        auto o = (*list)[i];  // kept alive while its handler runs
        // wants() is checked at each observer's turn, so an observer disconnected by an earlier
        // handler in this post is skipped.
        if (o->wants(notification) && o->handler) o->handler(notification);
    }
}

// Counts only active observers, so disconnected ones awaiting compaction are not included.
std::size_t NotificationCenter::observerCount(const QString& name) const {
    auto list = state_->byName.value(name);
    if (!list) return 0;
    std::size_t n = 0;
    for (const auto& o : *list) n += o->active ? 1 : 0;
    return n;
}
