#pragma once
#include <QtCore/QString>

#include <memory>

class NSAttributedString;
class UIButton;

// What the question page and the flat answer list draw alike in their bars.
class QuestionPageBars {
public:
    // The pen, then "想扮演谁?" or "扮演 NAME 回复", in the accent colour.
    static NSAttributedString replyTitle(const QString& cosplayName);
    // The navigation bar's "新闻背景" button, hidden until the question has
    // news; the screen wires its tap.
    static std::shared_ptr<UIButton> makeNewsButton();
};
