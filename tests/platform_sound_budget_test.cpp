// Which whole clips go when the decoded sound is over its budget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/portable/SoundBudget.h"

using tv::KeptClip;

TEST(SoundBudget, LeastRecentlyPlayedGoFirstAndNeverOneInUse) {
    struct Case {
        const char* what;
        std::vector<KeptClip> kept;
        size_t budget;
        std::vector<size_t> gone;
    } cases[] = {
        {"within the budget", {{100, 1, false}, {100, 2, false}}, 200, {}},
        {"the oldest goes", {{100, 2, false}, {100, 1, false}, {100, 3, false}}, 250, {1}},
        {"as many as it takes, oldest first", {{100, 3, false}, {100, 1, false}, {100, 2, false}}, 100, {1, 2}},
        {"one in use stays, the next oldest goes", {{100, 1, true}, {100, 2, false}, {100, 3, false}}, 250, {1}},
        {"all in use: over the budget, nothing goes", {{300, 1, true}, {300, 2, true}}, 100, {}},
        {"a big old one is enough", {{50, 3, false}, {500, 1, false}, {50, 2, false}}, 200, {1}},
    };
    for (const Case& c : cases) EXPECT_EQ(tv::clipsToLetGo(c.kept, c.budget), c.gone) << c.what;
}

TEST(SoundBudget, TheKeeperHoldsThePlayedCueAndOneStillFilling) {
    tv::WholeClipKeeper keeper(250);
    EXPECT_TRUE(keeper.played("a", 100, false).empty());
    EXPECT_TRUE(keeper.played("b", 100, true).empty());
    // Over the budget: "a" is the oldest that may go; "b" is still being filled.
    EXPECT_EQ(keeper.played("c", 100, false), std::vector<std::string>{"a"});
    EXPECT_EQ(keeper.played("d", 100, false), std::vector<std::string>{"c"});
    keeper.filled("b");
    // Played again, "d" is the newest; "b" may go now.
    EXPECT_EQ(keeper.played("e", 100, false), std::vector<std::string>{"b"});
    EXPECT_TRUE(keeper.holds("d") && keeper.holds("e") && !keeper.holds("b"));
    EXPECT_EQ(keeper.bytes(), 200u);
    // One clip larger than the whole budget is still held while it is the one played.
    EXPECT_EQ(keeper.played("big", 1000, false), (std::vector<std::string>{"d", "e"}));
    EXPECT_EQ(keeper.count(), 1u);
}
