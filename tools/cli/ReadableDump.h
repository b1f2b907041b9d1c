#pragma once

#include "model/ParamReadout.h"

#include <QString>

#include <vector>

// The readable forms of "dump --units": the parameters with page, channel,
// name, slot and values as the console shows them.

// A JSON array, one object per line: {"addr", "slot", "slotName", "page",
// "channel", "name"} and each value under its key ("freq", "gain", "q", "s",
// "shape", "on" for bands; "value" otherwise, "muted" for levels with a
// mute), its unit under key + "Unit" ("unit" for "value"). Numbers are JSON
// numbers, switches JSON booleans, texts JSON strings.
QString ReadoutJson(const std::vector<ParamReadout> &params);

// The same as CSV, one row per value, with a header row, starting with a
// UTF-8 byte order mark so spreadsheet programs on Chinese systems read it
// as UTF-8; CR LF line ends.
QString ReadoutCsv(const std::vector<ParamReadout> &params);
