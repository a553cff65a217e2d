import QtQuick
import "dropdown.js" as Drop

// A closed box like DropDownList whose open part is a grid of three columns,
// each as wide as the box, filled row by row. Empty cells pad the grid and
// cannot be chosen.
Item {
    id: control

    implicitWidth: 120
    height: Drop.ROW

    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property color fontColor: "#ffffff"
    property color colorGray0: "#1a1a1a"
    property color colorGray1: "#3c3c3c"
    property color colorOrange: "#cf3e00"
    property url dropBtn
    property url dropBtnU

    property var mdItems: null
    property int currentSelect: 0
    property string textValue: Drop.entryText(mdItems, currentSelect)
    property color borderColor: colorGray1
    property color bgColor: colorGray0
    property int horizontalOffset: 0

    readonly property bool isDrop: menu.shown && !slideAnim.running
    readonly property int gridHeight: Drop.gridHeight(menu.count)
    readonly property real contentOffset: (1 - menu.fraction) * gridHeight

    signal btnClick()
    signal valueChange(int index)

    function closeMenu() {
        if (menu.shown)
            menu.slideTo(false);
    }

    QtObject {
        id: menu

        readonly property int count: Drop.modelCount(control.mdItems)
        property real fraction: 0
        property bool shown: false

        function slideTo(open) {
            shown = open;
            slideAnim.stop();
            var ms = Drop.slideDuration(count);
            if (ms <= 0) {
                fraction = open ? 1 : 0;
                return;
            }
            slideAnim.from = fraction;
            slideAnim.to = open ? 1 : 0;
            slideAnim.duration = ms;
            slideAnim.start();
        }

        function boxClicked() {
            if (slideAnim.running)
                return;
            slideTo(!shown);
        }

        function cellClicked(index, text) {
            if (slideAnim.running || !shown)
                return;
            if (text !== "")
                control.currentSelect = index;
            slideTo(false);
            control.btnClick();
        }
    }

    NumberAnimation {
        id: slideAnim
        objectName: "slideAnim"
        target: menu
        property: "fraction"
        easing.type: Easing.OutQuad
    }

    Rectangle {
        id: box
        objectName: "box"
        anchors.fill: parent
        color: control.bgColor
        border.color: control.borderColor
        border.width: 1

        // The toolkit's default size here: the screens put labels of their
        // own into this box.
        Text {
            x: 8 + control.horizontalOffset
            width: Math.max(0, parent.width - x - 28)
            anchors.verticalCenter: parent.verticalCenter
            text: control.textValue
            elide: Text.ElideRight
            color: control.fontColor
            font.family: control.fontFamily
        }

        Image {
            objectName: "dropBtnImage"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 7
            source: control.dropBtn
            visible: !menu.shown
        }
        Image {
            objectName: "dropBtnUImage"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 7
            source: control.dropBtnU
            visible: menu.shown
        }

        MouseArea {
            anchors.fill: parent
            onClicked: menu.boxClicked()
        }
    }

    DropLayer {
        id: dropArea
        objectName: "dropArea"
        owner: control
        width: control.width * Drop.GRID_COLUMNS
        height: control.gridHeight
        // Closed with its screen as well as by the control.
        visible: menu.fraction > 0 && control.visible

        Item {
            y: dropArea.upward ? control.contentOffset : -control.contentOffset
            width: parent.width
            height: parent.height

            Rectangle {
                anchors.fill: parent
                color: control.bgColor
            }

            Grid {
                id: grid
                objectName: "grid"
                columns: Drop.GRID_COLUMNS

                Repeater {
                    model: control.mdItems

                    delegate: Rectangle {
                        id: cell
                        required property int index
                        required property var textValue
                        readonly property string cellText: textValue !== undefined && textValue !== null
                                                           ? String(textValue) : ""
                        width: control.width
                        height: Drop.ROW
                        color: (cell.index === control.currentSelect || cellArea.containsMouse)
                               ? control.colorOrange : "transparent"

                        Text {
                            x: 8 + control.horizontalOffset
                            width: Math.max(0, parent.width - x - 4)
                            anchors.verticalCenter: parent.verticalCenter
                            text: cell.cellText
                            elide: Text.ElideRight
                            color: control.fontColor
                            font.family: control.fontFamily
                            font.pixelSize: control.fontNormalSize
                        }

                        MouseArea {
                            id: cellArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: menu.cellClicked(cell.index, cell.cellText)
                        }
                    }
                }
            }

            Rectangle {
                anchors.fill: parent
                color: "transparent"
                border.color: control.borderColor
                border.width: 1
            }
        }
    }
}
