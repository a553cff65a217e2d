#include "store/filedialog.h"

#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

FileDialogFn desktopFileDialog(QWidget *parent)
{
    QPointer<QWidget> guardedParent(parent);
    return [guardedParent](const FileDialogRequest &request) {
        if (request.mode == FileDialogMode::Open)
            return QFileDialog::getOpenFileName(guardedParent.data(), request.caption,
                                                request.directory, request.filter);
        return QFileDialog::getSaveFileName(guardedParent.data(), request.caption,
                                            request.directory, request.filter);
    };
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
