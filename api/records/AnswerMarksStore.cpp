/*
 * Holds the one installed marks store, which starts as an empty Fixed store. Also gives Fixed its
 * praise lookup, a linear scan.
 */
#include "api/records/AnswerMarksStore.h"

namespace {

std::shared_ptr<const AnswerMarksStore>& installed() {
    static std::shared_ptr<const AnswerMarksStore> store = std::make_shared<AnswerMarksStore::Fixed>();
    return store;
}

}  // namespace

AnswerMarksStore::~AnswerMarksStore() = default;

std::shared_ptr<const AnswerMarksStore> AnswerMarksStore::current() {
    return installed();
}

void AnswerMarksStore::setCurrent(std::shared_ptr<const AnswerMarksStore> store) {
    installed() = store ? std::move(store) : std::make_shared<Fixed>();
}

std::optional<bool> AnswerMarksStore::Fixed::xiliEntry(const QString& answerId) const {
    // Only the first entry with the id counts, so a later duplicate is ignored.
    for (const Xili& x : xilis_)
        if (x.id == answerId) return x.xilied;
    return std::nullopt;
}
