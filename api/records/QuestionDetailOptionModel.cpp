/*
 * Gives each tool-bar option its label and two icon names by switching on the numeric type. The
 * three lookups share the same six cases. A type added to the enum needs a case in each of them,
 * or that lookup returns a null string.
 */
#include "api/records/QuestionDetailOptionModel.h"

#include "api/records/RecordSchema.h"

// The local disabled state is mapped along with the type.
ZEPH_RECORD_FIELDS(QuestionDetailOptionModel, Record, ZF(optionType), ZF(disabled), ZF(optioned), )

QString QuestionDetailOptionModel::label() const {
    switch (optionType) {
        case WrongHeadPicture:
            return QStringLiteral("头像错误");
        case Delete:
            return QStringLiteral("删除");
        case Boring:
            return QStringLiteral("没劲");
        case ViewAuthor:
            return QStringLiteral("查看作者");
        case Reply:
            return QStringLiteral("我要回复");
        case Pin:
            return QStringLiteral("设为置顶");
        // Any value outside 1 to 6, the default 0 included, lands here.
        default:
            return {};
    }
}

QString QuestionDetailOptionModel::iconName() const {
    switch (optionType) {
        case WrongHeadPicture:
            return QStringLiteral("icon_error_nor");
        case Delete:
            return QStringLiteral("icon_delete_nor");
        case Boring:
            return QStringLiteral("icon_boring_nor");
        case ViewAuthor:
            return QStringLiteral("see_author_nor");
        case Reply:
            return QStringLiteral("to_answer_nor");
        case Pin:
            // Only the pin option looks at disabled; its icon swaps between two pictures.
            return disabled ? QStringLiteral("set_top_back_disable") : QStringLiteral("set_top_back_enable");
        default:
            return {};
    }
}

QString QuestionDetailOptionModel::highlightedIconName() const {
    switch (optionType) {
        case WrongHeadPicture:
            return QStringLiteral("icon_error_hl");
        case Delete:
            return QStringLiteral("icon_delete_hl");
        case Boring:
            return QStringLiteral("icon_boring_hl");
        case ViewAuthor:
            return QStringLiteral("see_author_hl");
        case Reply:
            return QStringLiteral("to_answer_hl");
        case Pin:
            // Pin has no separate highlighted picture. A disabled pin therefore yields
            // set_top_back_disable for both states, and an enabled one yields set_top_back_enable
            // for both.
            return iconName();  // one picture, chosen by the disabled state
        default:
            return {};
    }
}
