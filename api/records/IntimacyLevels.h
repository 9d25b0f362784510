#pragma once

#include <QtCore/QtGlobal>
#include <array>

// Intimacy rewards: one per level, earned at these points.
namespace intimacy {

inline constexpr std::array<qint64, 4> kLevelScores = {20, 200, 400, 1000};

// True when some level is reached but its reward not yet claimed.
// `claimed` holds level_1 .. level_4.
constexpr bool hasRewardToClaim(qint64 totalScore, const std::array<bool, 4>& claimed) {
    for (size_t i = 0; i < kLevelScores.size(); ++i)
        if (!claimed[i] && totalScore >= kLevelScores[i]) return true;
    return false;
}

}  // namespace intimacy
