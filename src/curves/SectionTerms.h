#pragma once

// The six per-section constants that turn a section's squared magnitude into
// two polynomials in phi = sin^2(w/2): N = P2 - P1*phi + P3*phi^2 over
// D = Q2 - Q1*phi + Q3*phi^2. Held as 32-bit floats so that the per-column
// work stays in single precision.
struct SectionTerms {
    float P1 = 0.0f;
    float P2 = 1.0f;
    float P3 = 0.0f;
    float Q1 = 0.0f;
    float Q2 = 1.0f;
    float Q3 = 0.0f;
};
