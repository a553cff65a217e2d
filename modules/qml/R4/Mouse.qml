import QtQuick
import "../common"

// The mouse picture: the drawing of the mouse with a numbered marker on each
// button. Clicking a marker selects that button and asks (btnClick) for its
// key assignment, unless it is the last button with the left-button
// function.
Item {
    id: mouseView

    property int keyCount: 8
    property int selectKey: -1
    property var keyMatrix
    property string picture
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property string fontColor: Theme.fontColor
    property string colorBlue: Theme.colorBlue
    property string colorOrange: Theme.colorOrange

    // Top-left corners of the markers' click areas, buttons 1 to 8.
    readonly property var markers: [Qt.point(370, 132), Qt.point(562, 132), Qt.point(510, 104), Qt.point(380, 310), Qt.point(380, 360), Qt.point(515, 275), Qt.point(515, 315), Qt.point(375, 270)]

    signal btnClick

    Image {
        objectName: "mouseDrawing"
        x: Math.floor((mouseView.width - 243) / 2)
        y: 100
        width: 243
        height: 414
        asynchronous: true
        source: mouseView.picture
    }

    Repeater {
        model: 8
        delegate: Item {
            id: marker
            required property int index
            objectName: "marker" + (index + 1)
            x: mouseView.markers[index].x
            y: mouseView.markers[index].y
            width: 48
            height: 24
            visible: index < mouseView.keyCount
            readonly property bool lit: markerArea.containsMouse || mouseView.selectKey === index

            Rectangle {
                anchors.centerIn: parent
                width: 22
                height: 22
                radius: 11
                color: parent.lit ? mouseView.colorOrange : mouseView.colorBlue
                border.color: parent.lit ? "#ffffff" : "#6f8fd0"
                border.width: 1
                Text {
                    anchors.centerIn: parent
                    text: marker.index + 1
                    color: mouseView.fontColor
                    font.family: mouseView.fontFamily
                    font.pixelSize: mouseView.fontNormalSize
                    font.bold: true
                }
            }

            MouseArea {
                id: markerArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    mouseView.selectKey = marker.index;
                    if (mouseView.keyMatrix && mouseView.keyMatrix.modKeys.checkOneLeftKey())
                        mouseView.selectKey = -1;
                    else
                        mouseView.btnClick();
                }
            }
        }
    }
}
