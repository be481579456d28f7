/*
 * Drives a bare subclass of Data through update times: an equal time passes, a lower one raises
 * the static error event yet is still stored.
 */
#include "net/Data.h"

#include <gtest/gtest.h>

namespace data_test {

namespace {

class Mirror : public Data {};

class DataTest : public ::testing::Test {
protected:
    // Subscribers are static and hold a test's locals by reference.
    void TearDown() override { Data::ResetStaticFields(); }
};

}  // namespace

TEST_F(DataTest, NormalUpdateReportsAStepBackButTakesIt) {
    Mirror m;
    int errors = 0;
    Data::NormalUpdateErrorEvent.Add([&] { ++errors; });
    m.NormalUpdate(100);
    m.NormalUpdate(100);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(m.UpdateTime, 100);
    m.NormalUpdate(90);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(m.UpdateTime, 90);
    // With the subscriber gone, errors stays 1 although 10 is below 90.
    Data::ResetStaticFields();
    m.NormalUpdate(10);
    EXPECT_EQ(errors, 1);
}

TEST_F(DataTest, BaseHasNoCountsAndNoAutomaticCommands) {
    Mirror m;
    EXPECT_EQ(m.GetMaxSomethingCount(1), 0);
    EXPECT_EQ(m.GetNextAutoCommand(1000), nullptr);
}

}  // namespace data_test
