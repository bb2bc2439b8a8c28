/*
 * Estimates a mean or a ratio of sums, works out its standard error from the scatter of the
 * sessions, and lets Around put a symmetric band about the estimate.
 */
#include "tools/adreport/intervals.h"

#include <cmath>

namespace adreport {

namespace {

constexpr double kZ95 = 1.959964;

Interval Around(double value, double standardError) {
  return {value, value - kZ95 * standardError, value + kZ95 * standardError};
}

}  // namespace

Interval MeanInterval(const std::vector<double>& values) {
  const double n = static_cast<double>(values.size());
  if (values.empty()) return {};
  double sum = 0;
  for (double v : values) sum += v;
  const double mean = sum / n;
  if (values.size() < 2) return {mean, mean, mean};
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  // n - 1 gives the sample variance, the second division the variance of the mean: {1, 3} has
  // standard error 1, so 2 lies in 0.04 to 3.96.
  return Around(mean, std::sqrt(squares / (n - 1) / n));
}

Interval RatioInterval(const std::vector<double>& numerators, const std::vector<double>& denominators) {
  const size_t count = std::min(numerators.size(), denominators.size());
  double top = 0, bottom = 0;
  for (size_t i = 0; i < count; ++i) {
    top += numerators[i];
    bottom += denominators[i];
  }
  // Without a positive total denominator there is no ratio, and all three fields stay 0.
  if (count == 0 || bottom <= 0) return {};
  const double ratio = top / bottom;
  if (count < 2) return {ratio, ratio, ratio};
  const double n = static_cast<double>(count), meanBottom = bottom / n;
  double squares = 0;
  // The residuals sum to zero, so no mean is subtracted. {2, 4} over {1, 3}: ratio 1.5, residuals
  // 0.5 and -0.5, standard error 0.5 / 2 = 0.25.
  for (size_t i = 0; i < count; ++i) {
    const double residual = numerators[i] - ratio * denominators[i];
    squares += residual * residual;
  }
  return Around(ratio, std::sqrt(squares / (n - 1) / n) / meanBottom);
}

}  // namespace adreport
