#pragma once

// Double arithmetic that carries a failure mark through a formula, so a conversion is
// written in its order of operations and judged once at the end. A step fails when its
// result is not finite, when a logarithm takes a number not above 0, or when a negative
// base meets a fractional exponent. Underflow to 0 or a subnormal value is no failure.

#include <cmath>

namespace volnoris {

class Checked {
public:
    // Implicit, so that constants read as plain numbers inside a formula.
    Checked(double value) : value_(value), ok_(std::isfinite(value)) {}

    static Checked failure() {
        Checked failed(0.0);
        failed.ok_ = false;
        return failed;
    }

    bool ok() const { return ok_; }
    double value() const { return value_; }

    friend Checked operator+(Checked a, Checked b) { return both(a, b, a.value_ + b.value_); }
    friend Checked operator-(Checked a, Checked b) { return both(a, b, a.value_ - b.value_); }
    friend Checked operator*(Checked a, Checked b) { return both(a, b, a.value_ * b.value_); }
    friend Checked operator/(Checked a, Checked b) { return both(a, b, a.value_ / b.value_); }

private:
    static Checked both(Checked a, Checked b, double result) {
        return (a.ok_ && b.ok_) ? Checked(result) : failure();
    }

    double value_;
    bool ok_;
};

// The natural logarithm.
inline Checked ln(Checked x) {
    if (!x.ok() || !(x.value() > 0.0)) {
        return Checked::failure();
    }
    return std::log(x.value());
}

// The general power function.
inline Checked power(Checked base, Checked exponent) {
    if (!base.ok() || !exponent.ok()) {
        return Checked::failure();
    }
    if (base.value() < 0.0 && std::trunc(exponent.value()) != exponent.value()) {
        return Checked::failure();
    }
    return std::pow(base.value(), exponent.value());
}

}  // namespace volnoris
