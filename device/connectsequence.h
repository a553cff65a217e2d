#pragma once

class Hid_Thread;

// How the DPI button's reports are taken once the mouse is connected.
enum class DpiReports
{
    // The report listener follows them (and notices the mouse's removal):
    // the program's window, which shows the stage.
    Follow,
    // The mouse is only told to send them: tools and tests, where nothing
    // would show them.
    SwitchOn,
};

// What runs when detection has found a mouse at entry index of the device
// table, on the window, the command-line tool and the test rigs alike: what
// the mouse holds is forgotten, the link is marked free, the mouse is told to
// report its DPI button (followed by the listener or not), and the driver of
// the model's family reads what the host mirrors of the mouse. What only a
// window does (its balloon, enabling the view, starting the interface) stays
// with the window.
void runConnectSequence(Hid_Thread &hid, int index, DpiReports reports);
