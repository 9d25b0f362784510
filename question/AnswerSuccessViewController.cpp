#include "question/AnswerSuccessViewController.h"

#include "platform/foundation/TypeRegistry.h"
#include "question/views/AnswerSuccessView.h"

std::shared_ptr<AnswerSuccessViewController> AnswerSuccessViewController::create() {
    return std::shared_ptr<AnswerSuccessViewController>(new AnswerSuccessViewController());
}

AnswerSuccessViewController::AnswerSuccessViewController() = default;

void AnswerSuccessViewController::registerTypes() {
    BaseViewController::registerTypes();
    if (!TypeRegistry::contains(QStringLiteral("AnswerSuccessViewController")))
        registerType<AnswerSuccessViewController, BaseViewController>("AnswerSuccessViewController",
                                                                      "BaseViewController");
}

std::shared_ptr<AnswerSuccessViewController> AnswerSuccessViewController::self() {
    return std::static_pointer_cast<AnswerSuccessViewController>(shared_from_this());
}

void AnswerSuccessViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    successView_ = AnswerSuccessView::create(view()->bounds());
    std::weak_ptr<AnswerSuccessViewController> weak = self();
    successView_->selectedClitenTypeBlock = [weak](quint64 type) {
        auto screen = weak.lock();
        if (screen && screen->selectedClitenTypeBlock) screen->selectedClitenTypeBlock(screen, type);
    };
    successView_->selectedBackBlock = [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->dismiss(true);
        if (screen->backBlock) screen->backBlock(screen);
    };
    successView_->showInView(view());
}
