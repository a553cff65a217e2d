#pragma once

#include <QString>

#include <functional>

class QWidget;

enum class FileDialogMode
{
    Open,
    Save
};

// What an import or export asks the user.
struct FileDialogRequest
{
    FileDialogMode mode = FileDialogMode::Open;
    QWidget *parent = nullptr; // the window the dialog belongs to
    QString caption;           // "Open File" or "Save File"
    QString directory;         // the user's desktop folder
    QString filter;            // "Profile(*.pf)" or "Macro(*.mc)"
};

// Returns the chosen file name, or an empty text when the user cancelled.
using FileDialogFn = std::function<QString(const FileDialogRequest &)>;

// The toolkit's modal file dialogs over the request's parent.
FileDialogFn desktopFileDialog();

// The user's desktop folder, the start folder of every dialog.
QString desktopFolder();

// The file kinds the imports and exports offer.
extern const QString kProfileFileFilter;
extern const QString kMacroFileFilter;

// The request of an import (Open) or export (Save) of files matching filter:
// its caption says which, and it starts in the desktop folder.
FileDialogRequest fileDialogRequest(FileDialogMode mode, const QString &filter, QWidget *parent);
