#pragma once

// Size of the password digit buffer that request frames read: one decimal
// digit per byte, the password at offset 0 and, for a change, the new
// password directly behind the old one.
constexpr int kPasswordDigitCount = 21;
