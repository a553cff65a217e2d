.pragma library

// Geometry of SliderButton. The handle is a 12 px square image; a quarter of
// it stays free at each end of the track, so the handle's x runs from 3 to
// width - 15 and the usable travel is width - 18.

var HANDLE = 12;

function minX() {
    return HANDLE / 4;
}

function maxX(width) {
    return width - HANDLE - HANDLE / 4;
}

function travel(width) {
    return width - HANDLE - HANDLE / 2;
}

function clampX(x, width) {
    return Math.min(Math.max(x, minX()), maxX(width));
}

function stepSize(width, segment) {
    return travel(width) / segment;
}

// Where the handle sits for a fraction of the travel: the whole pixels of the
// fraction, counted from one pixel past the start of the travel.
function ratioX(width, ratio) {
    return Math.floor(travel(width) * ratio) + minX() + 1;
}

function indexX(width, segment, index) {
    return stepSize(width, segment) * index + minX();
}

// A click aims the handle's centre at the pointer, kept inside the travel.
function clickTarget(pointerX, width) {
    return clampX(pointerX - HANDLE / 2, width);
}

// Stepped mode: the first step boundary that is not below the target, or the
// last step when the target lies beyond every other boundary. A slider of n
// segments therefore has n + 1 positions, 0 to n.
function snap(target, width, segment) {
    if (!(segment > 0))
        return { x: target, index: 0 };
    var step = stepSize(width, segment);
    for (var i = 0; i < segment; ++i) {
        var boundary = minX() + step * i;
        if (boundary >= target)
            return { x: boundary, index: i };
    }
    return { x: minX() + step * segment, index: segment };
}
