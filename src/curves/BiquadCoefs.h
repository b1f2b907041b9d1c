#pragma once

// One normalised second-order section: every coefficient is already divided
// by the raw a0, so A0 is always 1.
struct BiquadCoefs {
    double B0 = 1.0;
    double B1 = 0.0;
    double B2 = 0.0;
    double A1 = 0.0;
    double A2 = 0.0;
    double A0 = 1.0;
};
