.pragma library

// A pointer-speed or double-click slider (352 px, handle 3..337) gives one of
// eleven setting steps: the first step whose threshold the position is below.
var thresholds = [4, 37, 70, 104, 138, 172, 205, 239, 272, 305, 338];

var MIN_POSITION = 3;
var MAX_POSITION = 337;

function stepOf(position) {
    for (var i = 0; i < thresholds.length; ++i) {
        if (position < thresholds[i])
            return i;
    }
    return thresholds.length - 1;
}
