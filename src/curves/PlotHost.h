#pragma once

#include "curves/CurveHost.h"

// What the plot needs from the console beyond the curve computation's host:
// the undo history's gesture call. The plot writes points back through the
// sliders of CurveHost and the store of ParamModel.
class PlotHost : public CurveHost {
public:
    // An edit on the plot is about to write the store; the undo history
    // takes one snapshot at the start of each gesture.
    virtual void UndoNoteEdit() = 0;
};
