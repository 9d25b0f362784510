#pragma once
#include "shell/RankScreen.h"
#include "widgets/screens/ViewPagerController.h"

// The user and role rankings: a pager that knows which ranking it shows and
// has no pages yet.
class RankViewController : public ViewPagerController, public RankScreen {
public:
    static std::shared_ptr<RankViewController> create();
    ~RankViewController() override;

    static constexpr int userRank = 1;
    static constexpr int roleRank = 2;

    int currentRankType() const override { return rankType_; }
    void setCurrentRankType(int type) override { rankType_ = type; }

protected:
    RankViewController();

private:
    int rankType_ = 0;
};
