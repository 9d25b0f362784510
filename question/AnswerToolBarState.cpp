/*
 * Keeps at most one tool bar open by remembering its index path in `main_` or `secondary_`. It
 * opens or closes a bar by flipping the model's `showToolView` flag, and setting `viewHeight` to
 * -1 has the row's height asked for again. Each toggle first closes a different bar that is open,
 * then flips the flag and runs `reload`. Only after that does it record or forget the path,
 * following the new flag.
 */
#include "question/AnswerToolBarState.h"

#include "api/records/MainAnswerModel.h"
#include "api/records/SecondaryAnswerModel.h"

AnswerToolBarState::AnswerToolBarState(AnswerAt answerAt) : answerAt_(std::move(answerAt)) {}

void AnswerToolBarState::reset() {
    if (main_) {
        if (const auto answer = answerAt_(main_->section())) {
            answer->showToolView = !answer->showToolView;
            // A height of -1 has the row measured again at the next reload.
            answer->viewHeight = -1;
        }
        main_.reset();
    }
    if (secondary_) {
        const auto answer = answerAt_(secondary_->section());
        const qint64 row = secondary_->row();
        // A deletion may have taken the row away.
        if (answer && row >= 0 && row < answer->answerSecondaryVos.size()) {
            const auto& reply = answer->answerSecondaryVos.at(row);
            reply->showToolView = !reply->showToolView;
            reply->viewHeight = -1;
        }
        secondary_.reset();
    }
}

bool AnswerToolBarState::toggleMainAnswer(qint64 section, const std::function<void()>& reload) {
    if (!answerAt_(section)) return false;
    const IndexPath path(section, 0);
    // Example: with `main_` at (2,0), toggling section 3 closes section 2 first and then opens 3.
    // Toggling section 2 again skips `reset` and simply closes it.
    if (secondary_ || (main_ && *main_ != path)) reset();
    const auto answer = answerAt_(section);
    answer->showToolView = !answer->showToolView;
    answer->viewHeight = -1;
    if (reload) reload();
    if (answer->showToolView)
        main_ = path;
    else
        main_.reset();
    return true;
}

bool AnswerToolBarState::toggleReply(const IndexPath& indexPath, const std::function<void()>& reload) {
    const auto answer = answerAt_(indexPath.section());
    // A missing answer or an out-of-range row returns false and leaves all state untouched.
    if (!answer || indexPath.row() < 0 || indexPath.row() >= answer->answerSecondaryVos.size()) return false;
    if (main_ || (secondary_ && *secondary_ != indexPath)) reset();
    const auto reply = answer->answerSecondaryVos.at(indexPath.row());
    reply->showToolView = !reply->showToolView;
    reply->viewHeight = -1;
    if (reload) reload();
    if (reply->showToolView)
        secondary_ = indexPath;
    else
        secondary_.reset();
    return true;
}
