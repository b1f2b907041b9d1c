#include "CliModeModel.h"

#include "library/ModeFile.h"
#include "model/ParamModel.h"

bool LoadModeModel(ParamModel &model, const QString &path, int slot, QTextStream &err) {
    model.BuildDefaults();
    const ModeFileResult r = ReadModeFile(path, model, ParamTableId::Store);
    if (!r.ok()) {
        err << QStringLiteral("错误: ") << r.message << '\n';
        return false;
    }
    // As after a read from the speaker: the auto control follows its
    // parameter; the slot shown is the one asked for.
    model.BassStateFromStore();
    model.SetBassMode(static_cast<uint8_t>(slot));
    return true;
}
