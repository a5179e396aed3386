/*
 * Checks how MyFormBase turns numbers, money and counts into text for the screen. One table of
 * amounts runs through YEN three times: in Japanese, in English with yen, and in English with
 * dollars. The language is a static of Config and the currency sits in the system save of
 * AppData's instance, so the fixture sets up both before a test formats anything.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/cfg/Config.h"
#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/form/MyFormBase.h"
#include "game/main/AppData.h"

namespace {

struct Amount {
    String unit;
    int64_t value;
    String japanese, english, dollars;
};

// 15万円 is 150,000 yen, hence ¥150K, and at a hundred yen to the dollar 1,500 dollars, hence $1.5K.
// Whole dollars drop the remainder: 12,345 gives 123.
const Amount AMOUNTS[] = {
    {u"Ｇ", 1234567, u"1,234,567Ｇ", u"1,234,567Ｇ", u"1,234,567Ｇ"},
    {u"円", 12345, u"12,345円", u"¥12,345", u"$123"},
    {u"\\", 12345, u"\\12,345", u"¥12,345", u"$123"},
    {u"万円", 15, u"15万円", u"¥150K", u"$1.5K"},
    {u"万", -15, u"-15万", u"¥-150K", u"$-1.5K"},
    {u"万", -5, u"-5万", u"¥-50K", u"$-0.5K"},
    {u"人", 250, u"250人", u"250人", u"2人"},
};

class FormattingTest : public testing::Test {
protected:
    FormattingTest() {
        Config::LANGUAGE = Language::ENGLISH;
        AppData::instance_ = &game;
        game.sysSave_ = New<Property>();
        game.sysSave_->ints = Array<int>(AppData::SYSSAVEI_END);
    }
    // The instance pointer refers to a member of this fixture, so it must not outlive it.
    ~FormattingTest() override { AppData::instance_ = nullptr; }

    AppData game;
};

TEST_F(FormattingTest, GroupsDigitsAndPads) {
    EXPECT_EQ(MyFormBase::Comma(1234567), u"1,234,567");
    EXPECT_EQ(MyFormBase::Comma(-123456), u"-123,456");
    // The magnitude of this value does not fit in int64_t, so plain negation before grouping would
    // overflow.
    EXPECT_EQ(MyFormBase::Comma(std::numeric_limits<int64_t>::min()), u"-9,223,372,036,854,775,808");
    EXPECT_EQ(MyFormBase::Unit(0, true), u"0");
    EXPECT_EQ(MyFormBase::Unit(-1234, false), u"-1234");
    EXPECT_EQ(MyFormBase::Manyen(12, true, false), u"12万");
    EXPECT_EQ(MyFormBase::Manyen(5000), u"5,000円");
    EXPECT_EQ(MyFormBase::Format(7, 3, u'0'), u"007");
    EXPECT_EQ(MyFormBase::Format(u"あ", 4), u" あ");
    // A tab separates the arguments, and the number in angle brackets picks one, counted from 0.
    EXPECT_EQ(MyFormBase::LT(u"<1> <0>", u"a\tb"), u"b a");
    EXPECT_EQ(MyFormBase::LT(u"<0>!", int64_t{-3}), u"-3!");
}

TEST_F(FormattingTest, JapaneseShowsEveryUnit) {
    Config::LANGUAGE = Language::JAPANESE;
    for (const Amount& amount : AMOUNTS) EXPECT_EQ(MyFormBase::YEN(amount.unit, amount.value), amount.japanese);
    EXPECT_EQ(MyFormBase::UNI(u"万人", 300), u"300万人");
}

TEST_F(FormattingTest, EnglishCountsInThousandsAndDropsUnits) {
    for (const Amount& amount : AMOUNTS) EXPECT_EQ(MyFormBase::YEN(amount.unit, amount.value), amount.english);
    EXPECT_EQ(MyFormBase::UNI(u"万人", 300), u"3,000k");
    EXPECT_EQ(MyFormBase::UNI(u"人", 3000, false), u"3000");
}

TEST_F(FormattingTest, ADollarIsAHundredYen) {
    game.sysSave_->ints[AppData::SYSSAVEI_CURRENCY] = 1;
    for (const Amount& amount : AMOUNTS) EXPECT_EQ(MyFormBase::YEN(amount.unit, amount.value), amount.dollars);
}

}  // namespace
