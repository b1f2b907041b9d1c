#pragma once

#include "model/ParamItem.h"

#include <cstdint>

// One store write that an operation asks for: the field of an address in the
// slot being edited. Operations that change many parameters at once (a filter
// import) return a list of these, so that whoever applies them decides how:
// the console through its edit path as one undo step, the command-line tool
// with ParamModel::StoreWrite.
struct ParamWrite {
    int Addr = 0;
    ParamField Field = ParamField::Value;
    int32_t Value = 0;

    bool operator==(const ParamWrite &) const = default;
};
