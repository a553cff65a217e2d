#include "platform/display.h"

// A Windows session always has its desktop.
QString missingDisplayMessage(const QProcessEnvironment &)
{
    return {};
}
