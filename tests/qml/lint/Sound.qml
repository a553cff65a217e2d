import QtQuick

// What the lint lets pass: an id of this file used inside a delegate, and a
// name the program publishes as a context property.
Item {
    id: screen
    property string caption: "one"

    Repeater {
        model: 2
        delegate: Text {
            required property int index
            text: screen.caption + index
            visible: ui_View !== null
        }
    }
}
