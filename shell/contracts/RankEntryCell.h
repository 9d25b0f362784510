#pragma once
#include <functional>

// What the Discover screen needs of its ranking row, which it loads from the
// view resources: the handlers of its two buttons.
class RankEntryCell {
public:
    using Handler = std::function<void()>;
    virtual ~RankEntryCell() = default;
    virtual void setUserRankHandler(Handler handler) = 0;
    virtual void setRoleRankHandler(Handler handler) = 0;
};
