import QtQuick
import "../common"

// Shown while the program talks to the mouse: a pulsing "LOADING" text. The
// text is centred, so the screen can lay the item over the area to cover.
Item {
    id: control

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    visible: isBusy

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor

    property bool isBusy: false

    function setBusy(_isBusy) {
        isBusy = _isBusy;
    }

    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        text: "LOADING ......"
        color: control.fontColor
        font.family: control.fontFamily
        font.pixelSize: control.fontNormalSize
    }

    SequentialAnimation {
        id: pulse
        objectName: "pulse"
        running: control.isBusy
        loops: Animation.Infinite

        NumberAnimation {
            target: label
            property: "opacity"
            from: 1.0
            to: 0.2
            duration: 400
        }
        NumberAnimation {
            target: label
            property: "opacity"
            from: 0.2
            to: 1.0
            duration: 400
        }

        // The next time it shows, the text starts fully visible.
        onRunningChanged: {
            if (!running)
                label.opacity = 1.0;
        }
    }
}
