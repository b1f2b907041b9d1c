#pragma once

#include <QString>
#include <QTextStream>

class ParamModel;

// Loads a mode file into the model's store as the console would after
// reading it, with the bass-mode slot to show and edit: builds the defaults
// (for the page ranges), reads the file, sets the bass state from the file's
// parameters and then BassMode = slot (0 or 1). False with the reason on err
// when the file cannot be used.
bool LoadModeModel(ParamModel &model, const QString &path, int slot, QTextStream &err);
