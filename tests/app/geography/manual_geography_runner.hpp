#pragma once
// A geography task runner the test drives by hand: delayed calls fire when
// the manual uptime passes them, worker jobs and posts to the owner wait in
// queues until the test runs them, so every interleaving is chosen by the
// test and nothing depends on real time.
#include <deque>
#include <functional>
#include <map>

#include "app/services/geography/geography_task_runner.hpp"

namespace tilora::app::testing {

class ManualGeographyRunner final : public GeographyTaskRunner {
 public:
  struct State {
    double now = 1000;
    Token nextToken = 1;
    std::map<Token, std::pair<double, std::function<void()>>> timers;
    std::deque<std::function<void()>> work;
    std::deque<std::function<void()>> posts;
  };
  // The state lives outside the runner so a test can still drive queued
  // work after the classifier (and its runner) has gone.
  explicit ManualGeographyRunner(std::shared_ptr<State> state) : state_(std::move(state)) {}
  // As Qt's runner does: work not yet started is dropped, timers die with
  // the runner; posts already made stay queued.
  ~ManualGeographyRunner() override {
    state_->work.clear();
    state_->timers.clear();
  }

  Token after(double seconds, std::function<void()> fire) override {
    const Token token = state_->nextToken++;
    state_->timers[token] = {state_->now + seconds, std::move(fire)};
    return token;
  }
  void cancel(Token token) override { state_->timers.erase(token); }
  void offThread(std::function<void()> work) override { state_->work.push_back(std::move(work)); }
  void onOwnerThread(std::function<void()> fire) override { state_->posts.push_back(std::move(fire)); }
  double uptimeSeconds() const override { return state_->now; }

 private:
  std::shared_ptr<State> state_;
};

// Moves the manual uptime on, firing due timers in order of their time.
inline void advance(ManualGeographyRunner::State& state, double seconds) {
  const double until = state.now + seconds;
  for (;;) {
    auto next = state.timers.end();
    for (auto it = state.timers.begin(); it != state.timers.end(); ++it) {
      if (it->second.first <= until + 1e-9 && (next == state.timers.end() || it->second.first < next->second.first)) {
        next = it;
      }
    }
    if (next == state.timers.end()) break;
    state.now = std::max(state.now, next->second.first);
    auto fire = std::move(next->second.second);
    state.timers.erase(next);
    fire();
  }
  state.now = until;
}

// Runs queued worker jobs, then the posts they made, until both are empty.
inline void drain(ManualGeographyRunner::State& state) {
  while (!state.work.empty() || !state.posts.empty()) {
    while (!state.work.empty()) {
      auto job = std::move(state.work.front());
      state.work.pop_front();
      job();
    }
    while (!state.posts.empty()) {
      auto post = std::move(state.posts.front());
      state.posts.pop_front();
      post();
    }
  }
}

}  // namespace tilora::app::testing
