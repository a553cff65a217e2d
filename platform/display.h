#pragma once

#include <QProcessEnvironment>
#include <QString>

// Whether the toolkit will find a display to open the window on, judged from
// the environment before it tries (without one it aborts with a core dump).
// Returns an empty text when it will, otherwise the one line to print: what
// is missing and how to try the program without a desktop.
QString missingDisplayMessage(const QProcessEnvironment &env);
