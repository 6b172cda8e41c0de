#pragma once
#include <functional>
#include <string>
#include <vector>

// Runs `work(task)` for every task from 0 to count - 1, each in a forked copy of this process, at
// most `jobs` at a time, and returns what each returned, by task. A copy starts as this process
// stands at the call and ends when its task is done, so nothing it changes reaches this process;
// it must not touch what the two share (files, devices) other than through its answer. Throws
// std::runtime_error when a copy cannot be started or does not finish its task.
std::vector<std::string> RunInForkedCopies(int count, int jobs, const std::function<std::string(int task)>& work);
