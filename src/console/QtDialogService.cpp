/*
 * Shows Qt's file and folder dialogs for the console. Each of the three public calls passes an
 * accept mode and a file mode to one shared runner. The runner builds a QFileDialog over the
 * current modal window, or else the active window, runs it modally and returns the first chosen
 * path, or an empty string.
 */
#include "console/QtDialogService.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// A dialog already open comes first, so the file dialog stacks above it. Without one, the active
// window is used, which may be null.
QWidget *Owner() {
    QWidget *owner = QApplication::activeModalWidget();
    return owner ? owner : QApplication::activeWindow();
}

QString Run(QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode, const QString &title,
            const QString &filter, const QString &directory) {
    QFileDialog dialog(Owner(), title, directory, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // ShowOnlyDirs keeps files out of the list, so ChooseFolder offers folders alone.
    if (fileMode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    // Name filters match regardless of case unless QDir::CaseSensitive is
    // set, so "*.SP" also lists "x.sp" on case-sensitive file systems.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    // Cancel, Escape and the close button all give an empty string, the same result as an accepted
    // dialog with no selection.
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

} // namespace

QString QtDialogService::OpenFile(const QString &title, const QString &filter,
                                  const QString &directory) {
    return Run(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, title, filter, directory);
}

QString QtDialogService::SaveFile(const QString &title, const QString &filter,
                                  const QString &directory) {
    // QFileDialog asks before replacing unless told not to.
    return Run(QFileDialog::AcceptSave, QFileDialog::AnyFile, title, filter, directory);
}

QString QtDialogService::ChooseFolder(const QString &title, const QString &directory) {
    // There is no name filter, since only directories are listed.
    return Run(QFileDialog::AcceptOpen, QFileDialog::Directory, title, QString(), directory);
}
