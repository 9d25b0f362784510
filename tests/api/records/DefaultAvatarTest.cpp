/*
 * Checks that imageNameForTag turns only a plain decimal tag from 0 to 21 into "headicon_" plus
 * the number, and turns every other tag into the default photo name. It also checks that
 * indexForTag returns the number, or -1 for a non-number.
 */
#include "api/records/DefaultAvatar.h"

#include <gtest/gtest.h>

TEST(DefaultAvatarTest, OnlyPlainDecimalTagsNameAPortrait) {
    struct Case {
        const char* tag;  // nullptr: absent
        const char* name;
    };
    // The rejected tags include numbers out of range, a leading zero, a sign, padding, a
    // full-width digit, path text, and empty or absent tags. Because of this, only the 22 shown
    // portrait names can come out of a tag.
    const Case cases[] = {
        {"0", "headicon_0"},
        {"5", "headicon_5"},
        {"21", "headicon_21"},
        {"22", "ic_answer_photo_default"},
        {"-1", "ic_answer_photo_default"},
        {"05", "ic_answer_photo_default"},
        {" 5", "ic_answer_photo_default"},
        {"5 ", "ic_answer_photo_default"},
        {"+5", "ic_answer_photo_default"},
        {"１", "ic_answer_photo_default"},  // full-width digit
        {"../../etc/passwd", "ic_answer_photo_default"},
        {"5/../x", "ic_answer_photo_default"},
        {"100", "ic_answer_photo_default"},
        {"", "ic_answer_photo_default"},
        {nullptr, "ic_answer_photo_default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag ? c.tag : "(absent)");
        const QString tag = c.tag ? QString::fromUtf8(c.tag) : QString();
        EXPECT_EQ(DefaultAvatar::imageNameForTag(tag), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(DefaultAvatar::indexForTag("21"), 21);
    EXPECT_EQ(DefaultAvatar::indexForTag("x"), -1);
}
