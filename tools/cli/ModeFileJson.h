#pragma once

#include "model/ParamItem.h"

#include <QString>

#include <functional>
#include <optional>

// Names an address, or nothing when the catalogue has no entry for it.
using ParamNameLookup = std::function<std::optional<QString>(int addr)>;

// The parameters of a table as a JSON array, one object per (address, slot)
// whose InUse is set, in file order, one object per line.
QString ModeTableJson(const ParamTable &table, const ParamNameLookup &nameOf);

// A JSON string literal with the escapes JSON requires.
QString JsonString(const QString &s);
