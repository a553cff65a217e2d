import QtQuick

// A name edited in place, over the row that shows it: a framed text field
// that opens with the whole name selected. Return or Enter accepts, Escape
// cancels; what either means is the screen's business.
Rectangle {
    id: frame

    // Shown and given the focus while true; the text starts as `text`.
    property bool editing: false
    property string text: ""
    property int maximumLength: 32767
    property int textMargin: 6
    property color textColor
    property color selectionColor
    property color selectedTextColor: "#ffffff"
    property alias font: input.font
    // The name the tests and tools find the text field by.
    property alias inputName: input.objectName
    // The field as typed so far.
    readonly property alias editedText: input.text

    signal edited(string text)
    signal accepted
    signal cancelled
    // The field lost the focus while still editing (a click elsewhere).
    signal focusLost

    visible: editing

    TextInput {
        id: input
        x: frame.textMargin
        width: parent.width - 2 * frame.textMargin
        height: parent.height
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        maximumLength: frame.maximumLength
        selectByMouse: true
        selectionColor: frame.selectionColor
        selectedTextColor: frame.selectedTextColor
        color: frame.textColor
        onTextEdited: frame.edited(text)
        Keys.onReturnPressed: frame.accepted()
        Keys.onEnterPressed: frame.accepted()
        Keys.onEscapePressed: frame.cancelled()
        onActiveFocusChanged: {
            if (!activeFocus && frame.editing)
                frame.focusLost();
        }
    }

    onEditingChanged: {
        if (editing) {
            input.text = text;
            input.forceActiveFocus();
            input.selectAll();
        } else {
            input.focus = false;
        }
    }
}
