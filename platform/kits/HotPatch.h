#pragma once

#include <memory>

class QString;

// The hot-patch client. The app starts it with its service key and asks it to
// synchronise at launch. Ours never downloads or runs code: both calls are only
// recorded, so a build cannot be changed from outside after it ships.
class HotPatch {
public:
    virtual ~HotPatch();

    virtual void start(const QString& key) = 0;
    virtual void sync() = 0;

    // The app's client, a LocalHotPatch until something else is installed.
    static std::shared_ptr<HotPatch> shared();
    static void setShared(std::shared_ptr<HotPatch> kit);
};
