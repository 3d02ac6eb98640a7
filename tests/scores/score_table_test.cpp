// SPDX-License-Identifier: MIT

#include "scores/score_table.h"

#include <gtest/gtest.h>

namespace zzp {
namespace {

const ScoreTable kBefore{{{400, "ann"}, {300, "bob"}, {200, "cy"}, {100, "dee"}}};

struct InsertCase {
    int rank = 0;
    ScoreTable expected{};
};

class InsertScoreTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertScoreTest, MovesLowerRowsDownWithTheirNames) {
    ScoreTable table = kBefore;
    insertScore(table, GetParam().rank, 250, "new");
    EXPECT_EQ(table, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranks, InsertScoreTest,
                         testing::Values(InsertCase{0, {{{250, "new"}, {400, "ann"}, {300, "bob"}, {200, "cy"}}}},
                                         InsertCase{1, {{{400, "ann"}, {250, "new"}, {300, "bob"}, {200, "cy"}}}},
                                         InsertCase{2, {{{400, "ann"}, {300, "bob"}, {250, "new"}, {200, "cy"}}}},
                                         InsertCase{3, {{{400, "ann"}, {300, "bob"}, {200, "cy"}, {250, "new"}}}},
                                         InsertCase{4, kBefore}, InsertCase{-1, kBefore}));

}  // namespace
}  // namespace zzp
