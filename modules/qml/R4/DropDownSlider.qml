import QtQuick
import "../common"
import "dropdown.js" as Drop

// A closed box whose open part holds a slider: for values that need a wide
// range but only a narrow place on the screen. The box shows whatever text
// the screen gives it.
Item {
    id: control

    implicitWidth: 120
    height: Drop.ROW

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray0: Theme.colorGray0
    property color colorGray1: Theme.colorGray1
    property color colorOrange: Theme.colorOrange
    property url dropBtn
    property url dropBtnU
    property url slide

    property string textValue
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property color sliderBgColor: colorGray0   // the open part behind the slider
    property color sliderbarBg: colorGray1     // the slider's track
    property alias sliderControl: slider
    property int horizontalOffset: 0

    readonly property bool isDrop: menu.shown && !slideAnim.running
    readonly property real contentOffset: dropArea.offset

    signal btnClick
    signal dragSignal(bool isDrag)
    signal valueChange(real index)
    // The handle came to rest: the end of a drag, or of the glide after a
    // click on the track.
    signal valueSettled(real index)

    function closeMenu() {
        if (isDrop)
            menu.slideTo(false);
    }

    function setValue(ration) {
        slider.setRatioValue(ration);
    }

    QtObject {
        id: menu

        property real fraction: 0
        property bool shown: false

        function slideTo(open) {
            shown = open;
            slideAnim.stop();
            slideAnim.from = fraction;
            slideAnim.to = open ? 1 : 0;
            slideAnim.start();
        }

        function boxClicked() {
            if (slideAnim.running)
                return;
            if (shown) {
                slideTo(false);
            } else {
                control.btnClick();
                slideTo(true);
            }
        }
    }

    NumberAnimation {
        id: slideAnim
        objectName: "slideAnim"
        target: menu
        property: "fraction"
        duration: 180
        easing.type: Easing.OutQuad
    }

    DropBox {
        id: box
        objectName: "box"
        anchors.fill: parent
        color: control.bgColor
        border.color: control.borderColor
        text: control.textValue
        open: menu.shown
        dropBtn: control.dropBtn
        dropBtnU: control.dropBtnU
        horizontalOffset: control.horizontalOffset
        textColor: control.fontColor
        font.family: control.fontFamily
        font.pixelSize: control.fontNormalSize
        onClicked: menu.boxClicked()
    }

    DropPanel {
        id: dropArea
        objectName: "dropArea"
        owner: control
        width: control.width
        height: Drop.ROW
        fraction: menu.fraction
        bgColor: control.sliderBgColor
        borderColor: control.borderColor

        SliderButton {
            id: slider
            objectName: "slider"
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            color: control.sliderbarBg
            colorGray1: control.colorGray1
            colorOrange: control.colorOrange
            slide: control.slide
            onValueChange: tmpValue => control.valueChange(tmpValue)
            onValueChangeDelay: tmpValue => control.valueSettled(tmpValue)
            onDragSignal: isDrag => control.dragSignal(isDrag)
        }
    }
}
