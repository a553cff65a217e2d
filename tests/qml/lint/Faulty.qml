import QtQuick
// an import nothing uses
import "../../../modules/qml/common/values.js" as Values

// Each of these is a fault the lint must fail on.
Item {
    id: screen
    property string caption: "one"

    Repeater {
        model: 2
        delegate: Text {
            id: row
            required property int index
            // a misspelt id
            text: scren.caption
            // a name the program does not publish
            visible: ui_Veiw !== null
        }
    }
    // a property that does not exist
    Text {
        captoin: "two"
    }
    // a property read that does not exist on its type
    width: screen.implicitWidht
    // an id of a delegate, named outside it
    height: row.height
}
