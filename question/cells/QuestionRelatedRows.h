#pragma once
#include "platform/geometry/CGFloat.h"

#include <QtCore/QtGlobal>

#include <memory>
#include <optional>

class AnswerHeightCache;
class QuestionDetailViewController;
class RecommondViewCell;
class UITableView;
class UITableViewCell;

// The three rows below the question page's answers: the related news, the
// related questions and the advert, each an empty row when it has nothing.
// Reads what the page loaded; held by the page, holds it weakly.
class QuestionRelatedRows {
public:
    enum class Row { news, questions, advert };

    explicit QuestionRelatedRows(const std::shared_ptr<QuestionDetailViewController>& page);

    // The row of a section, counted from the first section after the answers.
    static std::optional<Row> rowAfterAnswers(qint64 offset);
    bool hasContent(Row row) const;
    std::shared_ptr<UITableViewCell> cell(UITableView& table, Row row);
    CGFloat height(UITableView& table, Row row, AnswerHeightCache& heights);
    void openNews();
    void openQuestion(qint64 index);

private:
    void fill(Row row, RecommondViewCell& cell) const;

    std::weak_ptr<QuestionDetailViewController> page_;
    bool noDataCellRegistered_ = false;
};
