/*
 * Supplies the real file dialogs. desktopFileDialog returns a function that opens the toolkit's
 * open dialog for Open requests and its save dialog for any other mode, passing the request's
 * parent, caption, directory and filter through unchanged.
 */
#include "store/filedialog.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

FileDialogFn desktopFileDialog()
{
    return [](const FileDialogRequest &request) {
        if (request.mode == FileDialogMode::Open)
            return QFileDialog::getOpenFileName(request.parent, request.caption, request.directory,
                                                request.filter);
        return QFileDialog::getSaveFileName(request.parent, request.caption, request.directory,
                                            request.filter);
    };
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
