// Student's t distribution, for the 95% intervals of means taken from few
// games: the normal quantile 1.96 fits only where the games are many, and a
// mean of two games needs 12.7 standard errors either side.
#pragma once

// The two-sided 95% quantile of t with the given degrees of freedom, which
// need not be whole (Welch-Satterthwaite's seldom are); at least 1.
double t95(double degreesOfFreedom);

// The probability that t with the given degrees of freedom lies below value.
double studentTBelow(double value, double degreesOfFreedom);
