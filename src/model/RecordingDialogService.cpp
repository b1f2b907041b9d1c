/*
 * Stands in for file dialogs in tests. All three dialog kinds go through Answer, which takes the
 * next prepared path and records the request together with the path it returned.
 */
#include "model/RecordingDialogService.h"

QString RecordingDialogService::OpenFile(const QString &title, const QString &filter,
                                         const QString &directory) {
    return Answer(Kind::OpenFile, title, filter, directory);
}

QString RecordingDialogService::SaveFile(const QString &title, const QString &filter,
                                         const QString &directory) {
    return Answer(Kind::SaveFile, title, filter, directory);
}

QString RecordingDialogService::ChooseFolder(const QString &title, const QString &directory) {
    return Answer(Kind::ChooseFolder, title, QString(), directory);
}

QString RecordingDialogService::Answer(Kind kind, const QString &title, const QString &filter,
                                       const QString &directory) {
    // One queue serves all three dialog kinds in call order. Once the queue is empty the answer is
    // an empty path. The request is recorded even when the dialog is cancelled.
    const QString answer = answers_.isEmpty() ? QString() : answers_.dequeue();
    requests_.append({kind, title, filter, directory, answer});
    return answer;
}
