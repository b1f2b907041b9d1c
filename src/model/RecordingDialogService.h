#pragma once

#include "model/DialogService.h"

#include <QList>
#include <QQueue>

// A dialog service for tests: keeps every dialog asked for and answers from a
// queue of prepared paths (cancelled, that is an empty path, once the queue is
// empty).
class RecordingDialogService : public DialogService {
public:
    enum class Kind { OpenFile, SaveFile, ChooseFolder };

    struct Request {
        Kind kind;
        QString title;
        QString filter; // empty for folders
        QString directory;
        QString answer;
    };

    QString OpenFile(const QString &title, const QString &filter,
                     const QString &directory) override;
    QString SaveFile(const QString &title, const QString &filter,
                     const QString &directory) override;
    QString ChooseFolder(const QString &title, const QString &directory) override;

    // Queues the path the next dialog returns; an empty path cancels it.
    void QueueAnswer(const QString &path) { answers_.enqueue(path); }

    const QList<Request> &Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

private:
    QString Answer(Kind kind, const QString &title, const QString &filter,
                   const QString &directory);

    QList<Request> requests_;
    QQueue<QString> answers_;
};
