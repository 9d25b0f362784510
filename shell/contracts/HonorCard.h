#pragma once
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class HonorModel;

// The honor card as the screen base sees it. The card itself belongs to the
// honors folder, which registers it as the view resource "HonerView"; the
// base loads it from there by name, so the shell never includes that folder.
class HonorCard : public UIView {
public:
    using Block = std::function<void()>;

    // The view resource the card is loaded from (its last top-level view).
    static QString nibName();  // "HonerView"
    // A new card from the resource, or null when none is registered or its
    // last view is not a card.
    static std::shared_ptr<HonorCard> honorView();

    // Stores the record and fills the card.
    virtual void setHonorModel(const std::shared_ptr<HonorModel>& model) = 0;
    virtual std::shared_ptr<HonorModel> honorModel() const = 0;
    // Adds a dimming cover and the card to `host`, animates the card in, then
    // runs `completion` (when given).
    virtual void showInview(const std::shared_ptr<UIView>& host, Block completion) = 0;
    // Lights one task star: 0 cosplay, 1 follow, 2 share, 3 agree, 4 sign-in,
    // 5 agree again; other numbers do nothing.
    virtual void selectStartType(quint64 type) = 0;

    // Run when the card's follow button is tapped.
    virtual Block attentionBlock() const { return attentionBlock_; }
    virtual void setAttentionBlock(Block block) { attentionBlock_ = std::move(block); }

    // Run by the card's share button in place of its own share, when set.
    virtual Block shareBlock() const { return shareBlock_; }
    virtual void setShareBlock(Block block) { shareBlock_ = std::move(block); }

    // Run once the card has closed.
    Block dimissBlock() const { return dimissBlock_; }
    void setDimissBlock(Block block) { dimissBlock_ = std::move(block); }

protected:
    explicit HonorCard(const CGRect& frame) : UIView(frame) {}

private:
    Block dimissBlock_;
    Block attentionBlock_;
    Block shareBlock_;
};
