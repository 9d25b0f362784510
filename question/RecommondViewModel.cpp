/*
 * Makes a shared recommended item by copying the three strings unchanged into a new instance; no
 * argument is checked.
 */
#include "question/RecommondViewModel.h"

std::shared_ptr<RecommondViewModel> RecommondViewModel::create(const QString& contentId, const QString& title,
                                                               const QString& content) {
    auto model = std::make_shared<RecommondViewModel>();
    model->contentId = contentId;
    model->title = title;
    model->content = content;
    return model;
}
