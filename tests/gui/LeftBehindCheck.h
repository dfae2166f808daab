#pragma once
// Tests pass in any order only when none leaves the process changed for the
// next one: a modifier a click held (the window reads Shift from Qt's global
// state), a window left open or active, the clipboard, the environment, the
// program's folders. This listener notes that state as each test starts and,
// as it ends, fails the test for whatever it left changed, naming each thing,
// and puts it back so that the tests after it start clean.

#include <gtest/gtest.h>

#include <memory>

namespace glx::test {

class LeftBehindCheck : public ::testing::EmptyTestEventListener {
 public:
  LeftBehindCheck();
  ~LeftBehindCheck() override;
  LeftBehindCheck(const LeftBehindCheck&) = delete;
  LeftBehindCheck& operator=(const LeftBehindCheck&) = delete;

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  struct State;
  std::unique_ptr<State> before_;
};

}  // namespace glx::test
