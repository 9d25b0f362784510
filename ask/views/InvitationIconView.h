#pragma once
#include "platform/ui/UIView.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

class UIButton;
class UIImage;
class UILabel;

// One recommended user on the invitation screen: the round head (a ring of
// white when free, of the accent when chosen), a title badge over its lower
// edge, the name and, once chosen, the price. A tap flips the choice.
class InvitationIconView : public UIView {
public:
    static QString nibName() { return QStringLiteral("InvitationIconView"); }
    static std::vector<std::shared_ptr<UIView>> makeNibViews();
    // The last top-level view of the resource; made in code, awake, when the
    // resource is missing.
    static std::shared_ptr<InvitationIconView> invitationIconView();

    static constexpr CGFloat kWidth = 100;
    static constexpr CGFloat kHeight = 110;

    const QString& iconUrl() const { return iconUrl_; }
    void setIconUrl(const QString& url);
    const QString& desc() const { return desc_; }
    void setDesc(const QString& desc);
    const QString& name() const { return name_; }
    void setName(const QString& name);
    const QString& numberText() const { return numberText_; }
    void setNumberText(const QString& text);
    // Called with the new choice after every tap.
    std::function<void(bool selected)> iconTapBlock;
    bool selected() const { return selected_; }

    UIButton* iconButton() const { return iconButton_.get(); }
    UIButton* desButton() const { return desButton_.get(); }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    UILabel* numberLabel() const { return numberLabel_.get(); }

    void iconButtonClick();
    void awakeFromNib() override;
    void layoutSubviews() override;

protected:
    InvitationIconView();

private:
    static std::shared_ptr<InvitationIconView> create();
    void build();
    // The head's picture as both states show it: a smaller circle with a
    // grey ring (free) or a white one (chosen).
    void setHeadPicture(const UIImage& picture);

    QString iconUrl_;
    QString desc_;
    QString name_;
    QString numberText_;
    bool selected_ = false;
    std::shared_ptr<UIButton> iconButton_;
    std::shared_ptr<UIButton> desButton_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UILabel> numberLabel_;
};
