import QtQuick
import "../common"
import "../common/values.js" as Values

// A question in the program's own style: a black title bar, one sentence
// under it and the answers at the bottom right, the default answer
// rightmost. Dragging anywhere on it moves it inside its parent. It knows
// nothing of what is asked: choosing an answer emits answered(index), the
// index into `answers` (left to right).
Rectangle {
    id: dialog

    property string title
    property string text
    // Texts of the answers, left to right; the last one is the default.
    property var answers: []
    // objectNames of the answers, in the same order, for whoever drives the
    // dialog by name.
    property var answerNames: []
    property string fontFamily: Theme.fontFamily
    property int fontNormalSize: Theme.fontNormalSize
    property int fontMiddleSize: Theme.fontMiddleSize
    property string fontColor: Theme.fontColor
    property string colorGray0: Theme.colorGray0
    property string colorGray1: Theme.colorGray1
    property string colorBlue: Theme.colorBlue
    property string colorOrange: Theme.colorOrange
    property string colorBlack: Theme.colorBlack

    signal answered(int index)

    // Puts the dialog in the middle of its parent.
    function centre() {
        if (!parent)
            return;
        x = Values.centred(parent.width, width);
        y = Values.centred(parent.height, height);
    }

    width: 427
    // 102 for a one-line sentence; each further line (a longer sentence,
    // another language) grows the dialog rather than running under the
    // answers.
    height: 102 + Math.max(0, sentence.lineCount - 1) * Math.ceil(sentence.implicitHeight / Math.max(1, sentence.lineCount))
    color: colorGray0

    MouseArea {
        property real pressX: 0
        property real pressY: 0
        anchors.fill: parent
        onPressed: mouse => {
            pressX = mouse.x;
            pressY = mouse.y;
        }
        onPositionChanged: mouse => {
            if (!pressed || !dialog.parent)
                return;
            dialog.x = Values.clamp(dialog.x + mouse.x - pressX, 0, dialog.parent.width - dialog.width);
            dialog.y = Values.clamp(dialog.y + mouse.y - pressY, 0, dialog.parent.height - dialog.height);
        }
    }

    Rectangle {
        width: parent.width
        height: 30
        color: dialog.colorBlack
        Text {
            x: 12
            width: parent.width - 24
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: dialog.title
            color: dialog.fontColor
            font.family: dialog.fontFamily
            font.pixelSize: dialog.fontMiddleSize
        }
    }

    Text {
        id: sentence
        x: 12
        y: 30 + 15
        width: parent.width - 24
        wrapMode: Text.Wrap
        text: dialog.text
        color: dialog.fontColor
        font.family: dialog.fontFamily
        font.pixelSize: dialog.fontNormalSize
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        spacing: 7
        Repeater {
            model: dialog.answers.length
            delegate: MenuEntry {
                required property int index
                objectName: dialog.answerNames[index] || ""
                width: 88
                height: 25
                centred: true
                fontFamily: dialog.fontFamily
                fontNormalSize: dialog.fontNormalSize
                fontColor: dialog.fontColor
                colorOrange: dialog.colorOrange
                idleColor: index === dialog.answers.length - 1 ? dialog.colorBlue : dialog.colorGray1
                text: dialog.answers[index]
                onClicked: dialog.answered(index)
            }
        }
    }
}
