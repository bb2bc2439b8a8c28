// 95 % confidence intervals of the per-session figures a comparison of ad
// configurations rests on (normal approximation, which holds for the
// hundreds of sessions a comparison runs).
#pragma once

#include <vector>

namespace adreport {

struct Interval {
  double value = 0;  // the estimate
  double low = 0, high = 0;
};

// The mean of the values, with its interval (t ≈ 1.96; no width below two values).
Interval MeanInterval(const std::vector<double>& values);

// sum(numerators) / sum(denominators), e.g. revenue per minute of play over
// sessions, with its interval by the delta method (sessions are the units).
Interval RatioInterval(const std::vector<double>& numerators, const std::vector<double>& denominators);

}  // namespace adreport
