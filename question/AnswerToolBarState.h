#pragma once
#include "platform/foundation/IndexPath.h"

#include <QtCore/QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class MainAnswerModel;

// Which tool bar of a page of answers is open: at most one, either a main
// answer's (its section, row 0) or a reply's. Opening one closes the other;
// each change asks for the row's height again.
class AnswerToolBarState {
public:
    // The main answer heading a section, null for a section without one.
    using AnswerAt = std::function<std::shared_ptr<MainAnswerModel>(qint64 section)>;

    explicit AnswerToolBarState(AnswerAt answerAt);

    std::optional<IndexPath> mainAnswerExpandIndexPath() const { return main_; }
    std::optional<IndexPath> secondaryAnswerExpandIndexPath() const { return secondary_; }

    // Closes the open tool bar and forgets it; a place that has gone with a
    // reload is only forgotten.
    void reset();
    // Opens or closes the main answer's tool bar of `section`, running
    // `reload` once the answer has changed; false for no such answer.
    bool toggleMainAnswer(qint64 section, const std::function<void()>& reload);
    // The same for a reply's tool bar.
    bool toggleReply(const IndexPath& indexPath, const std::function<void()>& reload);
    // Forgets an open reply's tool bar whose row has gone.
    void forgetReply() { secondary_.reset(); }

private:
    AnswerAt answerAt_;
    std::optional<IndexPath> main_;
    std::optional<IndexPath> secondary_;
};
