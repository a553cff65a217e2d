import QtQuick

// What the lint lets pass: ids of this file named inside a delegate, a
// Component and an inline component that the id's own component holds, and a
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
    Loader {
        sourceComponent: Component {
            Text {
                text: screen.caption
                width: label.width
            }
        }
    }
    Text {
        id: label
    }
    component Piece: Text {
        text: screen.caption
    }
}
