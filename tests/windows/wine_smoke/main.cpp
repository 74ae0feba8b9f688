// Answers from a second thread under a lock, so it runs only if the threads
// runtime and the C++ runtime were linked in.
#include <windows.h>

#include <iostream>
#include <mutex>
#include <string>
#include <thread>

int main() {
  std::mutex lock;
  std::string answer;
  const DWORD mainThread = GetCurrentThreadId();
  std::thread worker([&] {
    const std::lock_guard guard(lock);
    answer = std::to_string(6 * 7) + (GetCurrentThreadId() != mainThread ? " from another thread" : " from the same thread");
  });
  worker.join();
  std::cout << "pixmura on Windows: " << answer << "\n";
}
