.pragma library

// The DPI sliders are 176 px long with a 12 px handle, so the handle's
// position runs from 3 to 161: 158 px of travel for the whole DPI range.
var travel = 158;
var firstPosition = 3;

// Handle position -> DPI, always a multiple of the DPI step.
function positionToDpi(position, minDpi, maxDpi, dpiBase) {
    var raw = (position - firstPosition) * (maxDpi - minDpi) / travel + minDpi;
    return Math.floor(raw / dpiBase) * dpiBase;
}

// Stored DPI -> slider ratio 0..1.
function dpiToRatio(dpi, minDpi, maxDpi) {
    if (maxDpi <= minDpi)
        return 0;
    return Math.max(0, Math.min(1, (dpi - minDpi) / (maxDpi - minDpi)));
}

// Report-rate list position -> polling interval in ms sent to the mouse.
function reportInterval(index) {
    switch (index) {
    case 0: return 8;
    case 1: return 4;
    case 2: return 2;
    default: return 1;
    }
}
