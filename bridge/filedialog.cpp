/*
 * Builds the open and save requests for profile (.pf) and macro (.mc) files and supplies the
 * default callable that shows them. fileDialogRequest sets the caption from the mode and starts in
 * the desktop folder. desktopFileDialog turns a request into the toolkit's modal dialog.
 */
#include "bridge/filedialog.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <QWidget>

const QString kProfileFileFilter = QStringLiteral("Profile(*.pf)");
const QString kMacroFileFilter = QStringLiteral("Macro(*.mc)");

FileDialogFn desktopFileDialog()
{
    return [](const FileDialogRequest &request) {
        // Any mode other than Open gets the save dialog.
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

FileDialogRequest fileDialogRequest(FileDialogMode mode, const QString &filter, QWidget *parent)
{
    FileDialogRequest request;
    request.mode = mode;
    request.parent = parent;
    request.caption =
        mode == FileDialogMode::Open ? QStringLiteral("Open File") : QStringLiteral("Save File");
    // The desktop folder is looked up anew for each request.
    request.directory = desktopFolder();
    request.filter = filter;
    return request;
}
