#pragma once
// A by-reference argument is the caller's own variable: what a member stored in it
// stays stored, also when the member raises afterwards. Nothing is rolled back.

namespace pixmura {

// Runs step, then stores what it left in value with store, also when it raises.
template <typename T, typename Store, typename Step>
void keepingWhatIsLeft(T& value, Store store, Step step) {
  try {
    step();
  } catch (...) {
    store(value);
    throw;
  }
  store(value);
}

}  // namespace pixmura
