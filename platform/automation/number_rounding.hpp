#pragma once
// Rounding as the automation runtime rounds: halves to even.
namespace pixmura::platform {

double roundHalfToEven(double value);
// The rounded value when it lies in [low, high]; raises 6 "Overflow" otherwise
// (NaN never lies in range).
double roundedInRange(double value, double low, double high);

}  // namespace pixmura::platform
