// Tasks run in forked copies of the process.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/forked_runs.h"

// Each copy starts from this process as it stands, whatever the copies before it changed, and
// the answers come back by task however the copies finish.
TEST(ForkedCopies, AnswerByTaskAndChangeNothingHere) {
  int changed = 0;
  const std::vector<std::string> answers = RunInForkedCopies(7, 3, [&](int task) {
    changed += 100;
    return std::to_string(task * task + changed);
  });
  EXPECT_EQ(answers, (std::vector<std::string>{"100", "101", "104", "109", "116", "125", "136"}));
  EXPECT_EQ(changed, 0);
}

TEST(ForkedCopies, AFailedTaskFailsTheRun) {
  EXPECT_THROW(RunInForkedCopies(4, 2,
                                 [](int task) -> std::string {
                                   if (task == 2) throw std::runtime_error("no");
                                   return "ok";
                                 }),
               std::runtime_error);
  EXPECT_EQ(RunInForkedCopies(0, 2, [](int) { return std::string("never"); }).size(), 0u);
}
