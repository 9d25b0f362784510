#include "ask/QuestionSuccessViewController.h"

#include "ask/views/QuestionSuccessView.h"

std::shared_ptr<QuestionSuccessViewController> QuestionSuccessViewController::create() {
    return std::shared_ptr<QuestionSuccessViewController>(new QuestionSuccessViewController());
}

QuestionSuccessViewController::QuestionSuccessViewController() = default;

void QuestionSuccessViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    successView_ = QuestionSuccessView::create(view()->bounds());
    std::weak_ptr<QuestionSuccessViewController> weak =
        std::static_pointer_cast<QuestionSuccessViewController>(shared_from_this());
    successView_->againBlock = [weak] {
        auto screen = weak.lock();
        if (screen && screen->againBlock) screen->againBlock(screen);
    };
    successView_->lookQuestionBlock = [weak] {
        auto screen = weak.lock();
        if (screen && screen->lookQuestionBlock) screen->lookQuestionBlock(screen);
    };
    successView_->selectedClitenTypeBlock = [weak](quint64 type) {
        auto screen = weak.lock();
        if (screen && screen->selectedClitenTypeBlock) screen->selectedClitenTypeBlock(screen, type);
    };
    successView_->showInView(view());
}
