#pragma once
#include "platform/ui/UITableViewCell.h"

#include <memory>

class SystemMessageModel;
class UILabel;

// A row of the system messages: the sender and the time on one line, the
// message wrapping under them. Made anew from its view resource on every
// call; its height follows from its constraints.
class SystemMessageCell : public UITableViewCell {
public:
    static std::shared_ptr<SystemMessageCell> create();
    static QString nibName();  // "SystemMessageCell"
    static void registerNib();
    // A new row each time (the table is not used).
    static std::shared_ptr<SystemMessageCell> CellWithTableView(UITableView& table);
    ~SystemMessageCell() override;

    std::shared_ptr<SystemMessageModel> message() const { return message_; }
    // The time shows exactly as sent.
    void setMessage(const std::shared_ptr<SystemMessageModel>& message);

    UILabel* titleLabel() const { return titleLabel_.lock().get(); }
    UILabel* timeLabel() const { return timeLabel_.lock().get(); }
    UILabel* contentLabel() const { return contentLabel_.lock().get(); }

    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    SystemMessageCell();

private:
    std::shared_ptr<SystemMessageModel> message_;
    std::weak_ptr<UILabel> titleLabel_;
    std::weak_ptr<UILabel> timeLabel_;
    std::weak_ptr<UILabel> contentLabel_;
};
