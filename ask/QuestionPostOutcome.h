#pragma once
#include <memory>

class BaseViewController;
class QuestionSaveResult;

// What an asking screen shows and where it goes once its question is sent.
class QuestionPostOutcome {
public:
    QuestionPostOutcome() = delete;

    // A refused question: the server's message (its own, else the system
    // block's), else "发布失败", for 1 s in the middle of the screen.
    static void toastRefusal(const std::shared_ptr<QuestionSaveResult>& result);
    // A sent question, whatever became of its screen: the lists hear of it
    // and the review toast shows.
    static void announceSent();
    // Back to the screen that opened the asking one while that is still on
    // the stack, else to the root.
    static void popToSourceOrRoot(BaseViewController& screen);
};
