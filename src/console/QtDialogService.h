#pragma once

#include "model/DialogService.h"

// The console's file and folder dialogs: Qt's own, over the active window.
// Saving asks before an existing file is replaced; name filters match
// regardless of case, as the mode files' extension comes in both cases.
class QtDialogService : public DialogService {
public:
    QString OpenFile(const QString &title, const QString &filter,
                     const QString &directory) override;
    QString SaveFile(const QString &title, const QString &filter,
                     const QString &directory) override;
    QString ChooseFolder(const QString &title, const QString &directory) override;
};
