#pragma once

// Some code loaded with the GUI (seen with Qt's font set-up) returns with the
// upper halves of the AVX registers dirty. On many x86 processors every later
// SSE instruction then carries a false dependency, and the curve maths ran
// about ten times slower inside the console than on its own. Clearing that
// state on entry to the hot loops costs one instruction; on processors
// without AVX, and elsewhere, it does nothing.
void ClearUpperVectorState();
