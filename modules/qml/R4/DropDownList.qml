import QtQuick
import "../common"
import "dropdown.js" as Drop

// A closed box showing the chosen entry; a click opens the list of entries
// below it. The list slides in and out; a choice is delivered once the list
// has closed, so the screen never reacts while the list is still moving.
Item {
    id: control

    implicitWidth: 120
    height: Drop.ROW

    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property color fontColor: Theme.fontColor
    property color colorGray0: Theme.colorGray0
    property color colorGray1: Theme.colorGray1
    property color colorGray3: Theme.colorGray3
    property color colorOrange: Theme.colorOrange
    property url dropBtn
    property url dropBtnU

    property var mdItems: null
    property int count: Drop.modelCount(mdItems)
    property int currentSelect: 2
    property string textValue: Drop.entryText(mdItems, currentSelect)
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property int horizontalOffset: 0

    // Open means fully open: shown and not sliding.
    readonly property bool isDrop: menu.shown && !slideAnim.running
    readonly property int listHeight: Drop.listHeight(count)
    // How far the list content is pushed up out of sight: listHeight when
    // closed, 0 when open.
    readonly property real contentOffset: dropArea.offset

    signal btnClick
    signal valueChange(int index)
    signal dragSignal(bool isDrag)

    function closeMenu() {
        if (isDrop)
            menu.slideTo(false);
    }

    QtObject {
        id: menu

        property real fraction: 0     // 0 hidden, 1 shown
        property bool shown: false    // where the list is, or is sliding to
        property int pending: -1      // the choice to deliver once closed

        function slideTo(open) {
            shown = open;
            slideAnim.stop();
            var ms = Drop.slideDuration(control.count);
            if (ms <= 0) {
                fraction = open ? 1 : 0;
                slideDone();
                return;
            }
            slideAnim.from = fraction;
            slideAnim.to = open ? 1 : 0;
            slideAnim.duration = ms;
            slideAnim.start();
        }

        function slideDone() {
            if (shown || pending < 0)
                return;
            var index = pending;
            pending = -1;
            control.valueChange(index);
        }

        function boxClicked() {
            if (slideAnim.running)
                return;
            if (shown) {
                slideTo(false);
            } else {
                control.btnClick();
                if (control.currentSelect >= 0 && control.currentSelect < control.count)
                    listView.positionViewAtIndex(control.currentSelect, ListView.Contain);
                else
                    listView.positionViewAtBeginning();
                slideTo(true);
            }
        }

        function choose(index) {
            if (slideAnim.running || !shown)
                return;
            control.currentSelect = index;
            pending = index;
            slideTo(false);
        }
    }

    NumberAnimation {
        id: slideAnim
        objectName: "slideAnim"
        target: menu
        property: "fraction"
        easing.type: Easing.OutQuad
        onFinished: menu.slideDone()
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

    // The open part: a window under (or over) the box through which the list
    // slides, drawn above everything else on the screen.
    DropPanel {
        id: dropArea
        objectName: "dropArea"
        owner: control
        width: control.width
        height: control.listHeight
        fraction: menu.fraction
        bgColor: control.bgColor
        borderColor: control.borderColor

        ListView {
            id: listView
            objectName: "listView"
            anchors.fill: parent
            model: control.mdItems
            interactive: Drop.hasScrollBar(control.count)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            delegate: Rectangle {
                id: entry
                required property int index
                required property var textValue

                width: listView.width
                height: Drop.ROW
                color: (entry.index === control.currentSelect || entryArea.containsMouse) ? control.colorOrange : "transparent"

                Text {
                    x: 8 + control.horizontalOffset
                    width: Math.max(0, parent.width - x - 15)
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.textValue !== undefined && entry.textValue !== null ? String(entry.textValue) : ""
                    elide: Text.ElideRight
                    color: control.fontColor
                    font.family: control.fontFamily
                    font.pixelSize: control.fontNormalSize
                }

                MouseArea {
                    id: entryArea
                    anchors.fill: parent
                    hoverEnabled: true
                    // The rightmost 15 px belong to the scroll bar.
                    onClicked: mouse => {
                        if (mouse.x < width - 15)
                            menu.choose(entry.index);
                    }
                }
            }
        }

        overlay: [
            Rectangle {
                id: scrollThumb
                objectName: "scrollBar"
                visible: Drop.hasScrollBar(control.count)
                x: parent.width - width - 1
                y: Drop.thumbY(listView.contentY - listView.originY, control.count, listView.height)
                width: 12
                height: Drop.thumbHeight(listView.height, control.count)
                color: "#ffffff"
                border.color: control.colorGray3
                border.width: 1
            },
            MouseArea {
                id: scrollArea
                objectName: "scrollArea"
                x: parent.width - 15
                width: 15
                height: parent.height
                enabled: scrollThumb.visible
                preventStealing: true

                property real grab: 0

                function scrollTo(pointerY) {
                    listView.contentY = listView.originY + Drop.contentPosForThumb(pointerY - grab, control.count, listView.height);
                }

                onPressed: mouse => {
                    var onThumb = mouse.y >= scrollThumb.y && mouse.y < scrollThumb.y + scrollThumb.height;
                    grab = onThumb ? mouse.y - scrollThumb.y : scrollThumb.height / 2;
                    control.dragSignal(true);
                    scrollTo(mouse.y);
                }
                onPositionChanged: mouse => scrollTo(mouse.y)
                onReleased: control.dragSignal(false)
                onCanceled: control.dragSignal(false)
            }
        ]
    }
}
