import QtQuick

// Stand-in for the interface: a root item of the interface's size with the
// functions the program calls into. Each call is kept in callLog as
// "name(arg, ...)" so the order and the arguments can be checked.
Item {
    id: root
    width: 1024
    height: 640

    property var callLog: []
    property int protectTime: 0
    property int currentDpiStage: 0

    function record(name, args) {
        var parts = [];
        for (var i = 0; i < args.length; ++i)
            parts.push(String(args[i]));
        callLog = callLog.concat([name + "(" + parts.join(", ") + ")"]);
    }

    function initUI() {
        record("initUI", arguments);
    }
    function run() {
        record("run", arguments);
    }
    function setProtectUI(busyTime) {
        protectTime = busyTime;
        record("setProtectUI", arguments);
    }
    function setCurrentDPI(dpiValue) {
        if (dpiValue !== 0)
            currentDpiStage = dpiValue;
        record("setCurrentDPI", arguments);
    }
    function detectKeyboard(isDown, usbCode) {
        record("detectKeyboard", arguments);
    }
    function detectMouse(isDown, button, x, y) {
        record("detectMouse", arguments);
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#2b2c30"
        border.color: "#646464"

        // Dragging the background moves the frameless window.
        MouseArea {
            property point pressAt
            anchors.fill: parent
            onPressed: mouse => {
                pressAt = Qt.point(mouse.x, mouse.y);
            }
            onPositionChanged: mouse => {
                if (typeof ui_Ctl === "undefined")
                    return;
                ui_Ctl.onXChanged(mouse.x - pressAt.x);
                ui_Ctl.onYChanged(mouse.y - pressAt.y);
            }
        }

        Text {
            anchors.centerIn: parent
            color: "#e1e1e1"
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            text: "Q718\nDPI stage " + root.currentDpiStage + "\n\n" + root.callLog.join("\n")
        }

        Row {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            spacing: 8
            Repeater {
                model: [{
                        "label": "_",
                        "action": "min"
                    }, {
                        "label": "x",
                        "action": "close"
                    }]
                delegate: Rectangle {
                    width: 24
                    height: 24
                    color: hover.containsMouse ? "#505155" : "transparent"
                    Text {
                        anchors.centerIn: parent
                        color: "#e1e1e1"
                        text: modelData.label
                    }
                    MouseArea {
                        id: hover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (typeof ui_Ctl === "undefined")
                                return;
                            if (modelData.action === "min")
                                ui_Ctl.onMinimize();
                            else
                                ui_Ctl.onClose();
                        }
                    }
                }
            }
        }
    }
}
