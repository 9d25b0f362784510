#pragma once
#include <memory>

class IndexPath;
class MainAnswerModel;
class MainAnswerHeaderView;
class QuestionDetailViewController;
class QuestionHeaderView;
class SecondaryAnswerCell;
class SecondaryAnswerModel;

// Gives the question page's header, answer headers and reply rows their
// actions. Every block holds the page weakly and does nothing once it has gone.
class QuestionPageRowWiring {
public:
    static void wireQuestionHeader(const std::shared_ptr<QuestionDetailViewController>& page,
                                   QuestionHeaderView& header);
    static void wireMainAnswerHeader(const std::shared_ptr<QuestionDetailViewController>& page,
                                     MainAnswerHeaderView& header);
    // `answer` is the reply's main answer; `indexPath` the row's place.
    static void wireReplyCell(const std::shared_ptr<QuestionDetailViewController>& page,
                              SecondaryAnswerCell& cell, const std::shared_ptr<MainAnswerModel>& answer,
                              const std::shared_ptr<SecondaryAnswerModel>& reply, const IndexPath& indexPath);
};
