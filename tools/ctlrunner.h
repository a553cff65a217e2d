#pragma once

#include "tools/ctlverbs.h"

class QTextStream;
class myQQuickView;

// What q718ctl's verbs do with the bridge, apart from checking their
// arguments (ctlverbs.h).
//
// Everything a screen would compute is computed by the screen's own code:
// the stored values are read through the screens' JavaScript libraries
// (dpiscale.js, lighting.js, profilenames.js) and the setting verbs run the
// interface itself (main.qml, not shown), changing its controls as a user
// would and pressing Save, so that they store and send exactly what the
// interface does for the same change.

// The limits the verbs are checked against: the DPI screen's range, step
// and stage count, the lighting screen's effect list with the rows and
// colour squares of each effect, and the profile list of the title bar.
// Sets the store's current profile to the one in use first, as the
// interface does when it starts.
VerbLimits readVerbLimits(myQQuickView &view);

// Prints the status: deviceText names the connected mouse (empty: none
// connected); the current stage is asked of the mouse only when one is.
void printStatus(QTextStream &out, myQQuickView &view, const VerbLimits &limits,
                 const QString &deviceText);

// Runs dpi, rate, profile or light through the interface: loads it into the
// view, starts it (initUI, as the program does once a mouse is connected),
// makes the change on its controls and saves. Returns an empty text, or why
// it could not run. A note for the user (a profile already in use) goes to
// *note.
QString runThroughInterface(myQQuickView &view, const VerbRequest &request,
                            const VerbLimits &limits, QString *note);
