import QtQuick
import QtQuick.Templates as T
import "dropdown.js" as Drop

// The open part of a drop-down control. It is drawn in the window's overlay,
// above every item of every screen, so that nothing drawn after the control
// (a neighbouring panel, an entry below it) can cover its rows or take their
// clicks, and no clipped screen body can hide it. It sits below its control,
// or above it when the window has no room below for the whole list but has
// room above, and moves with the control when a screen moves or scrolls.
T.Popup {
    id: layer

    // The closed box this list belongs to; the list opens under or over it.
    required property Item owner
    // Chosen each time the list opens.
    property bool upward: false

    x: 0
    y: upward ? -height : owner.height
    padding: 0
    margins: -1
    modal: false
    focus: false
    clip: true
    closePolicy: T.Popup.NoAutoClose

    onAboutToShow: {
        var content = owner.Window.contentItem;
        if (!content) {
            upward = false;
            return;
        }
        var top = owner.mapToItem(content, 0, 0).y;
        upward = Drop.opensUpward(top, owner.height, height, content.height);
    }
}
