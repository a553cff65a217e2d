.pragma library

// Sizes, timing and model access shared by the drop-down controls.

var ROW = 24;          // height of an entry, and of the closed box
var MAX_ROWS = 10;     // entries shown at once before the list scrolls
var GRID_COLUMNS = 3;

// Longer lists open faster, so that no list takes long to open.
function slideDuration(entries) {
    return Math.max(0, 180 - 10 * entries);
}

function listHeight(count) {
    return ROW * Math.min(Math.max(count, 0), MAX_ROWS);
}

function hasScrollBar(count) {
    return count > MAX_ROWS;
}

function gridHeight(count) {
    return ROW * Math.ceil(Math.max(count, 0) / GRID_COLUMNS);
}

// Works for a ListModel (or any model with count/get) and for a plain array
// of objects.
function modelCount(model) {
    if (!model)
        return 0;
    if (Array.isArray(model))
        return model.length;
    return model.count !== undefined ? model.count : 0;
}

function entryText(model, index) {
    if (!model || index < 0 || index >= modelCount(model))
        return "";
    var entry = Array.isArray(model) ? model[index] : model.get(index);
    if (!entry || entry.textValue === undefined || entry.textValue === null)
        return "";
    return String(entry.textValue);
}

// Scroll bar of a list taller than its view: the thumb shows the visible part
// in proportion, never shorter than 20 px so that it stays easy to grab.
function thumbHeight(viewHeight, count) {
    var contentHeight = ROW * count;
    if (contentHeight <= viewHeight)
        return viewHeight;
    return Math.max(20, Math.round(viewHeight * viewHeight / contentHeight));
}

// contentPos is the list's position from its top (0 at the first entry).
function thumbY(contentPos, count, viewHeight) {
    var scrollRange = ROW * count - viewHeight;
    var thumbRange = viewHeight - thumbHeight(viewHeight, count);
    if (scrollRange <= 0 || thumbRange <= 0)
        return 0;
    return Math.min(Math.max(contentPos / scrollRange, 0), 1) * thumbRange;
}

function contentPosForThumb(thumbTop, count, viewHeight) {
    var scrollRange = ROW * count - viewHeight;
    var thumbRange = viewHeight - thumbHeight(viewHeight, count);
    if (scrollRange <= 0 || thumbRange <= 0)
        return 0;
    return Math.min(Math.max(thumbTop / thumbRange, 0), 1) * scrollRange;
}

// Whether a list of listHeight px opens above its box (at boxTop, boxHeight
// high, in a window windowHeight high): only when it would not fit below
// and does fit above, so a list that fits nowhere still opens downward where
// its first rows are seen.
function opensUpward(boxTop, boxHeight, listHeight, windowHeight) {
    var below = windowHeight - (boxTop + boxHeight);
    return listHeight > below && listHeight <= boxTop;
}

// The scroll position of a body (viewHeight of contentHeight, now at
// contentY) that shows the span top..bottom of its content, moving as little
// as possible; when the span is taller than the view its top shows.
function contentYShowing(contentY, viewHeight, contentHeight, top, bottom) {
    var y = contentY;
    if (bottom > y + viewHeight)
        y = bottom - viewHeight;
    if (top < y)
        y = top;
    return Math.max(0, Math.min(y, Math.max(0, contentHeight - viewHeight)));
}
