/*
 * Numbers, compares and prints checks as they are made: equal tests two values with == and writes
 * one line, and that does the same against true. A failure is counted and stops nothing, so a
 * program can run to its end and exit with the number of failures.
 */
#pragma once
// Checks printed one per line, "ok N what" or "not ok N what: got ..., expected ...".
#include <iostream>
#include <sstream>
#include <string>

namespace client {

class Checks {
 public:
  template <typename Got, typename Expected>
  void equal(const std::string& what, const Got& got, const Expected& expected) {
    ++count_;
    if (got == expected) {
      std::cout << "ok " << count_ << " " << what << "\n";
      return;
    }
    ++failures_;
    std::cout << "not ok " << count_ << " " << what << ": got [" << text(got) << "], expected [" << text(expected)
              << "]\n";
  }
  void that(const std::string& what, bool holds) { equal(what, holds, true); }
  int failures() const { return failures_; }
  int count() const { return count_; }

 private:
  template <typename T>
  static std::string text(const T& value) {
    std::ostringstream out;
    // bool is tested first because it is integral too. Integers of four bytes or more also show in
    // hex, so 255 reads 255 (0xff).
    if constexpr (std::is_same_v<T, bool>) out << (value ? "true" : "false");
    else if constexpr (std::is_integral_v<T> && sizeof(T) >= 4) out << value << " (0x" << std::hex << value << ")";
    else out << value;
    return out.str();
  }

  int count_ = 0;
  int failures_ = 0;
};

}  // namespace client
