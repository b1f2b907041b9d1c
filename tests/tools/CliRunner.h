#pragma once

// The command runner of the CLI tests lives in CliRun.h; this name is kept
// for the tests that include it.
#include "CliRun.h"
