#include "question/MoreQuestionDetailViewController.h"

std::shared_ptr<MoreQuestionDetailViewController> MoreQuestionDetailViewController::create() {
    return std::shared_ptr<MoreQuestionDetailViewController>(new MoreQuestionDetailViewController());
}

MoreQuestionDetailViewController::MoreQuestionDetailViewController() = default;
MoreQuestionDetailViewController::~MoreQuestionDetailViewController() = default;
