import QtQuick
import "../common"
import "../common/values.js" as Values

// The frame of a modal screen: a dark panel with a 40 px title bar, a close
// image, and dragging anywhere on it moving it inside the window. Presses on
// the panel's background emit backgroundPressed (screens end their edits
// there); the close image emits closeClicked.
Rectangle {
    id: frame

    property alias title: titleText.text
    property string closeBtn
    property string closeBtnH
    // A reset image in the title bar, shown when given.
    property string back
    property string backH
    property int boundsWidth: 1024
    property int boundsHeight: 640
    property string fontFamily: Theme.fontFamily
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1
    property string colorBlack: Theme.colorBlack
    default property alias content: body.data

    signal closeClicked
    signal resetClicked
    signal backgroundPressed

    color: colorGray0
    border.color: colorGray1

    MouseArea {
        property real pressX: 0
        property real pressY: 0
        anchors.fill: parent
        onPressed: mouse => {
            pressX = mouse.x;
            pressY = mouse.y;
            frame.backgroundPressed();
        }
        onPositionChanged: mouse => {
            if (!pressed)
                return;
            frame.x = Values.clamp(frame.x + mouse.x - pressX, 0, frame.boundsWidth - frame.width);
            frame.y = Values.clamp(frame.y + mouse.y - pressY, 0, frame.boundsHeight - frame.height);
        }
    }

    Rectangle {
        width: parent.width
        height: 40
        color: frame.colorBlack

        Text {
            id: titleText
            x: 16
            height: parent.height
            width: parent.width - 88
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: frame.fontColor
            font.family: frame.fontFamily
            font.pixelSize: frame.fontMiddleSize
        }

        Image {
            objectName: "resetImage"
            x: parent.width - 64
            y: 12
            width: 16
            height: 16
            visible: frame.back.length > 0
            source: resetArea.containsMouse ? frame.backH : frame.back
            MouseArea {
                id: resetArea
                anchors.fill: parent
                anchors.margins: -4
                hoverEnabled: true
                onClicked: frame.resetClicked()
            }
        }

        Image {
            objectName: "closeImage"
            x: parent.width - 32
            y: 12
            width: 16
            height: 16
            source: closeArea.containsMouse ? frame.closeBtnH : frame.closeBtn
            MouseArea {
                id: closeArea
                anchors.fill: parent
                anchors.margins: -4
                hoverEnabled: true
                onPressed: frame.closeClicked()
            }
        }
    }

    Item {
        id: body
        y: 40
        width: parent.width
        height: parent.height - 40
    }
}
