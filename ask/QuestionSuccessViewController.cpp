/*
 * Builds the success view when the view loads and forwards each of its three taps to the owner's
 * block of the same role. Each block gets this screen, and a platform choice also gets the chosen
 * type.
 */
#include "ask/QuestionSuccessViewController.h"

#include "ask/views/QuestionSuccessView.h"
#include "platform/foundation/WeakGuard.h"

// Uses new because the constructor is protected and out of reach of std::make_shared.
std::shared_ptr<QuestionSuccessViewController> QuestionSuccessViewController::create() {
    return std::shared_ptr<QuestionSuccessViewController>(new QuestionSuccessViewController());
}

QuestionSuccessViewController::QuestionSuccessViewController() = default;

void QuestionSuccessViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    successView_ = QuestionSuccessView::create(view()->bounds());
    successView_->againBlock = weakGuard(shared_from_this(), [this] {
        // If the owner never set a block, the tap does nothing.
        if (againBlock)
            againBlock(std::static_pointer_cast<QuestionSuccessViewController>(shared_from_this()));
    });
    successView_->lookQuestionBlock = weakGuard(shared_from_this(), [this] {
        if (lookQuestionBlock)
            lookQuestionBlock(std::static_pointer_cast<QuestionSuccessViewController>(shared_from_this()));
    });
    successView_->selectedClitenTypeBlock = weakGuard(shared_from_this(), [this](quint64 type) {
        if (selectedClitenTypeBlock)
            selectedClitenTypeBlock(
                std::static_pointer_cast<QuestionSuccessViewController>(shared_from_this()), type);
    });
    successView_->showInView(view());
}
