/*
 * Pins down what the basic value types return: text conversion, shared and weak references,
 * arrays, lists, integer arithmetic and the log of swallowed errors. The tests build their values
 * directly, without an application. Bad input is part of the contract, so the type of the
 * exception is checked as well as the result.
 */
#include "framework/compat/Types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using testing::ElementsAre;
using testing::HasSubstr;

TEST(String, ConvertsUtf8AndReplacesWhatIsBroken) {
    EXPECT_EQ(String::FromUtf8("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"), u"aéあ\U0001F600");
    EXPECT_EQ(String(u"aéあ\U0001F600").ToUtf8(), "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
    // The two bytes of a cut-off sequence become one replacement character, and the z after them
    // survives. The overlong form and the encoded surrogate below give one replacement for each
    // byte.
    EXPECT_EQ(String::FromUtf8("\xE3\x81z"), u"\uFFFDz");
    EXPECT_EQ(String::FromUtf8("\xC0\x80"), u"\uFFFD\uFFFD");
    EXPECT_EQ(String::FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(String(1, 0xD83D).ToUtf8(), "\xEF\xBF\xBD");
}

TEST(String, JoinsSearchesAndChecksPositions) {
    const String text = Concat(u"x=", -12, u',', int64_t{1} << 40, String(u"/"), 6.7f);
    EXPECT_EQ(text, u"x=-12,1099511627776/6.7");
    EXPECT_EQ(text.Substring(2, 5), u"-12");
    // The result counts from the start of the text: the 1 at 3 lies before the start position 4,
    // so the one after the comma is found at 6.
    EXPECT_EQ(text.IndexOf(u"1", 4), 6);
    // Inserted text is not searched again, or the replacing would not end.
    EXPECT_EQ(String(u"aaa").Replace(u"a", u"aa"), u"aaaaaa");
    EXPECT_EQ(String(u"\u3000 a b\n").Trim(), u"a b");
    EXPECT_THROW(text.Substring(5, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(text.Substring(0, 99), ArgumentOutOfRangeException);
    EXPECT_THROW(text[-1], IndexOutOfRangeException);
}

TEST(Ref, ThrowsOnNullAndFindsItsOwner) {
    struct Node : RefTarget {
        int value = 1;
    };
    Ref<Node> node;
    EXPECT_THROW(node->value = 2, NullReferenceException);
    node = New<Node>();
    const WeakRef<Node> weak = node;
    // RefOf makes a second owner from a plain reference, so the node outlives the reset of its
    // first owner and goes only with self.
    Ref<Node> self = RefOf(*node);
    node = nullptr;
    EXPECT_TRUE(weak.Lock() == self);
    self = nullptr;
    EXPECT_FALSE(weak.Lock());
}

TEST(Array, SharesClonesAndTellsNullFromEmpty) {
    const Array<int> first = {1, 2, 3};
    const Array<int> shared = first;
    const Array<int> clone = first.Clone();
    // Const covers the handle and not the elements, so this write compiles; it shows in shared but
    // not in clone.
    first[0] = 9;
    EXPECT_EQ(shared[0], 9);
    EXPECT_EQ(clone[0], 1);
    EXPECT_THROW(first[3], IndexOutOfRangeException);
    EXPECT_THROW(Array<int>()[0], NullReferenceException);
    EXPECT_THROW(Array<int>(-1), OverflowException);
    // A length of zero still makes an array that tests true, unlike the default-constructed one
    // above.
    EXPECT_TRUE(Array<int>(0));

    static constexpr Table<int, 2, 2> TABLE = {{1, 2}, {3, 4}};
    EXPECT_EQ(ArrayView<int>(TABLE[1])[1], 4);
    EXPECT_THROW(TABLE[1][2], IndexOutOfRangeException);
}

TEST(Vector, ChecksPositionsAndChangesDuringAWalk) {
    Vector<int> list = {1, 3};
    list.InsertElementAt(2, 1);
    list.InsertElementAt(4, list.Size());
    EXPECT_TRUE(list.RemoveElement(1));
    EXPECT_FALSE(list.RemoveElement(1));
    EXPECT_THROW(list.InsertElementAt(0, 4), ArgumentOutOfRangeException);
    EXPECT_THROW(list.RemoveElementAt(3), ArgumentOutOfRangeException);
    EXPECT_THAT(list.List(), ElementsAre(2, 3, 4));
    EXPECT_THROW(for (const int value : list) list.AddElement(value), InvalidOperationException);
    // Overwriting an element counts as a change too, though the size stays the same.
    EXPECT_THROW(for (const int value : list) list.SetElementAt(value, 0), InvalidOperationException);
    list.Clear();
    EXPECT_THROW(list.LastElement(), ArgumentOutOfRangeException);
}

TEST(FastVector, GrowsByTwoSlotsAndCanKeepItsBuffer) {
    FastVector<int> list;
    EXPECT_EQ(list.ToString(), u"FastVector:size=0");
    std::vector<int> capacities;
    for (int i = 0; i < 5; ++i) {
        list.AddElement(i);
        capacities.push_back(list.Capacity());
    }
    EXPECT_THAT(capacities, ElementsAre(2, 2, 4, 4, 6));

    list.RemoveAllElementsKeep();
    EXPECT_EQ(list.Size(), 0);
    for (const int value : list) ADD_FAILURE() << value;
    list.Add(7);
    list.InsertElementAt(9, list.Size());
    list.InsertElementAt(8, 1);
    EXPECT_THAT(list.List(), ElementsAre(7, 8, 9));
    // The size in this text is the capacity: three elements lie in the six slots that
    // RemoveAllElementsKeep left.
    EXPECT_EQ(list.ToString(), u"FastVector:size=6");

    list.RemoveAllElements();
    EXPECT_EQ(list.Capacity(), 0);
    list.AddElement(1);
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(Vector<int>{1}.ToString(), u"Vector");
}

TEST(Arithmetic, HasAnAnswerForEveryInput) {
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Mod(-7, 2), -1);
    // The true quotient, 2147483648, does not fit an int, and plain C++ division would be
    // undefined here.
    EXPECT_EQ(Div(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Mod(INT_MIN, -1), 0);
    EXPECT_THROW(Div(1, 0), DivideByZeroException);
    EXPECT_THROW(Mod(1, 0), DivideByZeroException);
    EXPECT_EQ(ToInt(-2.9f), -2);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(ToInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(ToInt(-INFINITY), INT_MIN);
}

TEST(Swallow, ReportsEachDistinctErrorOnce) {
    // Three equal errors leave one entry, whose text also carries the inner exception.
    for (int frame = 0; frame < 3; ++frame)
        Swallow(IOException(u"full", std::make_exception_ptr(EOFException(u"cut"))));
    EXPECT_THAT(TakeSwallowedErrors(), ElementsAre(HasSubstr("IOException: full ---> EOFException: cut")));
}
