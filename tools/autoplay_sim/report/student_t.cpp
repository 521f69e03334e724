#include "tools/autoplay_sim/report/student_t.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double precision = 1e-15;
constexpr int mostTerms = 1000;
// Below this a denominator of the continued fraction counts as zero (Lentz's method).
constexpr double tiny = 1e-300;

// The continued fraction of the regularized incomplete beta function I_x(a, b),
// evaluated by Lentz's method; it converges fast for x < (a + 1) / (a + b + 2).
double betaFraction(double a, double b, double x)
{
    double c = 1;
    double d = 1 - (a + b) * x / (a + 1);
    d = 1 / (std::fabs(d) < tiny ? tiny : d);
    double fraction = d;
    for (int m = 1; m <= mostTerms; ++m) {
        const double twoM = 2.0 * m;
        for (const double term : {m * (b - m) * x / ((a + twoM - 1) * (a + twoM)),
                                  -(a + m) * (a + b + m) * x / ((a + twoM) * (a + twoM + 1))}) {
            d = 1 + term * d;
            d = 1 / (std::fabs(d) < tiny ? tiny : d);
            c = 1 + term / c;
            c = std::fabs(c) < tiny ? tiny : c;
            fraction *= c * d;
        }
        if (std::fabs(c * d - 1) < precision) {
            break;
        }
    }
    return fraction;
}

double incompleteBeta(double a, double b, double x)
{
    if (x <= 0 || x >= 1) {
        return x <= 0 ? 0 : 1;
    }
    const double front =
        std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2)) {
        return front * betaFraction(a, b, x) / a;
    }
    return 1 - front * betaFraction(b, a, 1 - x) / b;
}

}  // namespace

double studentTBelow(double value, double degreesOfFreedom)
{
    const double tail = 0.5 * incompleteBeta(degreesOfFreedom / 2, 0.5,
                                             degreesOfFreedom / (degreesOfFreedom + value * value));
    return value > 0 ? 1 - tail : tail;
}

// Halving the interval that holds it: the probability rises with the value.
// Past some 10^5 degrees of freedom the log-gamma terms of the incomplete beta
// lose digits to their size, and the first terms of the Cornish-Fisher
// expansion about the normal quantile are exact to a double's precision.
double t95(double degreesOfFreedom)
{
    constexpr double wanted = 0.975;
    constexpr double expanded = 1e5;
    constexpr double z = 1.959963984540054;
    if (degreesOfFreedom >= expanded) {
        const double z3 = z * z * z;
        const double z5 = z3 * z * z;
        return z + (z3 + z) / (4 * degreesOfFreedom) +
               (5 * z5 + 16 * z3 + 3 * z) / (96 * degreesOfFreedom * degreesOfFreedom);
    }
    double low = 0;
    double high = 16;
    while (studentTBelow(high, degreesOfFreedom) < wanted) {
        low = high;
        high *= 2;
    }
    for (int halving = 0; halving < 200 && high - low > 1e-13 * high; ++halving) {
        const double middle = (low + high) / 2;
        (studentTBelow(middle, degreesOfFreedom) < wanted ? low : high) = middle;
    }
    return (low + high) / 2;
}
