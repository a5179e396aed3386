/*
 * Holds the small helpers to exact results: integer arithmetic at compile time, then easing,
 * sorting, array copies, the log and a permission error. The log and error tests set static fields
 * of Config and Log, so each sets the values it depends on itself.
 */
#include <gmock/gmock.h>

#include "framework/cfg/Config.h"
#include "framework/compat/JRandom.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JTool.h"
#include "framework/util/ArrayUtil.h"
#include "framework/util/BitUtil.h"
#include "framework/util/Graph.h"
#include "framework/util/Log.h"
#include "framework/util/NotPermitException.h"
#include "framework/util/TavroMath.h"

namespace {

using testing::ElementsAre;

static_assert(TavroMath::Pow(2, 10) == 1024 && TavroMath::Pow(5, -3) == 1);
// The first number takes the high half and the low 16 bits of the second fill the rest: 1 * 65536
// + 65535 = 131071.
static_assert(BitUtil::Join(int16_t{1}, int16_t{-1}) == 131'071);
static_assert(BitUtil::Split(BitUtil::Join(-3, -1)) == Int2{-3, -1});
static_assert(BitUtil::Split(-2'147'418'113) == FixedArray<int16_t, 2>{-32'768, -1});

TEST(Graph, EasesWithinItsEnds) {
    EXPECT_EQ(Graph::Easing(0, 100, 10, 5, 0), 50);
    EXPECT_EQ(Graph::Easing(0, 100, 10, 5, 100), 81);
    EXPECT_EQ(Graph::Easing(100, 0, 10, 5, 400), 0);
    // A step before the start stays at the start value, and on the next line a length of zero
    // gives the end value.
    EXPECT_EQ(Graph::Easing(0, 100, 10, -1, 100), 0);
    EXPECT_EQ(Graph::Easing(0, 100, 0, 0, 100), 100);
}

TEST(ArrayUtil, QuickSortKeepsACompanionInStep) {
    JRandom random(7);
    for (int length = 0; length < 60; ++length) {
        Array<int> keys(length);
        for (int& key : keys) key = random.NextInt(12);
        const Array<int> companion = keys.Clone();
        std::vector<int> sorted(keys.begin(), keys.end());
        std::ranges::sort(sorted);

        // The companion starts as a copy of the keys, so it ends sorted only if each move goes
        // through this callback. Up to 59 keys drawn from 12 values bring many duplicates.
        ArrayUtil::QuickSort(keys, nullptr, [&](int x, int y) {
            std::swap(keys[x], keys[y]);
            std::swap(companion[x], companion[y]);
        });
        EXPECT_TRUE(std::ranges::equal(keys, sorted) && std::ranges::equal(companion, sorted)) << length;
    }
}

TEST(ArrayUtil, SortIsStableAndKeepsToItsRange) {
    Vector<int> list = {99, 11, 2, 10, 1};
    // The range starts at 1, so 99 stays in front, and -1 lets it run to the end. Only the tens
    // are compared, so 2 stays before 1 and 11 before 10.
    ArrayUtil::Sort(
        list, 1, -1, [](int x, int y) { return x / 10 - y / 10; }, nullptr);
    EXPECT_THAT(list.List(), ElementsAre(99, 2, 1, 11, 10));

    Array<Ref<int>> unordered(2);
    EXPECT_THROW(ArrayUtil::Sort(unordered), ArgumentException);
}

TEST(Arrays, CopiesOverlapAndLevelsAreSeparate) {
    const Array<int> values = {1, 2, 3, 4};
    // Copying upwards one by one would smear the first value into 1, 1, 1, 1.
    JSystem::Arraycopy(values, 0, values, 1, 3);
    // Start plus length would overflow an int here; the refusal must leave the array untouched, as
    // the next line shows.
    EXPECT_THROW(JSystem::Arraycopy(values, 2, values, 0, INT32_MAX), ArgumentOutOfRangeException);
    EXPECT_TRUE(std::ranges::equal(values, FixedArray{1, 1, 2, 3}));

    const auto grid = JTool::MakeArray<Array<Array<int>>>({3, 4});
    EXPECT_EQ(grid[2].Length(), 4);
    // Both rows hold the same values, so this tells them apart by identity.
    EXPECT_FALSE(grid[0] == grid[1]);
}

TEST(Log, PrintsOnlyWhenAskedButAlwaysTellsTheListener) {
    struct Listener : LogListener {
        void OnRecvLog(const String& log) override { lines.push_back(log); }
        std::vector<String> lines;
    };
    const auto listener = New<Listener>();
    Log::listener_ = listener;

    testing::internal::CaptureStderr();
    Config::PRINT = false;
    EXPECT_EQ(Log::Error(u"bad", EOFException(u"cut")), u"EOF:bad");
    Config::PRINT = true;
    EXPECT_EQ(Log::Info(u"x", IOException(u"lost")), u"IO:x");
    // The error logged while printing was off is missing here, and the listener below has only
    // that error, not the info.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "IO:x\nIOException: lost\n");
    EXPECT_THAT(listener->lines, ElementsAre(u"EOF:bad"));
    Log::listener_ = nullptr;
}

TEST(NotPermitException, ShowsAdviceAndDescribesItsCause) {
    Config::LANGUAGE = 0;
    const NotPermitException error(NotPermitException::PermissionType::Storage, u"m",
                                   std::make_exception_ptr(IOException(u"denied")));
    EXPECT_TRUE(error.DisplayMessage().EndsWith(u"※ゲームの保存に必要となります。<br>m"));
    EXPECT_EQ(error.ToString(), u"IOException: denied");
}

}  // namespace
