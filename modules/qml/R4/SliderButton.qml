import QtQuick
import "../common"
import "slider.js" as Geometry

// A horizontal slider: the track, the part left of the handle's centre filled
// with colorS, and the handle image. Positions are handle x in pixels; the
// screens turn them into their own values.
Rectangle {
    id: control

    width: 100
    height: 6
    radius: 3
    color: colorGray1

    property color colorGray1: Theme.colorGray1
    property color colorOrange: Theme.colorOrange
    property url slide

    property int segment: 10
    property int segmentValue: 0
    property bool isScale: false
    property color colorS: colorOrange
    readonly property real handleX: handle.x

    signal valueChange(real tmpValue)
    signal valueChangeDelay(real tmpValue)
    signal btnClick
    signal dragSignal(bool isDrag)

    function setRatioValue(ration) {
        glide.stop();
        handle.x = Geometry.ratioX(width, ration);
        valueChange(handle.x);
    }

    function setIndexValue(Index, isSendSignal) {
        glide.stop();
        handle.x = Geometry.indexX(width, segment, Index);
        segmentValue = Index;
        if (isSendSignal)
            valueChange(handle.x);
    }

    function setValue(tmpvalue) {
        glide.stop();
        handle.x = tmpvalue;
    }

    Rectangle {
        id: fill
        objectName: "fill"
        width: Math.max(0, handle.x + handle.width / 2)
        height: control.height
        radius: control.radius
        color: control.colorS
    }

    // Clicks on the track, with a little room around it since the track is
    // only 6 px high.
    MouseArea {
        id: trackArea
        anchors.fill: parent
        anchors.margins: -3
        onClicked: mouse => {
            control.btnClick();
            var pointerX = mapToItem(control, mouse.x, mouse.y).x;
            var target = Geometry.clickTarget(pointerX, control.width);
            if (control.isScale) {
                var stop = Geometry.snap(target, control.width, control.segment);
                target = stop.x;
                control.segmentValue = stop.index;
            }
            glide.stop();
            glide.to = target;
            glide.start();
        }
    }

    Image {
        id: handle
        objectName: "handle"
        x: Geometry.minX()
        y: -3
        width: 12
        height: 12
        source: control.slide

        MouseArea {
            id: handleArea
            anchors.fill: parent
            preventStealing: true

            property real pressPointerX: 0
            property real pressHandleX: 0

            onPressed: mouse => {
                glide.stop();
                pressPointerX = mapToItem(control, mouse.x, mouse.y).x;
                pressHandleX = handle.x;
                control.btnClick();
                control.dragSignal(true);
            }
            onPositionChanged: mouse => {
                var pointerX = mapToItem(control, mouse.x, mouse.y).x;
                handle.x = Geometry.clampX(pressHandleX + pointerX - pressPointerX, control.width);
                if (!control.isScale)
                    control.valueChange(handle.x);
            }
            onReleased: finishDrag()
            onCanceled: finishDrag()

            function finishDrag() {
                if (control.isScale) {
                    var stop = Geometry.snap(handle.x - 1, control.width, control.segment);
                    handle.x = stop.x;
                    control.segmentValue = stop.index;
                }
                control.valueChangeDelay(handle.x);
                control.dragSignal(false);
            }
        }
    }

    NumberAnimation {
        id: glide
        objectName: "glide"
        target: handle
        property: "x"
        duration: 120
        easing.type: Easing.OutQuad
        onFinished: {
            control.valueChange(handle.x);
            control.valueChangeDelay(handle.x);
        }
    }
}
