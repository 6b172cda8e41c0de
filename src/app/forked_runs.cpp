/*
 * Spreads tasks over forked processes and gathers their answers through pipes. The parent keeps a
 * list of running copies, polls their read ends and appends what arrives; when a pipe ends, the
 * copy is reaped and its exit status decides whether the answer counts. The first failure stops
 * new starts and is thrown once the running copies are done.
 */
#include "app/forked_runs.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

struct Copy {
  pid_t pid;
  int fd;
  int task;
  std::string answer;
};

[[noreturn]] void AnswerAndExit(int fd, const std::function<std::string(int)>& work, int task) {
  std::string answer;
  try {
    answer = work(task);
  } catch (...) {
    // An exception cannot cross to the parent, so it becomes exit code 1, which Finished reads as
    // failure.
    _exit(1);
  }
  for (size_t sent = 0; sent < answer.size();) {
    // write may take just part of the answer, so the loop goes on from what was sent; an empty
    // answer writes nothing and still succeeds.
    const ssize_t n = write(fd, answer.data() + sent, answer.size() - sent);
    if (n <= 0) _exit(1);
    sent += static_cast<size_t>(n);
  }
  // No exit handlers and no flushing of buffers the copy shares with this process.
  _exit(0);
}

Copy Start(int task, const std::function<std::string(int)>& work) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a copy of the game");
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    throw std::runtime_error("cannot start a copy of the game");
  }
  if (pid == 0) {
    close(fds[0]);
    AnswerAndExit(fds[1], work, task);
  }
  // The parent must drop its write end, or the pipe would never report its end. Doing so before
  // the next fork also keeps later copies from inheriting it.
  close(fds[1]);
  return {pid, fds[0], task, {}};
}

bool Finished(Copy& copy) {
  close(copy.fd);
  int status = 0;
  while (waitpid(copy.pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A copy ended by a signal fails the first test, so a partial answer is not taken for a whole
  // one.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::vector<std::string> RunInForkedCopies(int count, int jobs, const std::function<std::string(int)>& work) {
  std::vector<std::string> answers(static_cast<size_t>(std::max(count, 0)));
  std::vector<Copy> running;
  std::string failure;
  int next = 0;
  while ((failure.empty() && next < count) || !running.empty()) {
    // After a failure no more copies start, but the running ones are waited for.
    while (failure.empty() && next < count && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      try {
        running.push_back(Start(next, work));
        ++next;
      } catch (const std::runtime_error& e) {
        failure = e.what();
      }
    }
    if (running.empty()) break;
    std::vector<pollfd> watch;
    for (const Copy& c : running) watch.push_back({c.fd, POLLIN, 0});
    if (poll(watch.data(), watch.size(), -1) < 0) continue;
    // Runs backwards because erasing entry i shifts those after it; the lower ones still match
    // their places in watch.
    for (size_t i = running.size(); i-- > 0;) {
      if (!watch[i].revents) continue;
      char buffer[4096];
      // A long answer arrives over several rounds, 4096 bytes at most each; a result of 0 means
      // the copy closed its end.
      const ssize_t n = read(running[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        running[i].answer.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (Finished(running[i]))
        answers[static_cast<size_t>(running[i].task)] = std::move(running[i].answer);
      else if (failure.empty())
        failure = "a copy of the game stopped before its task was done";
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
  return answers;
}
